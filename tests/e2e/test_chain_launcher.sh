# The real launcher and setup in a terminal, with the script-following test
# program standing in for the working programs.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

programs=$(e2e_program_dir)
e2e_use_step_program "$programs" INPUT.X DISPLAY.X PRINT.X

# The input program waits before its frame starts, so setup's title stays.
echo "HOLD DISPLAY PRINT QUIT" > "$E2E_DIR/CHAIN.TXT"
e2e_start "$programs/vornel"
e2e_wait_for "Astrology Chart Generator"
e2e_assert_screen "Version 2.05 BETA"
e2e_assert_screen "Brambex Publications"
top=$(e2e_row 1)
bottom=$(e2e_row 25)
[ "${top:0:1}${top:79:1}" = "╔╗" ] || e2e_fail "no double frame at the top: $top"
[ "${bottom:0:1}${bottom:79:1}" = "╚╝" ] || e2e_fail "no double frame at the bottom: $bottom"
blocks=$(e2e_screen | grep -o "█" | wc -l)
[ "$blocks" -gt 100 ] || e2e_fail "no block letters ($blocks blocks)"

e2e_send Enter
e2e_expect_exit 0
e2e_assert_terminal_restored
e2e_refute_screen "Astrology Chart Generator"   # the alternate screen is gone
e2e_refute_screen "ERROR"
expected="INPUT HOLD -F *.COR -A
INPUT DISPLAY -F *.COR -A
DISPLAY PRINT -F *.COR -A
PRINT QUIT -F *.COR -A"
[ "$(cat "$E2E_DIR/CHAIN.LOG")" = "$expected" ] || e2e_fail "chain log: $(cat "$E2E_DIR/CHAIN.LOG")"
e2e_stop

# A failing program: the message is left on the user's normal screen.
rm -f "$E2E_DIR/CHAIN.LOG"
echo "DISPLAY EXIT1" > "$E2E_DIR/CHAIN.TXT"
e2e_start "$programs/vornel"
e2e_expect_exit 1
e2e_wait_for "ERROR: Spawning Process"
e2e_assert_terminal_restored
e2e_pass
