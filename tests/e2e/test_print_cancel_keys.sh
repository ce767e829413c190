#!/usr/bin/env bash
# Esc during a print run, as the user meets it in the input program: on a
# printer command that sleeps before it reads, Esc cancels at once, the
# command is ended long before it would have woken, the input program says
# that nothing went to it (it never read a byte), and the Esc never reaches
# the main menu as its exit question. On a fast printer an Esc typed right after Enter is taken too.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheFullEndToEndFixture
out="$E2E_DIR/out.txt"

# The record starts the print program on the whole five-year report.
e2e_start "$E2E_BIN_DIR/vornel" "VORNEL_PRINTER=|sleep 15; cat > $out"
e2e_wait_for "<ESC> to cancel printing"
sleep 1
e2e_escape
e2e_wait_for "Print cancelled by user" 5
e2e_wait_for "Your choice:" 5
e2e_wait_for "Printing cancelled - nothing went to |sleep 15; cat > "
e2e_refute_screen "EXIT to DOS (Y/N)?"
[ ! -e "$out" ] || e2e_fail "the sleeping command was not ended"
e2e_leave_from_main_menu
e2e_stop

# The whole run takes a few milliseconds: Esc typed with the Enter that
# starts it still cancels it, and is no command for the main menu after.
e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheEndToEndFixture
e2e_start "$E2E_BIN_DIR/vornel" "VORNEL_PRINTER=$E2E_DIR/fast.prn"
e2e_wait_for "Your choice:"
e2e_send F4
e2e_wait_for "Select one or more options:"
e2e_send Enter Escape
e2e_wait_for "Printing cancelled - part went to $E2E_DIR/" 10
e2e_refute_screen "EXIT to DOS (Y/N)?"
e2e_leave_from_main_menu
e2e_pass
