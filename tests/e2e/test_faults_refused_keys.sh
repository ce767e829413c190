#!/usr/bin/env bash
# Sixty keys the display screens refuse, typed at once, then N: each refused
# key still rings its bell, but no bell's wait holds up the keys behind it,
# so N is taken as soon as it comes. Were each alarm's 0.1 s wait to hold
# the next key, the screen would stay for at least 6 s; the 5 s bound is
# only there to tell the two apart. The keys fit the 64-key queue.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_DISPLAY_FIXTURE tests_display DisplayTest.WritesTheEndToEndFixture
e2e_start "$E2E_BIN_DIR/vornel"
e2e_wait_for "House cusp 12 is at" 30
e2e_type "$(printf 'q%.0s' $(seq 60))N"
e2e_wait_for "Displaying Planetary Positions" 5
e2e_send F1
e2e_wait_for "Your choice:"
e2e_leave_from_main_menu
e2e_pass
