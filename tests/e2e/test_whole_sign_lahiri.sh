# Whole Sign houses and the Lahiri ayanamsa under the real launcher: the
# command file chooses Lahiri (and the precise ephemeris, so that swetest is
# the peer to the second), the settings screen the sidereal zodiac and
# Whole Sign houses; the cusp screen names the system, and the printed natal
# page names both and prints the sidereal Sun and whole-sign cusps swetest
# gives.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_DISPLAY_FIXTURE tests_display DisplayTest.WritesTheEndToEndFixture
printf 'EPHEMERIS=PRECISE\nAYANAMSA=LAHIRI\n' > "$E2E_DIR/VORNEL.CMD"
command -v swetest >/dev/null || e2e_fail "swetest is not installed"

# The fixture chart: 15 April 1986, 10:30 AM at offset 5 (15:30 UT), at the
# place its record holds (minutes of arc, north and west positive).
latitude=$(e2e_record_word 840)
longitude=$(e2e_record_word 842)
peer="swetest -b15.4.1986 -ut15:30 -sid1 -head -edir/usr/share/libswe/ephe/"
sun=$($peer -p0 -fl 2>/dev/null | e2e_as_printed)
house_1=$($peer -p -house$(awk -v w="$longitude" -v n="$latitude" \
    'BEGIN { printf "%.6f,%.6f,W", -w / 60, n / 60 }') -fl 2>/dev/null | sed -n 1p | e2e_as_printed)
[ -n "$sun" ] && [ -n "$house_1" ] || e2e_fail "swetest gave no Sun or no house 1"
case "$house_1" in "00 "*" 00 00") ;; *) e2e_fail "swetest's whole sign house 1 is $house_1" ;; esac

printer_file="$E2E_DIR/report.prn"
e2e_start "$E2E_BIN_DIR/vornel" "VORNEL_PRINTER=$printer_file"
e2e_wait_for "House cusp 12 is at"
e2e_send F1
e2e_wait_for "Your choice:"

# The settings screen: the sidereal zodiac, then three choices on from Koch.
e2e_send 4 Enter
e2e_wait_for "select Zodiac System"
e2e_send Right Down
e2e_wait_for "select House Type"
e2e_assert_screen "WHOLE SIGN"   # the list of the ten systems
e2e_send Right Right Right Escape
e2e_wait_for "Your choice:"

e2e_send F3
e2e_wait_for "Displaying House Cusps (WHOLE SIGN)" 30
e2e_assert_screen "House cusp 01 is at $house_1"
e2e_send F1
e2e_wait_for "Your choice:"
e2e_print_natal_page

grep -aE "^ Zodiac System Used:" "$printer_file" | grep -qF "SIDEREAL" ||
    e2e_fail "the natal page's zodiac is not sidereal"
grep -aE "^ Zodiac System Used:" "$printer_file" | grep -qF "WHOLE SIGN" ||
    e2e_fail "the natal page does not name Whole Sign houses"
grep -aqE "^ Ayanamsa: LAHIRI" "$printer_file" || e2e_fail "the natal page does not name Lahiri"
grep -aqE "^ HOUSE      KOCH            PLACIDUS        EQUAL           WHOLE SIGN" \
    "$printer_file" || e2e_fail "the cusp table has no Whole Sign column"
grep -aE "^   1 " "$printer_file" | head -1 | cut -c61-72 | grep -qF "$house_1" ||
    e2e_fail "house 1 is not printed at $house_1"
grep -aE "^ SUN " "$printer_file" | head -1 | grep -qF "$sun" || e2e_fail "the Sun is not at $sun"

# The choices stay in the record: Whole Sign (336) and Lahiri (564).
[ "$(e2e_record_word 336)" = 3 ] ||
    e2e_fail "the record does not keep Whole Sign houses"
[ "$(e2e_record_word 564)" = 1 ] ||
    e2e_fail "the record does not keep Lahiri"
e2e_leave_from_main_menu
e2e_pass
