#!/usr/bin/env bash
# A FIFO where the city list should be (nobody writes to it): F6 on the
# chart's place field says what is in the way instead of waiting for ever in
# the opening, and the keys go on working; the FIFO is left as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

programs=$(e2e_program_dir)
rm -f "$programs/VORNEL.CIT"
mkfifo "$programs/VORNEL.CIT"

e2e_start "$programs/vornel"
e2e_wait_for "Astrology Chart Generator"
e2e_send 1 Enter
e2e_wait_for "Name of Client:"
e2e_type "Fifo Example"
for _ in 1 2 3 4 5; do e2e_send Enter; sleep 0.1; done
e2e_wait_for "<F6> for CITY SELECT"
e2e_send F6
e2e_wait_for "VORNEL.CIT is a FIFO, not a regular file"
e2e_assert_screen "<F6> for CITY SELECT"
e2e_escape
e2e_wait_for "Your choice:"
e2e_leave_from_main_menu
[ -p "$programs/VORNEL.CIT" ] || e2e_fail "the FIFO was replaced"
e2e_pass
