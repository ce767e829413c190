#!/usr/bin/env bash
# How a working program ended, told as it was: a stand-in display program
# that returns without handing on (the record still names it next) stops the
# launcher with its name instead of being started again for ever, and a
# display program killed with signal 9 is named as killed, not as a program
# that could not be started. The terminal comes back both times and nothing
# is left of the run.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
e2e_init "$@"

expect_nothing_left() {
    [ ! -e "$E2E_DIR/VORNEL.LCK" ] || e2e_fail "the folder's lock file was left"
    [ ! -e "$E2E_DIR/VORNEL1.\$\$\$" ] || e2e_fail "the input program's temporary file was left"
    ! ls -A "$E2E_DIR" | grep -q '^\.~' || e2e_fail "a temporary file was left"
}

programs=$(e2e_program_dir)
e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheEndToEndFixture
cp "$programs/DISPLAY.X" "$E2E_DIR/display.real"
printf '#!/bin/sh\nexit 0\n' > "$programs/DISPLAY.X"
e2e_start "$programs/vornel"
e2e_wait_for "Your choice:"
e2e_send F3
e2e_expect_exit 1 10
e2e_wait_for "ERROR: DISPLAY.X returned without handing on"
e2e_assert_terminal_restored
faults_expect_core_file_reads "$E2E_DIR/VORNEL.COR"
expect_nothing_left
e2e_stop

cp "$E2E_DIR/display.real" "$programs/DISPLAY.X"
e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheEndToEndFixture
e2e_start "$programs/vornel"
e2e_wait_for "Your choice:"
e2e_send F3
e2e_wait_for "House cusp 12 is at" 30
pids=$(faults_running_pids DISPLAY.X) || e2e_fail "$pids"
kill -9 "${pids#* }"
e2e_expect_exit 1
e2e_wait_for "ERROR: DISPLAY.X was ended by signal 9"
e2e_assert_terminal_restored
faults_expect_core_file_reads "$E2E_DIR/VORNEL.COR"
expect_nothing_left
e2e_pass
