# F8 on the main menu under the real launcher: a solar return of the chart
# in memory, made into chart B beside it, shown as a comparison and drawn by
# W as the biwheel, the return on the outer ring; the same picture as
# vornel-chart draws of the record the programs left.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_DISPLAY_FIXTURE tests_display DisplayTest.WritesTheEndToEndFixture

e2e_start "$E2E_BIN_DIR/vornel"
e2e_wait_for "House cusp 12 is at"
e2e_send F1
e2e_wait_for "<F8> for RETURNS"
e2e_send F8
e2e_wait_for "Make a chart from the charts in memory"
e2e_assert_screen "Kind of Chart :  SOLAR RET"
e2e_send Down Down Home
e2e_type "04152027"
e2e_send Up Up F8
e2e_wait_for "Solar return in chart B: 04/15/2027"
e2e_send F3
e2e_wait_for "House cusp 12 is at" 30
e2e_send w
e2e_wait_for "Chart wheel written to "
wheel=$(e2e_screen | sed -n 's/.*Chart wheel written to \([^ ]*\.SVG\).*/\1/p' | head -1)
[ -n "$wheel" ] && [ -f "$E2E_DIR/$wheel" ] || e2e_fail "no wheel file in the working folder"
xmllint --noout "$E2E_DIR/$wheel" || e2e_fail "the wheel is not well-formed XML"
grep -qF "SR 2027 Maria Delgado" "$E2E_DIR/$wheel" || e2e_fail "the wheel has no return on it"
grep -qF "Maria Delgado" "$E2E_DIR/$wheel" || e2e_fail "the wheel has no natal chart"
e2e_send F1
e2e_wait_for "<F8> for RETURNS"
e2e_leave_from_main_menu
"$E2E_BIN_DIR/vornel-chart" wheel "$E2E_DIR/VORNEL.COR" > "$E2E_DIR/expected.svg" ||
    e2e_fail "vornel-chart could not draw the saved comparison"
cmp -s "$E2E_DIR/$wheel" "$E2E_DIR/expected.svg" ||
    e2e_fail "the display's biwheel differs from vornel-chart's"
e2e_assert_terminal_restored
e2e_pass
