#!/usr/bin/env bash
# A command file that never ends (a link to /dev/zero) or would wait for a
# writer (a FIFO) does not hold setup: the system starts as without one.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

ln -s /dev/zero "$E2E_DIR/VORNEL.CMD"
e2e_start
e2e_wait_for "Your choice:" 10
e2e_leave_from_main_menu
e2e_stop

rm "$E2E_DIR/VORNEL.CMD"
mkfifo "$E2E_DIR/VORNEL.CMD"
e2e_start
e2e_wait_for "Your choice:" 10
e2e_leave_from_main_menu
e2e_pass
