#!/usr/bin/env bash
# The city database as a new user meets it: F6 on the chart's place field
# opens an empty list, Ins adds a typed city, Enter copies it into the chart
# (with the zone of the nearest atlas place), Del and "+" take it away and
# bring it back, and the list survives a restart.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# VORNEL.CIT lives in the program directory: give this run its own.
programs=$(e2e_program_dir)
city_file="$programs/VORNEL.CIT"

# Enter from the name field walks date, time, AM/PM and zone to the place.
to_place_field() {
    local i
    for i in 1 2 3 4 5; do e2e_send Enter; sleep 0.1; done
    e2e_wait_for "<F6> for CITY SELECT"
}

type_city() {   # place latitude N/S longitude E/W
    e2e_type "$1"; e2e_send Enter
    e2e_type "$2"; e2e_send Enter
    e2e_type "$3"; e2e_send Enter
    e2e_type "$4"; e2e_send Enter
    e2e_type "$5"; e2e_send Enter
}

e2e_start "$programs/vornel"
e2e_wait_for "Astrology Chart Generator"
e2e_send 1 Enter
e2e_wait_for "Name of Client:"
e2e_type "Ann Example"
to_place_field

e2e_send F6
e2e_wait_for "NO ENTRIES"
e2e_assert_screen "<INS>Insert <F6>Edit    <CR>Select"

e2e_send IC
e2e_wait_gone "NO ENTRIES"
type_city "Paris" "4852" "N" "00220" "E"
e2e_wait_for "--> Paris"
row=$(e2e_row 7)
case "$row" in
    *"Paris"*" 48:52 N"*"002:20  E"*) ;;
    *) e2e_fail "row 7 shows '$row'" ;;
esac

# A second city goes in before Paris; Del and "+" take it out and back.
e2e_send IC
type_city "London" "5130" "N" "00007" "W"
e2e_wait_for "--> London"
e2e_send DC
e2e_wait_for "--> Paris"
e2e_refute_screen "London"
e2e_send +
e2e_wait_for "--> London"
e2e_assert_screen "    Paris"

# Down to Paris and Enter: the chart form holds its place group.
e2e_send Down
e2e_wait_for "--> Paris"
e2e_send Enter
e2e_wait_for "Place of Birth:"
[ -f "$city_file" ] || e2e_fail "closing the browser did not create $city_file"
e2e_wait_for "Paris"
e2e_assert_screen "48:52"
e2e_assert_screen "002:20"
place_row=$(e2e_row 11)
case "$place_row" in *"Paris"*) ;; *) e2e_fail "place row shows '$place_row'" ;; esac
e2e_assert_screen "Zone Europe/Paris from the atlas: +01:00 standard time"

e2e_escape
e2e_wait_for "Your choice:"
e2e_leave_from_main_menu

# Header, list header and two entries.
size=$(stat -c %s "$city_file")
[ "$size" -eq $((16 + 3 * 48)) ] || e2e_fail "VORNEL.CIT is $size bytes"

# After a restart both cities are still there, in the same order.
e2e_stop
e2e_start "$programs/vornel"
e2e_wait_for "Astrology Chart Generator"
e2e_send 2 Enter
e2e_wait_for "Name of Client:"
# Paris took its zone from the atlas: the INT offset is one more field.
e2e_send Enter
to_place_field
e2e_send F6
e2e_wait_for "--> London"
e2e_assert_screen "    Paris"
e2e_escape
e2e_wait_for "<F6> for CITY SELECT"
e2e_escape
e2e_wait_for "Your choice:"
e2e_leave_from_main_menu
e2e_pass
