# A program file missing from the program directory, or replaced by one that
# fails, stops the launcher with its message and a restored terminal; the
# core file stays readable.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
e2e_init "$@"

# Missing setup: nothing can start.
programs=$(e2e_program_dir)
rm "$programs/SETUP.X"
e2e_start "$programs/vornel"
e2e_expect_exit 1
e2e_wait_for "ERROR: Calling Setup"
e2e_assert_terminal_restored
e2e_stop

# Missing print program: the input program runs; F3 before any chart says
# so and stays; F4 with an option chosen fails to switch.
cp "$E2E_BIN_DIR/SETUP.X" "$programs/"
rm "$programs/PRINT.X"
e2e_start "$programs/vornel"
e2e_wait_for "Your choice:"
e2e_send F3
e2e_wait_for "No chart has been entered yet"
e2e_assert_screen "Your choice:"
e2e_send F4
e2e_wait_for "Select one or more options:"
e2e_send y Enter
e2e_expect_exit 1
e2e_wait_for "ERROR: Spawning Process"
e2e_assert_terminal_restored
faults_expect_core_file_reads "$E2E_DIR/VORNEL.COR"
e2e_stop

# The next start goes on from the saved record, with the program back.
cp "$E2E_BIN_DIR/PRINT.X" "$programs/"
e2e_start "$programs/vornel"
e2e_wait_for "Your choice:"
e2e_leave_from_main_menu
e2e_stop

# The display program's file written over in place while the system runs,
# after a visit: the file as it is now runs, here a stand-in that fails.
e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheEndToEndFixture
e2e_start "$programs/vornel"
e2e_wait_for "Your choice:"
e2e_send F3
e2e_wait_for "House cusp 12 is at"
e2e_send F1
e2e_wait_for "Your choice:"
printf '#!/bin/sh\nexit 1\n' > "$programs/DISPLAY.X"
e2e_send F3
e2e_expect_exit 1
e2e_wait_for "ERROR: Spawning Process"
e2e_assert_terminal_restored
e2e_stop
e2e_pass
