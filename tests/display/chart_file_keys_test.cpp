/*
 * Tests the keys that write the chart on screen to a file: W for an SVG wheel and D for a PDF.
 * Each test loads a fixture, queues keys, runs the display program until it wants another key,
 * then compares the message on row 3 with what lies in the scratch directory. Since that directory
 * starts out empty, counting its entries reveals leftover temporary files. The checks call the
 * external tools xmllint and pdfinfo, which must be installed for the success cases to pass.
 */
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ephem/driver.h"
#include "tests/core/file_size_limit.h"
#include "tests/display/display_test_support.h"
#include "wheel/wheel_svg.h"

namespace {

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string, which then fails against the expected wheel.
std::string file_text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string message_line() {
    return trimmed_text(3, 6);
}

// The wheel of the record as it stands after the display run.
std::string expected_wheel() {
    // Built from the global record, so call it after the run, once the calculated positions are in
    // place.
    return wheel::wheel_svg(wheel::wheel_input_of_record(), wheel::wheel_title_of_record());
}

struct WheelKeyCase {
    Fixture fixture;
    std::vector<uint16_t> keys;
    const char* file;
    const char* screen_title;  // row 18 afterwards: the key leaves the screen as it was
};

class WheelKeyTest : public DisplayTest, public ::testing::WithParamInterface<WheelKeyCase> {};

TEST_P(WheelKeyTest, WritesTheWheelOfTheChartOnScreen) {
    const WheelKeyCase& c = GetParam();
    load(c.fixture);
    run_until_waiting(c.keys);
    EXPECT_EQ(take_alarms(), 0);
    const std::string cwd = std::filesystem::current_path().string();
    const std::string where = std::string("Chart wheel written to ") + c.file;
    const std::string said = message_line();
    // The message may come with or without the directory, so both forms are accepted; the scratch
    // path differs in length from one machine to another.
    EXPECT_TRUE(said == where + " in " + cwd || said == where) << said;
    EXPECT_EQ(file_text(c.file), expected_wheel());
    EXPECT_EQ(std::system((std::string("xmllint --noout ") + c.file).c_str()), 0);
    // A prefix match, because the aspect screen's title goes on to name the selected planet after
    // "Displaying Natal Aspects".
    EXPECT_EQ(trimmed_text(18, 6).rfind(c.screen_title, 0), 0u) << trimmed_text(18, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WheelKeyTest,
    ::testing::Values(
        WheelKeyCase{Fixture::kNatal, {'w'}, "Maria_De.SVG", "Displaying House Cusps"},
        WheelKeyCase{Fixture::kComparative,
                     {'B', 'W'},
                     "Maria_De_Jean_Mor.SVG",
                     "Displaying Chart B Planets"},
        WheelKeyCase{Fixture::kTransit,
                     {'N', screen::kKeyEnter, 'W'},
                     "Maria_De-T2016.SVG",
                     "Displaying Natal Aspects"},
        WheelKeyCase{
            Fixture::kProgressed, {'P', 'w'}, "Maria_De-P2016.SVG",
            "Displaying Progressed Planets"}), FixtureCaseName{});

TEST_F(DisplayTest, AnOlderWheelIsReplacedWhole) {
    load(Fixture::kNatal);
    // If the old file were overwritten without being cut to length, any x left behind the new
    // wheel would break the comparison.
    std::ofstream("Maria_De.SVG") << std::string(200000, 'x');
    run_until_waiting({'W'});
    EXPECT_EQ(file_text("Maria_De.SVG"), expected_wheel());
}

TEST_F(DisplayTest, AWheelThatCannotBeWrittenSaysSo) {
    load(Fixture::kNatal);
    // A directory under the target's name makes the write fail whatever the user's permissions
    // are.
    std::filesystem::create_directory("Maria_De.SVG");
    run_until_waiting({'W'});
    EXPECT_EQ(message_line(), "Chart wheel not written: Maria_De.SVG: Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory("Maria_De.SVG"));
    EXPECT_TRUE(std::filesystem::is_empty("Maria_De.SVG"));
    // No temporary file is left beside it.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        (void)entry;
        ++entries;
    }
    // The one entry is the directory made above.
    EXPECT_EQ(entries, 1);
}

// A full disk (a file-size limit stops the write) says why.
TEST_F(DisplayTest, AWheelOnAFullDiskSaysWhy) {
    load(Fixture::kNatal);
    // The limit is 1000 bytes, less than a wheel needs, so the write fails part way and the
    // cut-off file must not remain.
    ASSERT_NO_FATAL_FAILURE(run_with_file_size_limit(1000, [] { run_until_waiting({'W'}); }));
    EXPECT_EQ(message_line(), "Chart wheel not written: Maria_De.SVG: File too large");
    EXPECT_FALSE(std::filesystem::exists("Maria_De.SVG"));
}

TEST_F(DisplayTest, AFailedCalculationWritesNoWheel) {
    load(Fixture::kComparative);
    // Chart A can still be shown with slot 1 invalid, but the wheel takes in both charts, so W
    // runs into the failed calculation.
    core::record.slot_valid[1] = 0;
    run_until_waiting({'A', 'W'});
    EXPECT_EQ(message_line(), "Unknown error calculating planets");
    EXPECT_FALSE(std::filesystem::exists("Maria_De_Jean_Mor.SVG"));
}

int entries_here() {
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        (void)entry;
        ++entries;
    }
    return entries;
}

// Takes the page count from pdfinfo's "Pages:" line. It returns -1 if the command cannot be
// started or prints no such line, as for a missing or broken PDF, and so never matches an expected
// count.
int pdf_pages(const std::string& name) {
    std::FILE* info = ::popen(("pdfinfo '" + name + "' 2>/dev/null").c_str(), "r");
    if (info == nullptr) return -1;
    std::string text;
    // The character is kept as an int so that a 0xFF byte is not mistaken for EOF.
    for (int c; (c = std::fgetc(info)) != EOF;) text.push_back(static_cast<char>(c));
    ::pclose(info);
    const std::size_t at = text.find("Pages:");
    // The 6 skips "Pages:" itself, and atoi skips the blanks after it, so "Pages:   3" gives 3.
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 6);
}

