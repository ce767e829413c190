# A print run whose printer cannot be opened, or whose printer command
# fails, says so in its log and waits for a key, instead of losing the
# report without a word; the chain then goes on to the input program as
# after any print run.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

write_fixture() {
    e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheEndToEndFixture
    rm -f "$E2E_DIR/CHAIN.LOG"
}

write_fixture

programs=$(e2e_program_dir)
e2e_use_step_program "$programs" INPUT.X
printf 'QUIT\n' > "$E2E_DIR/CHAIN.TXT"

e2e_start "$programs/vornel" "VORNEL_PRINTER=$E2E_DIR/no-such-directory/report.prn"
e2e_wait_for "Press any key to continue"
e2e_assert_screen "-->ERROR:  Cannot open the printer"
e2e_refute_screen "Printing NATAL planets"
[ ! -e "$E2E_DIR/CHAIN.LOG" ] || e2e_fail "the chain went on before the error was seen"

e2e_send x
e2e_expect_exit 0 20
grep -qF "INPUT QUIT" "$E2E_DIR/CHAIN.LOG" || e2e_fail "the input program did not follow the print run"

# A printer command that fails is reported once the run has sent its pages.
write_fixture
e2e_tmux kill-server 2>/dev/null
e2e_start "$programs/vornel" "VORNEL_PRINTER=|cat >/dev/null; exit 3"
e2e_wait_for "Press any key to continue"
e2e_assert_screen "Printing TRANSIT aspects"
e2e_assert_screen "-->ERROR:  The printer command"
e2e_assert_screen "ended with code 3"
e2e_send x
e2e_expect_exit 0 20
grep -qF "INPUT QUIT" "$E2E_DIR/CHAIN.LOG" || e2e_fail "the input program did not follow the print run"
e2e_pass
