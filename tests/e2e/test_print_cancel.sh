# Esc cancels a print run in the real terminal while the printer keeps it
# waiting. The printer is a command that takes nothing until a gate file
# exists, so the run stalls on a full pipe with most of a five-year report
# still to go; Esc is typed while it waits and cancels at once, the gate
# never opening: the log says so, the closing bytes find no room and are
# dropped, the command is ended, and the chain goes on to the input program
# (the step program, held so the log can be read).
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheFullEndToEndFixture

programs=$(e2e_program_dir)
e2e_use_step_program "$programs" INPUT.X
printf 'HOLD QUIT\n' > "$E2E_DIR/CHAIN.TXT"

gate="$E2E_DIR/gate"
report="$E2E_DIR/report.prn"
# Slow once open too, so the run still has lines to print when it reads the Esc.
cat > "$E2E_DIR/gated_printer.sh" <<EOF
export LC_ALL=C
while [ ! -e '$gate' ]; do sleep 0.05; done
while IFS= read -r -N 512 chunk; do printf '%s' "\$chunk"; sleep 0.01; done > '$report'
printf '%s' "\$chunk" >> '$report'
EOF
e2e_start "$programs/vornel" "VORNEL_PRINTER=|bash $E2E_DIR/gated_printer.sh"

e2e_wait_for "Printing TRANSIT aspects"
e2e_escape
e2e_wait_for "Print cancelled by user" 5
# The key line comes back once the command has been ended: its gate is
# still shut, so it never took a byte.
e2e_wait_for "<F1>-MAIN MENU   <F2>-Help   <F3>-Display Chart   <F4>-Print Chart" 10
[ ! -e "$gate" ] || e2e_fail "the gate opened"
[ ! -e "$report" ] || e2e_fail "the command wrote a report"
pgrep -f "$E2E_DIR/gated_printer.sh" >/dev/null && e2e_fail "the printer command still runs"
# The cancel line is the last of the log: on its last row, or with a blank row below.
cancel_row=$(e2e_screen | grep -nF "Print cancelled by user" | cut -d: -f1)
if [ "$cancel_row" != 22 ]; then
    next_row=$(e2e_row $((cancel_row + 1)))
    [ -z "$(printf '%s' "${next_row:5:70}" | tr -d ' ')" ] || e2e_fail "the log goes on after the cancel: '$next_row'"
fi
e2e_wait_for_chain_log "INPUT HOLD -F"
e2e_send Enter
e2e_expect_exit 0 20
e2e_pass
