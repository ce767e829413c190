# Key W on the display screens under the real launcher: the wheel of the
# chart on screen lands in NAME.SVG of the working folder, the message line
# says so, and it is the same picture vornel-chart draws of the same file;
# the transit chart's wheel then gets a name of its own and leaves the natal
# wheel as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_DISPLAY_FIXTURE tests_display DisplayTest.WritesTheEndToEndFixture
cp "$E2E_DIR/VORNEL.COR" "$E2E_DIR/BEFORE.COR"

e2e_start "$E2E_BIN_DIR/vornel"
e2e_wait_for "House cusp 12 is at"
e2e_send w
e2e_wait_for "Chart wheel written to Maria_De.SVG"
[ -f "$E2E_DIR/Maria_De.SVG" ] || e2e_fail "no Maria_De.SVG in the working folder"
xmllint --noout "$E2E_DIR/Maria_De.SVG" || e2e_fail "the wheel is not well-formed XML"
"$E2E_BIN_DIR/vornel-chart" wheel "$E2E_DIR/BEFORE.COR" > "$E2E_DIR/expected.svg" ||
    e2e_fail "vornel-chart could not draw the same chart"
cmp -s "$E2E_DIR/Maria_De.SVG" "$E2E_DIR/expected.svg" ||
    e2e_fail "the display's wheel differs from vornel-chart's"
# The screen stays where it was.
e2e_assert_screen "Displaying House Cusps"

e2e_assert_screen "<W>-Wheel   <D>-PDF"
e2e_send d
e2e_wait_for "Chart PDF written to Maria_De.PDF"
pages=$(pdfinfo "$E2E_DIR/Maria_De.PDF" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge 1 ] || e2e_fail "Maria_De.PDF is no PDF"
[ ! -e "$E2E_DIR/VORNELP.\$\$\$" ] || e2e_fail "the record handed to vornel-chart was left behind"
e2e_assert_screen "Displaying House Cusps"

e2e_send F1
e2e_wait_for "Vornel - Astrology Chart Generator"
e2e_assert_screen "<F1>-MAIN MENU   <F2>-Help   <F3>-Display Chart   <F4>-Print Chart"
e2e_send 3 Enter
e2e_wait_for "Select Chart and/or Chart Type:"
e2e_send 3 Enter
e2e_wait_for "Verify or set the transit date and time"
year=$(e2e_screen | sed -n 's/.*Transit date     :  ..\/..\/\([0-9]\{4\}\).*/\1/p')
[ -n "$year" ] || e2e_fail "no transit year on the screen"
e2e_escape
e2e_send F3
e2e_wait_for "House cusp 12 is at" 30
e2e_send w
e2e_wait_for "Chart wheel written to Maria_De-T$year.SVG"
xmllint --noout "$E2E_DIR/Maria_De-T$year.SVG" || e2e_fail "the transit wheel is not well-formed XML"
cmp -s "$E2E_DIR/Maria_De.SVG" "$E2E_DIR/expected.svg" ||
    e2e_fail "the transit wheel replaced the natal wheel"
e2e_send F1
e2e_wait_for "Vornel - Astrology Chart Generator"
e2e_leave_from_main_menu
e2e_assert_terminal_restored
e2e_pass
