#!/usr/bin/env bash
# A working astrologer's first day at the chart form: the key line reads as
# separate keys, and help scrolls by pages.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

main_menu() {
    e2e_wait_for "Your choice:"
}

e2e_start
e2e_wait_for "Astrology Chart Generator"
main_menu

# Help moves a page with PgDn, back with PgUp, to its end with End and its
# start with Home.
e2e_send F2
e2e_wait_for "This is where every session starts."
e2e_send NPage
e2e_wait_gone "This is where every session starts."
e2e_assert_screen "Change Configuration"
e2e_send End
e2e_wait_for "closes this help window."
e2e_send Home
e2e_wait_for "This is where every session starts."
e2e_send NPage PPage
e2e_wait_for "This is where every session starts."
e2e_send Escape
e2e_wait_gone "This is where every session starts."

# The key line of a place field: each key two blanks from the next.
e2e_new_chart "Ada Field" 03211985 081500
e2e_send Enter
e2e_wait_for "select time zone"
e2e_send Enter
e2e_wait_for "Enter city and state of birth"
e2e_assert_screen "<F5> for CHART SELECT  <F6> for CITY SELECT  <F7> ATLAS  INSERT O"
e2e_escape
main_menu

e2e_leave_from_main_menu
e2e_pass
