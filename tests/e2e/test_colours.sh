#!/usr/bin/env bash
# A colour category changed on the colour screen is used by every screen
# drawn afterwards, and by the next run of the system.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# True when row N of the screen, with its colours, sets background ANSI
# colour CODE (40-47) somewhere.
row_has_background() {
    e2e_tmux capture-pane -e -p -t e2e | sed -n "${1}p" |
        grep -qE $'\e''\[([0-9;]*;)?'"$2"'(;[0-9;]*)?m'
}

e2e_start
e2e_wait_for "Astrology Chart Generator"
row_has_background 6 41 && e2e_fail "the menu is red before any change"

e2e_send 7 Enter
e2e_wait_for "Use arrow keys to change colors"
e2e_assert_screen "--> Background"

# Normal Text is the third category; 0x4E (yellow on red) is column 4, row 14.
e2e_send PgDn PgDn
sleep 0.2
row=$(e2e_row 7)
case "$row" in *"--> Normal Text"*) ;; *) e2e_fail "marker row shows '$row'" ;; esac
for i in 1 2 3 4; do e2e_send Right; done
for i in 1 2 3 4 5 6 7; do e2e_send Down; done
sleep 0.2
e2e_assert_screen "<4E>"
e2e_send Enter

e2e_wait_for "Your choice:"
row_has_background 6 41 || e2e_fail "the main menu does not use the new Normal Text colour"

e2e_send 1 Enter
e2e_wait_for "Name of Client:"
row_has_background 6 41 || e2e_fail "the chart form does not use the new Normal Text colour"
e2e_escape
e2e_wait_for "Your choice:"
e2e_leave_from_main_menu

e2e_stop
e2e_start
e2e_wait_for "Astrology Chart Generator"
row_has_background 6 41 || e2e_fail "the new colour did not survive a restart"
e2e_leave_from_main_menu
e2e_pass
