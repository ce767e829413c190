#!/usr/bin/env bash
# A birth at half past noon, typed as on the certificate (12:30 PM) with an
# offset of hours and minutes, printed: the report gives the local time as
# typed, the zone with its minutes and the Greenwich time of that moment.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start
e2e_wait_for "Astrology Chart Generator"
e2e_new_chart "Noon Birth" 06151990 123000
e2e_send Right Enter
e2e_wait_for "select time zone"
e2e_send Right Enter
e2e_type "+0530"; e2e_send Enter
e2e_wait_for "Enter city and state of birth"
e2e_type_birthplace "Kolkata, India" 2234 N 08822 E
row=$(e2e_row 9)
case "$row" in
    *"12:30:00   [HH:MM:SS]"*"PM  INT   (GMT +05:30 hrs)"*) ;;
    *) e2e_fail "row 9 shows '$row'" ;;
esac
e2e_send Escape
e2e_wait_for "Your choice:"

e2e_send F4
e2e_wait_for "Select one or more options:"
e2e_send y Enter
e2e_wait_for "Vornel - Astrology Chart Generator" 60
e2e_leave_from_main_menu

printout="$E2E_DIR/VORNEL.PRN"
[ -s "$printout" ] || e2e_fail "nothing reached the printer file"
local_line=$(grep -a "Local Time of Birth:" "$printout" | tr -d '\r')
case "$local_line" in
    *"Date of Birth:    6 / 15 / 1990"*"Local Time of Birth:    12H 30M 00S  PM  (GMT+5:30)") ;;
    *) e2e_fail "the local time line is '$local_line'" ;;
esac
gmt_line=$(grep -a "Greenwich Mean Time:" "$printout" | tr -d '\r')
case "$gmt_line" in
    *"Greenwich Mean Time:    7H 00M 00S   "*) ;;
    *) e2e_fail "the Greenwich time line is '$gmt_line'" ;;
esac
e2e_pass
