#!/usr/bin/env bash
# Environments as a user meets them: enter a chart, save it as "smith" typed
# over the suggested name, change the chart, recall "SMITH" (the list says
# whose chart it holds) and find the first chart back; then erase the
# environment from the recall list with Del.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

main_menu() {
    e2e_wait_for "Your choice:"
}

# Clears the 40-character text field the cursor stands at the start of.
clear_text_field() {
    local i
    for i in $(seq 40); do e2e_send DC; done
}

e2e_start
e2e_wait_for "Astrology Chart Generator"
main_menu

e2e_send 1 Enter
e2e_wait_for "Name of Client:"
e2e_type "John Smith"
e2e_send Enter
e2e_type "07041952"
e2e_send Escape
main_menu

e2e_send 5 Enter
e2e_wait_for "SAVE VORNEL ENVIRONMENT TO DISK"
e2e_assert_screen "[INS] to create new file"
e2e_assert_screen "VORNEL"
e2e_send IC
e2e_wait_for "Filename:"
# The prompt starts from the highlighted name, which the first letter typed
# replaces whole.
e2e_assert_screen "Filename: VORNEL"
e2e_type "smith"
e2e_send Enter
main_menu
e2e_assert_screen "Saved smith.COR"
[ -f "$E2E_DIR/smith.COR" ] || e2e_fail "no smith.COR in the working directory"

e2e_send 2 Enter
e2e_wait_for "John Smith"
clear_text_field
e2e_type "Jane Doe"
e2e_send Escape
main_menu
e2e_send 2 Enter
e2e_wait_for "Jane Doe"
e2e_send Escape
main_menu

e2e_send 6 Enter
e2e_wait_for "RECALL VORNEL ENVIRONMENT FROM DISK"
e2e_refute_screen "[INS] to create new file"
row=$(e2e_row 8)
case "$row" in
    *"SMITH"*) ;;
    *) e2e_fail "row 8 of the recall list shows '$row'" ;;
esac
# Beside the list: whose chart the highlighted file holds.
e2e_assert_screen "Client: John Smith"
e2e_assert_screen "Chart:  Natal chart"
e2e_assert_screen "Born:   07/04/1952"
e2e_send Enter
main_menu
e2e_refute_screen "Could not read environment file"
e2e_refute_screen "Wrong version or file corrupt"

e2e_send 2 Enter
e2e_wait_for "John Smith"
e2e_assert_screen "07/04/1952"
e2e_send Escape
main_menu

# Del in the recall list erases the file and shows the list again.
e2e_send 6 Enter
e2e_wait_for "RECALL VORNEL ENVIRONMENT FROM DISK"
e2e_send DC
sleep 0.3
e2e_wait_gone "SMITH"
[ -f "$E2E_DIR/smith.COR" ] && e2e_fail "Del left smith.COR on disk"
e2e_assert_screen "VORNEL"
e2e_send Escape
main_menu

e2e_leave_from_main_menu
for temporary in "VORNEL1.\$\$\$" "VORNEL2.\$\$\$"; do
    [ -e "$E2E_DIR/$temporary" ] && e2e_fail "$temporary left behind"
done
e2e_pass
