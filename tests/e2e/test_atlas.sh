#!/usr/bin/env bash
# The world atlas as a new user meets it: a chart typed with its place taken
# by F7 from the atlas, which also sets the zone's offset for the birth's
# date and time (Kathmandu, 1 January 2000, 10:00 AM: five hours and 45
# minutes ahead of Greenwich); the chart shown by F3 and printed by F4, and
# the printout read for local time, zone and Greenwich time.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start
e2e_wait_for "Astrology Chart Generator"
e2e_new_chart "Atlas Example" 01012000 100000
e2e_send Enter
e2e_wait_for "select time zone"
e2e_send Enter
e2e_wait_for "Enter city and state of birth"
e2e_assert_screen "<F7> ATLAS"

e2e_send F7
e2e_wait_for "Name begins with:"
e2e_assert_screen "GeoNames"
e2e_type "kathmandu"
e2e_wait_for "Nepal"
row=$(e2e_row 7)
case "$row" in
    *"--> Kathmandu"*"Bagmati Province"*"Nepal"*"27:42N"*"085:19E"*) ;;
    *) e2e_fail "row 7 shows '$row'" ;;
esac
e2e_send Enter
e2e_wait_for "Kathmandu, Bagmati Province"
e2e_assert_screen "GMT+05:45 (Asia/Kathmandu)"
row=$(e2e_row 9)
case "$row" in
    *"INT"*"05:45"*) ;;
    *) e2e_fail "row 9 shows '$row'" ;;
esac
e2e_escape
e2e_wait_for "Your choice:"

e2e_display_then_print_options
e2e_send y Enter
e2e_wait_for "Vornel - Astrology Chart Generator" 60
printout="$E2E_DIR/VORNEL.PRN"
[ -s "$printout" ] || e2e_fail "nothing reached the printer file"
grep -aqF "Kathmandu, Bagmati Province" "$printout" || e2e_fail "the printout lacks the place"
local_line=$(grep -aF "Local Time of Birth:" "$printout" | head -1)
case "$local_line" in
    *"10H"*"00M"*"AM"*"(GMT+5:45)"*) ;;
    *) e2e_fail "local time line reads '$local_line'" ;;
esac
greenwich_line=$(grep -aF "Greenwich Mean Time:" "$printout" | head -1)
case "$greenwich_line" in
    *"Greenwich Mean Time:"*" 4H 15M 00S"*) ;;
    *) e2e_fail "Greenwich time line reads '$greenwich_line'" ;;
esac

e2e_leave_from_main_menu
e2e_pass
