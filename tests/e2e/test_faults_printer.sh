# Printer commands that fail at once, before or without reading what they
# are sent (true ends with code 0 having read nothing): the print run
# survives the broken pipe, its log says the printer failed, and the chain
# goes on to the input program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
e2e_init "$@"

programs=$(e2e_program_dir)
e2e_use_step_program "$programs" INPUT.X
printf 'QUIT\n' > "$E2E_DIR/CHAIN.TXT"

failing_printers=('|false' '|exit 1' '|kill -9 $$' '|cat >/dev/null; exit 2' '|true')
for printer in "${failing_printers[@]}"; do
    echo "printer: $printer"
    e2e_write_fixture VORNEL_PRINT_FIXTURE tests_print PrintTest.WritesTheEndToEndFixture
    rm -f "$E2E_DIR/CHAIN.LOG"
    e2e_start "$programs/vornel" "VORNEL_PRINTER=$printer"
    e2e_wait_for "Press any key to continue" 30
    e2e_assert_screen "-->ERROR:  "
    e2e_send x
    e2e_expect_exit 0 20
    grep -qF "INPUT QUIT" "$E2E_DIR/CHAIN.LOG" || e2e_fail "no input program after printing to '$printer'"
    faults_expect_core_file_reads "$E2E_DIR/VORNEL.COR"
    e2e_stop
done
e2e_pass
