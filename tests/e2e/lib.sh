# Shared helpers of the end-to-end scripts: the real launcher in an 80x25
# tmux pane, in a fresh temporary directory. A script does:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$@"                  # BIN_DIR TEST_BIN_DIR from CTest
#   e2e_start                      # or: e2e_start /path/to/vornel
#   e2e_wait_for "Astrology Chart Generator"
#   e2e_send F1 ; e2e_type "text" ; e2e_send Enter
#   e2e_expect_exit 0
#   e2e_stop                       # before another e2e_start
#   e2e_pass
#
# Everything runs on a private tmux server, so parallel scripts never meet.
# The pane keeps its shell after the launcher ends, so the screen the user
# is left with can still be read.

E2E_TIMEOUT=${E2E_TIMEOUT:-15}

e2e_init() {
    export LC_ALL=C.UTF-8   # the screen is UTF-8: ${row:0:1} is one cell
    E2E_BIN_DIR=$(cd "$1" && pwd) || { echo "FAIL: no bin dir '$1'"; exit 1; }
    E2E_TEST_BIN_DIR=${2:-}
    command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vornel-e2e.XXXXXX")
    E2E_SOCKET="vornel-e2e-$$-$RANDOM"
    E2E_EXIT_FILE="$E2E_DIR/.launcher-exit"
    E2E_STTY_FILE="$E2E_DIR/.stty-after"
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_DIR"
}

e2e_tmux() {
    tmux -L "$E2E_SOCKET" "$@"
}

