/*
 * Presses W on several display screens and checks the SVG chart wheel that results. The file must
 * equal the wheel built directly from the record after the run, and the screen must stay where it
 * was with a message naming the file. The remaining tests cover an older file under the same name,
 * a name that cannot be written and a chart whose calculation failed. Files are created in the
 * working directory, under names taken from the chart.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ephem/driver.h"
#include "tests/display/display_test_support.h"
#include "wheel/wheel_svg.h"

namespace {

std::string file_text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string message_line() {
    return trimmed_text(3, 6);
}

// The wheel of the record as it stands after the display run.
std::string expected_wheel() {
    // Call it after the run, since it reads the global record, which the run fills in.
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
    // The message may name the directory or leave it out; accepting both keeps the test
    // independent of where it runs.
    EXPECT_TRUE(said == where + " in " + cwd || said == where) << said;
    EXPECT_EQ(file_text(c.file), expected_wheel());
    // Needs xmllint on the path: a missing tool gives a non-zero status and fails the test just as
    // malformed XML does.
    EXPECT_EQ(std::system((std::string("xmllint --noout ") + c.file).c_str()), 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the title is free.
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
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the run. Any of it left behind the new wheel would break the comparison.
    std::ofstream("Maria_De.SVG") << std::string(200000, 'x');
    run_until_waiting({'W'});
    EXPECT_EQ(file_text("Maria_De.SVG"), expected_wheel());
}

TEST_F(DisplayTest, AWheelThatCannotBeWrittenSaysSo) {
    load(Fixture::kNatal);
    // A directory already holding the file's name makes the write fail.
    std::filesystem::create_directory("Maria_De.SVG");
    run_until_waiting({'W'});
    EXPECT_EQ(message_line(), "Chart wheel not written: cannot write Maria_De.SVG");
    EXPECT_TRUE(std::filesystem::is_directory("Maria_De.SVG"));
    EXPECT_TRUE(std::filesystem::is_empty("Maria_De.SVG"));
    // No temporary file is left beside it.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        (void)entry;
        ++entries;
    }
    // The one entry is the directory made above, so the test counts on starting in an otherwise
    // empty working directory.
    EXPECT_EQ(entries, 1);
}

TEST_F(DisplayTest, AFailedCalculationWritesNoWheel) {
    load(Fixture::kComparative);
    // Marking the second slot invalid makes the calculation fail; W must then leave the error
    // message standing and create no file.
    core::record.slot_valid[1] = 0;
    run_until_waiting({'A', 'W'});
    EXPECT_EQ(message_line(), "Unknown error calculating planets");
    EXPECT_FALSE(std::filesystem::exists("Maria_De_Jean_Mor.SVG"));
}

}  // namespace
