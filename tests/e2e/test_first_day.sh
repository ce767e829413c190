#!/usr/bin/env bash
# A working astrologer's first day at the chart form: help scrolls by pages,
# the key line reads as separate keys, a city of the user's own list gets
# its zone from the atlas, F7 starts from the place typed, a 24-hour time
# takes no PM, BST is named for what it is, the offset field takes digits
# without a sign and shows no stray cell, and Esc gives a refused value up.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The city list this run adds to is its own.
programs=$(e2e_program_dir)

main_menu() {
    e2e_wait_for "Your choice:"
}

# Greenwich's clock, so that the settings' moment of "now" has offset 0.
e2e_start "$programs/vornel" TZ=UTC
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
e2e_new_chart "Ada Field" 06151990 120000
e2e_send Right Enter
e2e_wait_for "select time zone"
e2e_send Enter
e2e_wait_for "Enter city and state of birth"
e2e_assert_screen "<F5> for CHART SELECT  <F6> for CITY SELECT  <F7> ATLAS  INSERT O"

# A city added to the user's list takes the zone of the nearest atlas place,
# with the offset of the chart's moment, not the one the form held.
e2e_send F7
e2e_wait_for "Name begins with:"
e2e_type "ulm"
e2e_wait_for "Baden-Wurttember"
e2e_send Enter
e2e_wait_for "GMT+02:00 (Europe/Berlin)"
e2e_send F6
e2e_wait_for "NO ENTRIES"
e2e_send IC
e2e_wait_gone "NO ENTRIES"
for value in "Saltmarsh Quay, Devon" 5030 N 00330 W; do
    e2e_type "$value"; e2e_send Enter
done
e2e_wait_for "--> Saltmarsh Quay, Devon"
e2e_send Enter
e2e_wait_for "Zone Europe/London from the atlas: +01:00 summer time"
e2e_assert_screen "INT   (GMT +01 hrs)"

# F7 starts its search with the name the place field holds.
e2e_send F7
e2e_wait_for "Name begins with: Saltmarsh Quay "
e2e_escape
e2e_wait_for "Enter city and state of birth"
e2e_escape
main_menu

# A 24-hour time takes no PM; misreadable zone letters are named; an offset
# typed without its sign is east.
e2e_send 1 Enter
e2e_wait_for "OK to Erase (Y/N)?"
e2e_send y
e2e_wait_for "Type the name of the client"
e2e_type "Bo Clock"; e2e_send Enter
e2e_wait_for "Type the date of birth"
e2e_type "06151990"; e2e_send Enter
e2e_wait_for "Type the time of birth"
e2e_type "143000"; e2e_send Enter
e2e_wait_for "select AM/PM"
e2e_send Right Enter
e2e_wait_for "An hour of 13 to 23 is a 24-hour time: it takes no PM"
e2e_send Enter
e2e_wait_for "select time zone"
case "$(e2e_row 9)" in
    *"14:30:00   [HH:MM:SS]       "*) ;;
    *) e2e_fail "the AM/PM cell of a 24-hour time shows '$(e2e_row 9)'" ;;
esac
e2e_send Left Left
e2e_wait_for "BST is Bering Standard Time, GMT-9; British Summer Time: INT +01:00"
e2e_send Right Right Right Enter
e2e_type "0530"; e2e_send Enter
e2e_wait_for "Enter city and state of birth"
e2e_assert_screen "INT   (GMT +05:30 hrs)"
e2e_escape
main_menu

# On the settings screen the offset shows no stray cell, and Esc gives a
# refused offset up, its reason left on the message line.
e2e_send 4 Enter
e2e_wait_for "Zodiac System    :"
for i in 1 2 3 4 5 6 7; do e2e_send Enter; sleep 0.1; done
e2e_wait_for "select time zone"
e2e_send Enter
e2e_wait_for "(GMT +00:00)"
e2e_refute_screen "(GMT +00:00))"
e2e_type "+1500"; e2e_send Enter
e2e_wait_for "The offset is at most 14:00 hours"
e2e_escape
main_menu
e2e_assert_screen "The offset is at most 14:00 hours"

e2e_leave_from_main_menu
e2e_pass
