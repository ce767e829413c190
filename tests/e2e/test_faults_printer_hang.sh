# A printer command that never reads: the report lies in its pipe and the
# command sleeps on. An Esc seconds after the report's end still ends the
# run (the command is terminated a second after the Esc), the input program
# says nothing went to it, and nothing of the command is left; nor when the
# terminal is closed in the middle of such a run.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
e2e_init "$@"

# A sleep no other process runs, to be found by its command line.
marker="987.$$$RANDOM"
printer_left() {
    pgrep -f "sleep $marker" >/dev/null
}

e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheEndToEndFixture
e2e_start "$E2E_BIN_DIR/vornel" "VORNEL_PRINTER=|sleep $marker"
e2e_wait_for "Printing NATAL planets" 30
sleep 3
e2e_assert_screen "<ESC> to cancel printing"
escaped_at=$(date +%s%N)
e2e_send Escape
e2e_wait_for "Your choice:" 10
echo "the run ended $(( ($(date +%s%N) - escaped_at) / 1000000 )) ms after the Esc"
e2e_assert_screen "Printing cancelled - nothing went to |sleep $marker"
printer_left && e2e_fail "the printer command outlived the run"
e2e_leave_from_main_menu
e2e_stop

# The terminal closed while the run waits for the command.
e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheEndToEndFixture
e2e_start "$E2E_BIN_DIR/vornel" "VORNEL_PRINTER=|sleep $marker"
e2e_wait_for "Printing NATAL planets" 30
sleep 1
printer_left || e2e_fail "the printer command is not running"
pids=$(faults_running_pids PRINT.X) || e2e_fail "$pids"
anything_left() {
    printer_left && return 0
    local pid
    for pid in $pids; do faults_still_runs "$pid" && return 0; done
    return 1
}
e2e_tmux kill-server
for _ in $(seq 100); do
    anything_left || break
    sleep 0.1
done
printer_left && e2e_fail "the printer command outlived the closed terminal"
anything_left && e2e_fail "the launcher or the print program outlived the closed terminal"
faults_expect_core_file_reads "$E2E_DIR/VORNEL.COR"
e2e_pass