# Copies the launcher, the programs and the data files of the bin dir into a
# program directory of its own (printed), e.g. to swap programs for test ones.
e2e_program_dir() {
    local dir="$E2E_DIR/programs"
    mkdir -p "$dir"
    cp "$E2E_BIN_DIR"/vornel "$dir"/
    local file
    for file in "$E2E_BIN_DIR"/*.X "$E2E_BIN_DIR"/VORNEL.*; do
        [ -e "$file" ] && cp "$file" "$dir"/
    done
    echo "$dir"
}

# e2e_write_fixture VARIABLE PROGRAM TEST: the GoogleTest TEST of the test
# PROGRAM (tests_print, ...) writes its fixture core record, to the file
# named by VARIABLE, as VORNEL.COR of the temporary directory.
e2e_write_fixture() {
    local variable=$1 program=$2 test=$3 writer="" candidate
    for candidate in "$E2E_BIN_DIR/$program" "$E2E_TEST_BIN_DIR/$program"; do
        [ -x "$candidate" ] && { writer=$candidate; break; }
    done
    [ -n "$writer" ] || e2e_fail "$program not built"
    env "$variable=$E2E_DIR/VORNEL.COR" "$writer" --gtest_filter="$test" >/dev/null \
        || e2e_fail "could not write the fixture core file"
}

# e2e_use_step_program DIR NAME...: the chain's step test program stands in
# for the programs NAME (INPUT.X, ...) of the program directory DIR; it
# follows the commands of CHAIN.TXT and logs to CHAIN.LOG.
e2e_use_step_program() {
    local dir=$1 name
    shift
    local step_program="$E2E_TEST_BIN_DIR/programs/test_program_chain_step"
    [ -x "$step_program" ] || e2e_fail "test_program_chain_step not built"
    for name in "$@"; do
        cp "$step_program" "$dir/$name"
    done
}

# e2e_wait_for_chain_log TEXT: until the step program has logged TEXT, else fail.
e2e_wait_for_chain_log() {
    local _
    for _ in $(seq 50); do
        grep -qF -- "$1" "$E2E_DIR/CHAIN.LOG" 2>/dev/null && return 0
        sleep 0.1
    done
    e2e_fail "the chain log lacks '$1'"
}

# e2e_start [launcher [NAME=value ...]]
# Starts the launcher in the temporary directory (its current directory),
# with the extra environment assignments given.
e2e_start() {
    local launcher=${1:-$E2E_BIN_DIR/vornel}
    shift || true
    rm -f "$E2E_EXIT_FILE" "$E2E_STTY_FILE"
    {
        printf 'cd %q || exit 1\n' "$E2E_DIR"
        printf 'env -u NO_COLOR -u COLORTERM TERM=tmux-256color LANG=C.UTF-8'
        printf ' %q' "$@" "$launcher"
        printf '\necho "EXIT:$?" > %q\n' "$E2E_EXIT_FILE"
        printf 'stty -a > %q\n' "$E2E_STTY_FILE"
        printf 'exec sleep 3600\n'
    } > "$E2E_DIR/.start.sh"
    # No status line: all 25 rows belong to the pane from the start.
    printf 'set -g status off\n' > "$E2E_DIR/.tmux.conf"
    # A server still ending after the last session of e2e_stop refuses the
    # new session ("server exited unexpectedly"): the next try gets a new one.
    local try
    for try in 1 2 3; do
        LANG=C.UTF-8 e2e_tmux -u -f "$E2E_DIR/.tmux.conf" new-session -d -s e2e -x 80 -y 25 \
            "bash '$E2E_DIR/.start.sh'" && return 0
        sleep 0.2
    done
    e2e_fail "tmux did not start"
}

# Ends the session, so that e2e_start can start another.
e2e_stop() {
    e2e_tmux kill-session -t e2e 2>/dev/null
    rm -f "$E2E_EXIT_FILE" "$E2E_STTY_FILE"
}

# Esc alone, then a pause, so that the next key is not read as part of an
# escape sequence.
e2e_escape() {
    e2e_send Escape
    sleep 0.3
}

# From the main menu: Esc and Y to the exit question; the launcher ends with 0.
e2e_leave_from_main_menu() {
    e2e_send Escape
    e2e_wait_for "EXIT to DOS (Y/N)?"
    e2e_send y
    e2e_expect_exit 0
}

# e2e_new_chart NAME MMDDYYYY HHMMSS: from the main menu, "Input New Chart"
# with the name, date and time typed; leaves the user on AM/PM.
e2e_new_chart() {
    e2e_send 1 Enter
    e2e_wait_for "Type the name of the client"
    e2e_type "$1"; e2e_send Enter
    e2e_wait_for "Type the date of birth"
    e2e_type "$2"; e2e_send Enter
    e2e_wait_for "Type the time of birth"
    e2e_type "$3"; e2e_send Enter
    e2e_wait_for "select AM/PM"
}

# From the main menu with a chart in hand: F3 shows it, F1 comes back, F4
# opens the print options.
e2e_display_then_print_options() {
    e2e_send F3
    e2e_wait_for "House cusp 12 is at" 30
    e2e_send F1
    e2e_wait_for "Vornel - Astrology Chart Generator"
    e2e_send F4
    e2e_wait_for "Select one or more options:"
}

# From a screen where F4 opens the print options: prints the natal houses
# and planets and waits for the main menu to come back.
e2e_print_natal_page() {
    e2e_send F4
    e2e_wait_for "Select one or more options:"
    e2e_send y
    e2e_wait_for "Y - Natal Houses and Planets"
    e2e_send Enter
    e2e_wait_for "Your choice:" 20
}

# Keys as tmux names them: F1, Enter, Escape, Up, BSpace, C-c, y, ...
e2e_send() {
    e2e_tmux send-keys -t e2e "$@"
}

# Literal text, one key per character.
e2e_type() {
    e2e_tmux send-keys -t e2e -l "$1"
}

# On the chart form's place field: types the place, latitude, hemisphere,
# longitude and hemisphere, and stays on the last of them.
# e2e_type_birthplace PLACE DDMM N|S DDDMM E|W
e2e_type_birthplace() {
    e2e_type "$1"; e2e_send Enter
    e2e_wait_for "Enter LATITUDE of birthplace"
    e2e_type "$2"; e2e_send Enter
    e2e_wait_for "Enter [N]orth or [S]outh"
    e2e_send "$3" Enter
    e2e_wait_for "Enter LONGITUDE of birthplace"
    e2e_type "$4"; e2e_send Enter
    e2e_wait_for "Enter [E]ast or [W]est"
    e2e_send "$5"
    sleep 0.2
}

# A longitude (the last field of swetest's first line, degrees) as the
# screens and pages write it, after the half-second every printed position
# gets: "24 ARI 54 29".
e2e_as_printed() {
    awk 'NF >= 1 {
        split("ARI TAU GEM CAN LEO VIR LIB SCO SAG CAP AQU PIS", signs, " ")
        x = $NF + 0.000138888888889; sign = int(x / 30); x -= 30 * sign
        d = int(x); x = (x - d) * 60; m = int(x); s = int((x - m) * 60)
        printf "%02d %s %02d %02d", d, signs[sign + 1], m, s; exit }'
}

# One int16 of the saved record at a byte offset.
e2e_record_word() {
    od -An -t d2 -j "$1" -N 2 "$E2E_DIR/VORNEL.COR" | tr -d ' '
}

# The whole screen as text (25 lines).
e2e_screen() {
    e2e_tmux capture-pane -p -t e2e
}

# Line N (1-25) of the screen.
e2e_row() {
    e2e_screen | sed -n "${1}p"
}

# e2e_wait_for TEXT [SECONDS]: until TEXT is on the screen, else fail.
e2e_wait_for() {
    local text=$1 limit=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + limit))
    while [ "$SECONDS" -le "$deadline" ]; do
        e2e_screen | grep -qF -- "$text" && return 0
        sleep 0.1
    done
    e2e_fail "waited ${limit}s for '$text'"
}

# e2e_wait_gone TEXT [SECONDS]: until TEXT has left the screen, else fail.
e2e_wait_gone() {
    local text=$1 limit=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + limit))
    while [ "$SECONDS" -le "$deadline" ]; do
        e2e_screen | grep -qF -- "$text" || return 0
        sleep 0.1
    done
    e2e_fail "waited ${limit}s for '$text' to go"
}

e2e_assert_screen() {
    e2e_screen | grep -qF -- "$1" || e2e_fail "screen lacks '$1'"
}

e2e_refute_screen() {
    ! e2e_screen | grep -qF -- "$1" || e2e_fail "screen shows '$1'"
}

# e2e_wait_exit [SECONDS]: waits for the launcher to end, prints its code.
e2e_wait_exit() {
    local limit=${1:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + limit))
    while [ "$SECONDS" -le "$deadline" ]; do
        if [ -s "$E2E_EXIT_FILE" ] && [ -s "$E2E_STTY_FILE" ]; then
            sed 's/^EXIT://' "$E2E_EXIT_FILE"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the launcher did not end within ${limit}s"
}

# e2e_expect_exit CODE [SECONDS]
e2e_expect_exit() {
    local code
    code=$(e2e_wait_exit "${2:-$E2E_TIMEOUT}") || exit 1
    [ "$code" = "$1" ] || e2e_fail "launcher exit code $code, expected $1"
}

# After the launcher ended: the terminal is in its normal modes again.
e2e_assert_terminal_restored() {
    [ -s "$E2E_STTY_FILE" ] || e2e_fail "no terminal modes recorded"
    local flag
    for flag in icanon echo isig icrnl opost; do
        grep -qE "(^| )$flag( |$)" "$E2E_STTY_FILE" || e2e_fail "terminal left without '$flag'"
    done
}

e2e_fail() {
    echo "FAIL: $*"
    echo "---- screen ----"
    e2e_screen 2>/dev/null
    echo "----------------"
    exit 1
}

e2e_pass() {
    echo "PASS: $(basename "$0")"
    exit 0
}
