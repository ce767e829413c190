# Chiron and Lilith under the real launcher: the command file chooses both
# (and the precise ephemeris, so that swetest is the peer to the second);
# the planet screen lists them after Fortune where swetest has them, and the
# printed natal page names them on its line of chosen settings and in its
# planet table; the record keeps the choice (byte 568) and the body count.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_DISPLAY_FIXTURE tests_display DisplayTest.WritesTheEndToEndFixture
printf 'EPHEMERIS=PRECISE\nPOINTS=CHIRON,LILITH\n' > "$E2E_DIR/VORNEL.CMD"
command -v swetest >/dev/null || e2e_fail "swetest is not installed"

# The fixture chart: 15 April 1986, 15:30 UT.
peer="swetest -b15.4.1986 -ut15:30 -head -fl -edir/usr/share/libswe/ephe/"
chiron=$($peer -pD 2>/dev/null | e2e_as_printed)
lilith=$($peer -pA 2>/dev/null | e2e_as_printed)
[ -n "$chiron" ] && [ -n "$lilith" ] || e2e_fail "swetest gave no Chiron or no Lilith"

printer_file="$E2E_DIR/report.prn"
e2e_start "$E2E_BIN_DIR/vornel" "VORNEL_PRINTER=$printer_file"
e2e_wait_for "House cusp 12 is at"
e2e_send N
e2e_wait_for "Displaying Planetary Positions"
for _ in $(seq 18); do e2e_send Down; done
e2e_wait_for "LILITH     at $lilith"
e2e_assert_screen "CHIRON     at $chiron"
e2e_assert_screen "FORTUNE    at "

e2e_send F1
e2e_wait_for "Your choice:"
e2e_print_natal_page

grep -aqE "^ Points: CHIRON LILITH" "$printer_file" ||
    e2e_fail "the natal page does not name the points"
grep -aE "^ CHIRON " "$printer_file" | head -1 | grep -qF "$chiron" ||
    e2e_fail "Chiron is not printed at $chiron"
grep -aE "^ LILITH " "$printer_file" | head -1 | grep -qF "$lilith" ||
    e2e_fail "Lilith is not printed at $lilith"

[ "$(e2e_record_word 568)" = 3 ] ||
    e2e_fail "the record does not keep both points"
[ "$(e2e_record_word 674)" = 19 ] ||
    e2e_fail "the record's body count is not 19"
e2e_leave_from_main_menu
e2e_pass