struct PdfKeyCase {
    Fixture fixture;
    std::vector<uint16_t> keys;
    const char* file;
    int pages;  // the sheet and the natal page, and for a pair its second chart's
};

class PdfKeyTest : public DisplayTest, public ::testing::WithParamInterface<PdfKeyCase> {};

TEST_P(PdfKeyTest, WritesThePdfOfTheChartOnScreenThroughVornelChart) {
    const PdfKeyCase& c = GetParam();
    load(c.fixture);
    // Clears the options the fixture may have set, so that the page count depends on just the two
    // switched on below.
    for (int16_t& option : core::record.print_options) option = 0;
    core::record.print_options[0] = 1;  // natal
    core::record.print_options[5] = 1;  // derived
    core::record.years = 1;
    run_until_waiting(c.keys);
    EXPECT_EQ(take_alarms(), 0);
    const std::string where = std::string("Chart PDF written to ") + c.file;
    const std::string said = message_line();
    EXPECT_TRUE(said == where + " in " + std::filesystem::current_path().string() ||
                said == where)
        << said;
    EXPECT_EQ(pdf_pages(c.file), c.pages);
    // The record handed over is gone: the PDF is all there is.
    EXPECT_FALSE(std::filesystem::exists("VORNELP.$$$"));
    // The PDF alone may remain, so any other working file fails here.
    EXPECT_EQ(entries_here(), 1);
    // The key line names the key.
    EXPECT_EQ(trimmed_text(24, 8),
              "<F1>-MAIN MENU   <F2>-Help   <F4>-Print Chart   <W>-Wheel   <D>-PDF");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PdfKeyTest,
    ::testing::Values(PdfKeyCase{Fixture::kNatal, {'d'}, "Maria_De.PDF", 2},
                      PdfKeyCase{Fixture::kTransit, {'N', 'D'}, "Maria_De-T2016.PDF", 3},
                      PdfKeyCase{Fixture::kComparative, {'B', 'D'}, "Maria_De_Jean_Mor.PDF", 3}),
    [](const ::testing::TestParamInfo<PdfKeyCase>& info) {
        std::string name;
        // Turns the file name up to its dot into a valid test name: "Maria_De-T2016.PDF" becomes
        // "Maria_De_T2016". A file name without a dot would run the loop past its end.
        for (const char* c = info.param.file; *c != '.'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(DisplayTest, APdfThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    load(Fixture::kNatal);
    std::filesystem::create_directory("Maria_De.PDF");
    // Counted after the blocking directory is made, so that it is part of both counts.
    const int before = entries_here();
    run_until_waiting({'D'});
    EXPECT_EQ(message_line(), "Chart PDF not written: cannot write Maria_De.PDF");
    EXPECT_TRUE(std::filesystem::is_empty("Maria_De.PDF"));
    EXPECT_EQ(entries_here(), before);
}

}  // namespace
