# The precise ephemeris under the real launcher: VORNEL.CMD chooses it, setup
# keeps the choice in the record, the display screens mark it and show the
# positions Swiss Ephemeris gives (swetest is the peer), and the printed
# natal page names it and prints the same positions.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_DISPLAY_FIXTURE tests_display DisplayTest.WritesTheEndToEndFixture
printf 'EPHEMERIS=PRECISE\n' > "$E2E_DIR/VORNEL.CMD"
command -v swetest >/dev/null || e2e_fail "swetest is not installed"

# The fixture chart: 15 April 1986, 10:30 AM at offset 5, so 15:30 UT.
# Pluto as the screen writes it: degrees in the sign, sign, minutes,
# seconds, after the half-second that every printed position gets.
pluto=$(swetest -b15.4.1986 -ut15:30 -p9 -fl -head -edir/usr/share/libswe/ephe/ 2>/dev/null |
    awk 'NF == 1 {
        split("ARI TAU GEM CAN LEO VIR LIB SCO SAG CAP AQU PIS", signs, " ")
        x = $1 + 0.000138888888889; sign = int(x / 30); x -= 30 * sign
        d = int(x); x = (x - d) * 60; m = int(x); s = int((x - m) * 60)
        printf "%02d %s %02d %02d", d, signs[sign + 1], m, s }')
[ -n "$pluto" ] || e2e_fail "swetest gave no position of Pluto"

printer_file="$E2E_DIR/report.prn"
e2e_start "$E2E_BIN_DIR/vornel" "VORNEL_PRINTER=$printer_file"

e2e_wait_for "House cusp 12 is at"
e2e_row 4 | grep -qF "╡ Precise Ephemeris ╞" || e2e_fail "no ephemeris mark on the banner"
e2e_assert_screen "Complete."

e2e_send N
e2e_wait_for "Displaying Planetary Positions"
e2e_row 13 | grep -qF "PLUTO      at $pluto" || e2e_fail "Pluto is not at $pluto: '$(e2e_row 13)'"

e2e_print_natal_page
grep -aqF "Ephemeris Used:        SWISS EPHEMERIS" "$printer_file" ||
    e2e_fail "the natal page does not name the ephemeris"
grep -aE "^ PLUTO " "$printer_file" | grep -qF "$pluto" || e2e_fail "Pluto is not printed at $pluto"

# The choice stays in the record (bytes 382-383).
[ "$(e2e_record_word 382)" = 1 ] ||
    e2e_fail "the record does not keep the precise ephemeris"
e2e_leave_from_main_menu
e2e_pass
