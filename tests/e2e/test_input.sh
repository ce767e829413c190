#!/usr/bin/env bash
# The input program as a new user meets it: a chart typed into "Input New
# Chart" (with an international zone), help on each screen, the chart shown
# by the display program and printed by the print program, and the way out.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

record_text() {   # offset length
    dd if="$E2E_DIR/VORNEL.COR" bs=1 skip="$1" count="$2" 2>/dev/null | tr -d '\0'
}

# F2 opens the topic of the screen; Esc closes it again.
check_help() {   # topic title
    e2e_send F2
    e2e_wait_for "$1"
    e2e_send Escape
    e2e_wait_gone "$1"
}

e2e_start
e2e_wait_for "Astrology Chart Generator"
check_help "This is where every session starts."

e2e_send 1 Enter
e2e_wait_for "Type the name of the client"
check_help "NAME OF CLIENT"
e2e_type "Mary Smith"; e2e_send Enter
e2e_wait_for "Type the date of birth"
e2e_type "03211985"; e2e_send Enter
e2e_wait_for "Type the time of birth"
e2e_type "081500"; e2e_send Enter
e2e_wait_for "select AM/PM"
e2e_send Right Enter
e2e_wait_for "select time zone"
check_help "TIME ZONE OF BIRTH"
# GMT, then INT: Enter opens the offset beside it.
e2e_send Right Enter
e2e_type "+02"; e2e_send Enter
e2e_wait_for "Enter city and state of birth"
e2e_type_birthplace "Athens, Greece" 3758 N 02343 E
row=$(e2e_row 9)
case "$row" in
    *"08:15:00   [HH:MM:SS]"*"PM  INT   (GMT +02 hrs)"*) ;;
    *) e2e_fail "row 9 shows '$row'" ;;
esac
e2e_send Escape
e2e_wait_for "Your choice:"
e2e_assert_screen "2   - Edit Existing Chart"

e2e_send 3 Enter
e2e_wait_for "Select Chart and/or Chart Type:"
check_help "SELECT CHART AND TYPE"
e2e_send Escape
e2e_wait_for "Vornel - Astrology Chart Generator"

e2e_send 4 Enter
e2e_wait_for "Zodiac System    :"
check_help "ZODIAC SYSTEM"
e2e_send Escape
e2e_wait_for "Vornel - Astrology Chart Generator"

# The display program shows the chart; F1 comes back to the menu; F4, Y on
# the first option and Enter print it.
e2e_display_then_print_options
check_help "PRINT OPTIONS"
e2e_send y Enter
e2e_wait_for "Vornel - Astrology Chart Generator" 60
[ -s "$E2E_DIR/VORNEL.PRN" ] || e2e_fail "nothing reached the printer file"
grep -q "Mary Smith" "$E2E_DIR/VORNEL.PRN" || e2e_fail "the printout does not name the client"

e2e_leave_from_main_menu
e2e_assert_terminal_restored

# The record holds exactly what was typed into slot A.
slot=702
[ "$(record_text $slot 80)" = "Mary Smith" ] || e2e_fail "name is '$(record_text $slot 80)'"
expect_word() {   # offset value what
    local value
    value=$(e2e_record_word "$1")
    [ "$value" = "$2" ] || e2e_fail "$3 is $value, expected $2"
}
expect_word $((slot + 80)) 1985 "year"
expect_word $((slot + 82)) 3 "month"
expect_word $((slot + 84)) 21 "day"
expect_word $((slot + 86)) 8 "hour"
expect_word $((slot + 88)) 15 "minute"
expect_word $((slot + 90)) 0 "second"
expect_word $((slot + 92)) 1 "ampm"
expect_word $((slot + 94)) -2 "gmt_offset"
expect_word $((slot + 96)) -1 "zone"
[ "$(record_text $((slot + 98)) 40)" = "Athens, Greece" ] || e2e_fail "place is wrong"
expect_word $((slot + 138)) 2278 "latitude"
expect_word $((slot + 140)) -1423 "longitude"
expect_word 686 1 "slot_valid of chart A"
expect_word 272 1 "quit_request"
[ ! -e "$E2E_DIR/VORNEL1.\$\$\$" ] || e2e_fail "VORNEL1.\$\$\$ left behind"
[ ! -e "$E2E_DIR/VORNEL2.\$\$\$" ] || e2e_fail "VORNEL2.\$\$\$ left behind"
e2e_pass
