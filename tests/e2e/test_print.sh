# The print program under the real launcher: a prepared core file names
# PRINT as the next program, so the launcher runs setup and then a print run
# of a three-year transit chart into a printer file. The input program that
# follows is the chain's step program, held before it draws anything so that
# the print log can still be read.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheEndToEndFixture

programs=$(e2e_program_dir)
e2e_use_step_program "$programs" INPUT.X
printf 'HOLD QUIT\n' > "$E2E_DIR/CHAIN.TXT"

printer_file="$E2E_DIR/report.prn"
printf 'OLD' > "$printer_file"   # a printer file is appended to
e2e_start "$programs/vornel" "VORNEL_PRINTER=$printer_file"

# The log as the print run left it, and the normal key line back.
e2e_wait_for "Printing TRANSIT aspects" 20
e2e_assert_screen "Printing NATAL planets"
e2e_assert_screen "*** FIRST YEAR ***"
e2e_assert_screen "*** THIRD YEAR ***"
e2e_assert_screen "Printing TRANSIT planets"
e2e_refute_screen "*** FOURTH YEAR ***"
e2e_row 5 | grep -qF "Printing NATAL planets" || e2e_fail "the log does not start on row 5"
e2e_row 14 | grep -qF "Printing TRANSIT aspects" || e2e_fail "row 14 is not the third year's last line"
e2e_assert_screen "<F1>-MAIN MENU   <F2>-Help   <F3>-Display Chart   <F4>-Print Chart"
e2e_wait_for_chain_log "INPUT HOLD -F"

e2e_send Enter
e2e_expect_exit 0 20
e2e_assert_terminal_restored

# The report: appended, printer codes around it, CR LF lines, FF CR pages.
report=$(od -An -c -v "$printer_file" | tr -s ' \n' ' ')
case "$report" in
    " O L D 033 E \r"*) ;;
    *) e2e_fail "the report does not start with the old bytes, the on-codes and one CR" ;;
esac
case "$report" in
    *"\r \n \f \r 033 F ") ;;
    *) e2e_fail "the report does not end with a line, one form feed and the off-codes" ;;
esac
form_feeds=$(tr -cd '\f' < "$printer_file" | wc -c)
# One natal page, then per year a summary and two aspect pages.
[ "$form_feeds" = 10 ] || e2e_fail "expected 10 pages, found $form_feeds form feeds"
[ "$(grep -ac 'TRANSIT PLANET SUMMARY' "$printer_file")" = 3 ] || e2e_fail "not three transit summaries"
for year in 2016 2017 2018; do
    grep -aqF "Transit Date =  4 / 15 / $year" "$printer_file" || e2e_fail "no summary for $year"
done
[ "$(grep -ac 'TRANSIT ASPECTS' "$printer_file")" = 6 ] || e2e_fail "not six transit aspect pages"
line_feeds=$(tr -cd '\n' < "$printer_file" | wc -c)
crlf_lines=$(grep -ac $'\r$' "$printer_file")
[ "$line_feeds" = "$crlf_lines" ] || e2e_fail "$((line_feeds - crlf_lines)) lines end without CR"

# The record: back to INPUT, the last year's derived chart kept.
core="$E2E_DIR/VORNEL.COR"
int16_at() { od -An -t d2 -j "$1" -N 2 "$core" | tr -d ' '; }
[ "$(int16_at 16)" = 0 ] || e2e_fail "print_pending is not 0"
[ "$(int16_at 350)" = 2 ] || e2e_fail "year_index is $(int16_at 350), expected 2"
[ "$(int16_at 692)" = 1 ] || e2e_fail "moment_done of the derived slot is not set"
[ "$(int16_at 696)" = 1 ] || e2e_fail "positions_done of the derived slot is not set"
[ "$(int16_at 700)" = 1 ] || e2e_fail "analysis_done of the derived slot is not set"
[ "$(dd if="$core" bs=1 skip=18 count=5 2>/dev/null)" = INPUT ] || e2e_fail "current_program is not INPUT"

e2e_pass
