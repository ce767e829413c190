/*
 * Checks how the outcome of a print job is chosen, kept in a CoreRecord and turned back into a
 * line of text. print_outcome picks the outcome, set_print_result stores it with the printer's
 * name in the print_result field, and print_result_text builds the line from that field alone. The
 * last two tests work on the raw bytes, to hold the field's bounds and the reading of contents
 * that the setter never wrote.
 */
#include "core/print_result.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(PrintResult, EachOutcomeHasItsLine) {
    struct Case {
        core::PrintOutcome outcome;
        const char* printer;
        const char* text;
    };
    const Case cases[] = {
        {core::PrintOutcome::kPrinted, "VORNEL.PRN", "Printed to VORNEL.PRN"},
        {core::PrintOutcome::kPrinted, "|lp -d office", "Printed to |lp -d office"},
        {core::PrintOutcome::kFailed, "VORNEL.PRN", "Printer error - nothing more was printed"},
        {core::PrintOutcome::kCancelled, "/dev/lp0", "Printing cancelled - part went to /dev/lp0"},
        {core::PrintOutcome::kFailedUnsent, "|true", "Printer error - nothing was printed"},
        {core::PrintOutcome::kCancelledUnsent, "pfifo",
         "Printing cancelled - nothing went to pfifo"},
        {core::PrintOutcome::kNone, "VORNEL.PRN", ""},
    };
    static core::CoreRecord record;
    for (const Case& c : cases) {
        core::set_print_result(record, c.outcome, c.printer);
        EXPECT_EQ(core::print_result_text(record), c.text) << c.text;
    }
    core::clear_print_result(record);
    EXPECT_EQ(core::print_result_text(record), "");
}

TEST(PrintResult, TheOutcomeSaysWhetherThePrinterTookAnything) {
    using core::PrintOutcome;
    // The third argument parts the plain outcomes from the unsent ones: (false, true, true) gives
    // kFailed, (false, true, false) gives kFailedUnsent.
    EXPECT_EQ(core::print_outcome(false, false, true), PrintOutcome::kPrinted);
    EXPECT_EQ(core::print_outcome(true, false, true), PrintOutcome::kCancelled);
    EXPECT_EQ(core::print_outcome(true, false, false), PrintOutcome::kCancelledUnsent);
    EXPECT_EQ(core::print_outcome(false, true, true), PrintOutcome::kFailed);
    EXPECT_EQ(core::print_outcome(false, true, false), PrintOutcome::kFailedUnsent);
    static core::CoreRecord record;
    for (PrintOutcome failure : {PrintOutcome::kFailed, PrintOutcome::kFailedUnsent}) {
        core::set_print_result(record, failure, "|lp");
        EXPECT_TRUE(core::print_result_is_failure(record));
    }
    core::set_print_result(record, PrintOutcome::kCancelledUnsent, "|lp");
    EXPECT_FALSE(core::print_result_is_failure(record));
}

TEST(PrintResult, ALongNameIsCutAndTheFieldStaysTerminated) {
    static core::CoreRecord record;
    // The nonzero fill makes a missing terminator or a write past the field visible; zeroed memory
    // could hide both.
    std::memset(&record, 0x55, sizeof record);
    core::set_print_result(record, core::PrintOutcome::kPrinted, std::string(60, 'n') + "/printer");
    // Of the 68 characters 26 remain; with the outcome byte before them and the terminator after
    // them they take 28 bytes.
    EXPECT_EQ(core::print_result_text(record), "Printed to " + std::string(26, 'n'));
    EXPECT_EQ(record.print_result[sizeof record.print_result - 1], 0);
    EXPECT_EQ(record.print_options[0], 0x5555);  // the next field is untouched
}

TEST(PrintResult, CraftedBytesTellNothingOrStayInTheField) {
    static core::CoreRecord record;
    std::memset(record.print_result, 'Z', sizeof record.print_result);
    EXPECT_EQ(core::print_result_text(record), "");
    // Now the first byte is a known outcome but no terminator follows, so reading has to stop at
    // the field's end, 27 characters on.
    record.print_result[0] = 'P';
    EXPECT_EQ(core::print_result_text(record), "Printed to " + std::string(27, 'Z'));
}

}  // namespace
