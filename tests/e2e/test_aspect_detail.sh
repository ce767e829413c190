# The aspect lines of VORNEL.CMD under the real launcher: setup takes the
# orbs by pair and Fortune by sect into the record and logs the line it
# refuses; the print options' tenth line prints the aspect detail page, and
# the natal page names Fortune by sect.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_DISPLAY_FIXTURE tests_display DisplayTest.WritesTheEndToEndFixture
printf 'ORBS=SQR,8,2,1\nORBS=XYZ,3\nFORTUNE=SECT\n' > "$E2E_DIR/VORNEL.CMD"

printer_file="$E2E_DIR/report.prn"
e2e_start "$E2E_BIN_DIR/vornel" "VORNEL_PRINTER=$printer_file"
e2e_wait_for "House cusp 12 is at"
e2e_assert_screen "Complete."
e2e_send F4
e2e_wait_for "N - Aspect Detail"
# Y on the first line, back up to it and up again to the tenth: Y there too.
e2e_send y
e2e_send Up
e2e_send Up
e2e_send y
e2e_wait_for "Y - Aspect Detail"
e2e_send Enter
e2e_wait_for "Your choice:" 20

grep -aqF "NATAL ASPECT DETAIL" "$printer_file" || e2e_fail "no aspect detail page"
grep -aqF " PATTERNS" "$printer_file" || e2e_fail "the page lists no patterns"
grep -aqF " Fortune: by sect" "$printer_file" || e2e_fail "the natal page does not name the sect"
grep -aqF "VORNEL.CMD line 2: ORBS=XYZ,3: unknown aspect kind" "$E2E_DIR/VORNEL.ERR" ||
    e2e_fail "the refused line is not in VORNEL.ERR"
# Bytes 570 and 572: orbs by pair, Fortune by sect; byte 580 the tenth option.
for offset in 570 572 580; do
    [ "$(e2e_record_word $offset)" = 1 ] ||
        e2e_fail "byte $offset of the record is not 1"
done
e2e_leave_from_main_menu
e2e_pass
