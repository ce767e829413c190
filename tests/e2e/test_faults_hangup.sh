# The terminal going away (SIGHUP) in the middle of work: the program hands
# the terminal back, the core file stays whole and the next start of the
# system goes on from it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
e2e_init "$@"

hang_up() {
    local pids
    pids=$(faults_running_pids "$1") || e2e_fail "$pids"
    # As a closing terminal does: the whole foreground job gets the signal.
    kill -HUP $pids
}


# Halfway through typing a new chart in the input program.
e2e_start
e2e_wait_for "Your choice:"
e2e_send 1 Enter
e2e_wait_for "Type the name of the client"
e2e_type "Half Typed"
hang_up INPUT.X
e2e_wait_exit >/dev/null
e2e_assert_terminal_restored
faults_expect_core_file_reads "$E2E_DIR/VORNEL.COR"
[ ! -e "$E2E_DIR/VORNEL1.\$\$\$" ] || e2e_fail "the input program's temporary file outlived it"
e2e_stop

# While the display program shows a chart (the print tests' fixture record).
e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheEndToEndFixture
e2e_start
e2e_wait_for "Your choice:"
e2e_send F3
e2e_wait_for "House cusp 12 is at"
hang_up DISPLAY.X
e2e_wait_exit >/dev/null
e2e_assert_terminal_restored
faults_expect_core_file_reads "$E2E_DIR/VORNEL.COR"
e2e_stop

e2e_start
e2e_wait_for "Your choice:"
e2e_leave_from_main_menu
e2e_pass
