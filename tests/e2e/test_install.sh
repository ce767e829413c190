# `cmake --install` into a fresh prefix gives a launcher on the PATH that
# finds its programs and help file through the symlink bin/vornel, and
# vornel-chart beside it.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

build_dir=$(cd "$E2E_BIN_DIR/.." && pwd)
prefix="$E2E_DIR/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null || e2e_fail "cmake --install failed"
[ -L "$prefix/bin/vornel" ] || e2e_fail "bin/vornel is not a symlink"
for file in vornel SETUP.X INPUT.X DISPLAY.X PRINT.X vornel-chart VORNEL.HLP; do
    [ -f "$prefix/lib/vornel/$file" ] || e2e_fail "lib/vornel/$file was not installed"
done
[ -L "$prefix/bin/vornel-chart" ] || e2e_fail "bin/vornel-chart is not a symlink"
[ "$("$prefix/bin/vornel-chart" --version)" = "vornel-chart 2.05 BETA" ] ||
    e2e_fail "bin/vornel-chart does not run"

e2e_start vornel "PATH=$prefix/bin:$PATH"
e2e_wait_for "Your choice:"
recorded_dir=$(dd if="$E2E_DIR/VORNEL.COR" bs=1 skip=107 count=80 2>/dev/null | tr -d '\0')
[ "$recorded_dir" = "$prefix/lib/vornel/" ] || e2e_fail "program directory recorded as '$recorded_dir'"

# The help file comes from the installed program directory.
e2e_send F2
e2e_wait_for "This is where every session starts."
e2e_send Escape
e2e_wait_gone "This is where every session starts."
e2e_leave_from_main_menu
e2e_assert_terminal_restored
e2e_pass
