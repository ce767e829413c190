/*
 * Checks the lowest layer of printing byte by byte: the line buffer with its column limits, form
 * feeds, page headers, titles, the Esc check and the printer codes. Text is placed in the buffer
 * with put_text and reaches the printer when emit_line sends it, so most tests are a few such
 * calls and one comparison of the captured bytes. The buffer and the cancel point are state shared
 * by all the print functions, and for that reason the fixture sets up before each test and disarms
 * after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/core_record.h"
#include "print/print_lines.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

class PrintLinesTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        load_comparative_fixture();
        // The tests rely on the lengths of these texts, since centring is worked out from them.
        std::strcpy(core::record.chart_input[0].name, "Maria Delgado");
        std::strcpy(core::record.chart_input[0].place, "Atlantic Station");
        std::strcpy(core::record.chart_input[1].name, "Jean Moreau");
        std::strcpy(core::record.chart_input[1].place, "Paris");
        print::begin_print_output();
        screen::headless_printer_bytes().clear();
    }
    void TearDown() override {
        // The armed state outlives the fixture object. Left on, it would make a later test's
        // emit_line take keys from the queue.
        print::arm_cancel_point(false);
        PrintTest::TearDown();
    }
};

TEST_F(PrintLinesTest, EmitLineSendsTheTextUpToTheHighestColumnAndItsLineEnds) {
    // The result is the column after the text, 4 + 4 = 8.
    EXPECT_EQ(print::put_text(4, "LONG"), 8);
    EXPECT_EQ(print::put_text(1, "ab"), 3);  // a shorter text later does not shorten the line
    print::emit_line(1);
    print::put_text(2, "x");
    print::emit_line(2);
    print::put_text(0, "discarded");
    // Zero line ends means that nothing is sent, but the buffer is still emptied.
    print::emit_line(0);
    print::emit_line(1);  // the buffer is blank again after every output
    EXPECT_EQ(printed(), " ab LONG\r\n  x\r\n\r\n\r\n");
}

TEST_F(PrintLinesTest, TextIsCutAtColumn128AndTheCutTextDoesNotLengthenTheLine) {
    // Columns 120..128 are the last nine that can be written.
    EXPECT_EQ(print::put_text(120, "123456789"), 129);
    print::emit_line(1);
    EXPECT_EQ(printed(), std::string(120, ' ') + "123456789\r\n");

    screen::headless_printer_bytes().clear();
    print::put_text(0, "X");
    // 125 + 6 = 131 passes the end at 129, so the result is -1 and the line still ends after the
    // X.
    EXPECT_EQ(print::put_text(125, "ABCDEF"), -1);
    print::emit_line(1);
    EXPECT_EQ(printed(), "X\r\n");
    EXPECT_EQ(print::put_text(-3, "negative"), -1);
}

TEST_F(PrintLinesTest, FormFeedSendsFfCrPerPageOrASingleCrForNone) {
    print::form_feed(0);
    print::form_feed(2);
    EXPECT_EQ(printed(), "\r\f\r\f\r");
}

TEST_F(PrintLinesTest, PageHeaderCentresNameAndPlaceAndEjectsOnlyAfterTheFirstPage) {
    // The start is 40 minus half the length, with the half rounded down: 13 / 2 = 6 gives 34 and
    // 11 / 2 = 5 gives 35. The first header of an output has no form feed; each later one starts
    // with FF CR.
    print::page_header(0);   // "Maria Delgado" (13) at 34, "Atlantic Station" (16) at 32
    print::page_header(-1);  // no name lines
    print::page_header(1);   // "Jean Moreau" (11) at 35, "Paris" (5) at 38
    EXPECT_EQ(printed(), std::string(34, ' ') + "Maria Delgado\r\n" + std::string(32, ' ') +
                             "Atlantic Station\r\n\r\n\r\n" + "\f\r\r\n\r\n" + "\f\r" +
                             std::string(35, ' ') + "Jean Moreau\r\n" + std::string(38, ' ') +
                             "Paris\r\n\r\n\r\n");
}

TEST_F(PrintLinesTest, AFullFortyCharacterPlaceIsReadOnlyToTheEndOfItsField) {
    // This fills the field to its last byte and leaves no terminator, so the reader has to stop at
    // the field's size. Forty characters start at 40 - 20 = 20.
    std::memset(core::record.chart_input[0].place, 'P', sizeof core::record.chart_input[0].place);
    print::page_header(0);
    const std::vector<std::string> lines = printed_lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], std::string(20, ' ') + std::string(40, 'P'));
}

TEST_F(PrintLinesTest, SectionTitleIsCentredAndUnderlined) {
    print::section_title("HOUSE CUSPS");  // 11 characters at 40 - 5
    EXPECT_EQ(printed(), std::string(35, ' ') + "HOUSE CUSPS\r\n" + std::string(35, ' ') +
                             std::string(11, '-') + "\r\n\r\n");
}

TEST_F(PrintLinesTest, EscAtAnyLineCancelsOnlyWhileTheCancelPointIsArmed) {
    screen::headless_push_keys({'x', screen::kKeyEsc});
    print::emit_line(1);  // disarmed: keys are left alone
    EXPECT_EQ(screen::headless_keys_left(), 2u);

    print::arm_cancel_point(true);
    print::put_text(0, "first");
    // An armed line takes one key. Being an x, it does not hold the line back.
    print::emit_line(1);  // the other key is taken and dropped
    EXPECT_EQ(screen::headless_keys_left(), 1u);
    print::put_text(0, "second");
    // Esc is noticed before the line goes out, so "second" is missing from the bytes below.
    EXPECT_THROW(print::emit_line(1), print::PrintCancelled);
    EXPECT_EQ(printed(), "\r\nfirst\r\n");
}

TEST_F(PrintLinesTest, PrinterCodesAreSentUpToTheirTerminatorAndNeverPastTheField) {
    const uint8_t codes[9] = {27, 'E', 0, 'X'};
    print::send_printer_codes(codes);
    // There is no zero in this array, so the length of nine is what ends the sending.
    uint8_t full[9];
    std::memset(full, 'F', sizeof full);
    print::send_printer_codes(full);
    EXPECT_EQ(printed(),
              "\x1b"
              "E" +
                  std::string(9, 'F'));
}

}  // namespace
