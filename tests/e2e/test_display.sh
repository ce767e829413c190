# The display program under the real launcher: a prepared core file names
# DISPLAY as the next program, so the launcher runs setup and then the
# display screens of its natal chart.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_DISPLAY_FIXTURE tests_display DisplayTest.WritesTheEndToEndFixture

printer_file="$E2E_DIR/report.prn"
e2e_start "$E2E_BIN_DIR/vornel" "VORNEL_PRINTER=$printer_file"

# The first screen: the cusps of the natal chart, calculated on the way in.
e2e_wait_for "House cusp 12 is at"
e2e_assert_screen "Displaying House Cusps"
e2e_assert_screen "House cusp 01 is at"
e2e_assert_screen "Press: <H> for House Cusps"
e2e_assert_screen "<N> for Natal Planets"
e2e_assert_screen "Natal Chart"
e2e_assert_screen "Complete."
row=$(e2e_row 17)
case "$row" in
    *"╟──────────────────────────────────────────────────────────────────────╢"*) ;;
    *) e2e_fail "no separator line on row 17: '$row'" ;;
esac

e2e_send N
e2e_wait_for "Displaying Planetary Positions"
e2e_assert_screen "SUN        at "
e2e_assert_screen "MIDHEAVEN  at "
e2e_assert_screen "<ENTER> for Aspects/Midpoints to selected planet"
e2e_row 5 | grep -qE "SUN +at [0-9]{2} ARI " || e2e_fail "row 5 is not the Sun in Aries"

e2e_send Down
e2e_send Enter
e2e_wait_for "Displaying Natal Aspects to Natal MERCURY"
e2e_assert_screen "Press: <A> for Aspects - <M> for Midpoints"
e2e_assert_screen "<ESC> to continue ..."
e2e_row 7 | grep -qE "MERCURY +CON   0\.0" || e2e_fail "Mercury is not in conjunction with itself"

e2e_send m
e2e_wait_for "Displaying Natal Midpoints to Natal MERCURY"

e2e_send Escape
e2e_wait_for "Displaying Planetary Positions"
e2e_wait_gone "<ESC> to continue"
e2e_row 6 | grep -qF "MERCURY" || e2e_fail "the selection did not stay on Mercury"

# Down past row 16 scrolls the list up to the last body.
for _ in $(seq 16); do e2e_send Down; done
e2e_wait_for "FORTUNE    at "
e2e_row 16 | grep -qF "FORTUNE" || e2e_fail "Fortune is not on row 16"
e2e_row 5 | grep -qF "SATURN" || e2e_fail "the list did not scroll to Saturn on row 5"

# F1 hands over to the input program: the display program's save names it.
e2e_send F1
e2e_wait_gone "Displaying Planetary Positions"
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(dd if="$E2E_DIR/VORNEL.COR" bs=1 skip=28 count=5 2>/dev/null)" = "INPUT" ]; do
    [ "$SECONDS" -le "$deadline" ] || e2e_fail "the display program did not hand over to input"
    sleep 0.1
done
e2e_wait_for "Your choice:"

# F3 from the input program: the positions saved on the way out are up to
# date, so the display program calculates nothing this time.
e2e_send F3
e2e_wait_for "House cusp 12 is at"
e2e_refute_screen "Complete."
e2e_send N
e2e_wait_for "Displaying Planetary Positions"

# F4 leaves for the print options of the input program; the natal page
# chosen there is printed by the print program, which hands back to input.
e2e_send F4
e2e_wait_for "Select one or more options:"
e2e_refute_screen "Displaying Planetary Positions"
e2e_send y
e2e_wait_for "Y - Natal Houses and Planets"
e2e_send Enter
e2e_wait_for "Your choice:" 20
grep -aqF "NATAL PLANET SUMMARY" "$printer_file" || e2e_fail "the natal page was not printed"
[ "$(tr -cd '\f' < "$printer_file" | wc -c)" = 1 ] || e2e_fail "the one page is not ejected once"
e2e_leave_from_main_menu
e2e_pass
