#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_record.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

enum Option { kPlanets = 0, kAnalysis, kAstrodynes, kAspects, kMidpoints, kPairPlanets, kPairAspects,
              kPairMidpoints, kTimeLines };

class PrintRunTest : public PrintTest {
protected:
    static void choose(std::initializer_list<int> options) {
        std::memset(core.print_options, 0, sizeof core.print_options);
        for (int option : options) core.print_options[option] = 1;
    }
    static void set_codes(const char* on, const char* off) {
        std::memset(core.printer_on_codes, 0, sizeof core.printer_on_codes);
        std::memset(core.printer_off_codes, 0, sizeof core.printer_off_codes);
        std::memcpy(core.printer_on_codes, on, std::strlen(on));
        std::memcpy(core.printer_off_codes, off, std::strlen(off));
    }
};

const std::string kOn = "\x1b" "E";
const std::string kOff = "\x1b" "F";

TEST_F(PrintRunTest, WithNothingChosenOnlyTheCodesAndOneCrReachThePrinter) {
    load_natal_fixture();
    core.print_pending = 1;
    set_codes("\x1b" "E", "\x1b" "F");
    choose({});
    run_print();
    EXPECT_EQ(printed(), kOn + "\r" + kOff);
    EXPECT_EQ(core.print_pending, 0);
    EXPECT_NE(headless_row(24).find("<F1>-MAIN MENU   <F2>-Help   <F3>-Display Chart   <F4>-Print Chart"),
              std::string::npos);

    headless_printer_bytes().clear();
    set_codes("", "\x1b" "F");
    run_print();
    EXPECT_EQ(printed(), "\r" + kOff);
}

TEST_F(PrintRunTest, OneNatalPageHasNoLeadingFormFeedAndOneAtTheEnd) {
    load_natal_fixture();
    set_codes("\x1b" "E", "\x1b" "F");
    choose({kPlanets});
    run_print();
    const std::string text = printed();
    const std::string start = kOn + "\r" + std::string(34, ' ') + "Maria Delgado\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(count_of(text, "\f"), 1u);
    EXPECT_EQ(text.substr(text.size() - 4), "\f\r" + kOff);
    EXPECT_EQ(text.substr(text.size() - 6, 2), "\r\n");   // every line ends in CR LF
    EXPECT_EQ(count_of(text, "\n"), count_of(text, "\r\n"));
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Printing NATAL planets"});
    EXPECT_EQ(core.analysis_done[0], 1);   // the calculation stays in the record
}

TEST_F(PrintRunTest, EverySingleChartSectionGetsItsOwnPageInOrder) {
    load_natal_fixture();
    choose({kPlanets, kAnalysis, kAstrodynes, kAspects, kMidpoints});
    run_print();
    const std::string text = printed();
    EXPECT_EQ(count_of(text, "\f\r"), 5u);
    std::size_t at = 0;
    for (const char* title : {"NATAL INFORMATION", "CLASSICAL ANALYSIS", "ASTRODYNES", "NATAL ASPECTS",
                              "NATAL MIDPOINTS"}) {
        const std::size_t found = text.find(title, at);
        ASSERT_NE(found, std::string::npos) << title;
        at = found;
    }
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Printing NATAL planets", "Printing NATAL analysis",
                                                     "Printing NATAL astrodynes", "Printing NATAL aspects",
                                                     "Printing NATAL midpoints"}));
    // A natal aspect grid has a conjunction of every body with itself.
    const std::vector<std::string> lines = printed_lines();
    const int grid = line_starting(lines, std::string(15, ' ') + "SUN       ", line_starting(lines, std::string(33, ' ') + "NATAL ASPECTS"));
    ASSERT_GE(grid, 0);
    EXPECT_EQ(lines[grid + 2].substr(15, 9), "CON   0.0");
    EXPECT_EQ(lines[grid + 3].substr(30, 9), "CON   0.0");
}

TEST_F(PrintRunTest, ComparativePlanetsAloneIsLoggedButPrintsNothing) {
    load_comparative_fixture();
    choose({kPairPlanets});
    run_print();
    EXPECT_EQ(printed(), "\r");
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Printing CHART B planets"});
}

TEST_F(PrintRunTest, TimeLinesAloneIsLoggedForEveryYearButPrintsNothing) {
    load_transit_fixture();
    core.years = 2;
    choose({kTimeLines});
    run_print();
    EXPECT_EQ(printed(), "\r");
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"*** FIRST YEAR ***", "Printing TRANSIT time lines",
                                                     "*** SECOND YEAR ***", "Printing TRANSIT time lines"}));
}

TEST_F(PrintRunTest, ComparativePairGridsComeAsTwoPagesWithoutNameLinesOneTransposed) {
    load_comparative_fixture();
    choose({kPairAspects});
    run_print();
    const std::vector<std::string> lines = printed_lines();
    // Pair pages of a comparison carry no name lines: the header is two blank lines.
    EXPECT_EQ(lines[0], "\r");
    EXPECT_EQ(lines[1], std::string(33, ' ') + "CHART B ASPECTS");
    const int second = line_starting(lines, "\f\r");
    ASSERT_GT(second, 0);
    EXPECT_EQ(lines[second + 1], std::string(33, ' ') + "CHART B ASPECTS");
    EXPECT_EQ(lines[line_starting(lines, " CHART A")], line_of_axis("CHART A", "CHART B"));
    EXPECT_EQ(lines[line_starting(lines, " CHART B", second)], line_of_axis("CHART B", "CHART A"));
    EXPECT_EQ(count_of(printed(), "\f\r"), 2u);
}

}  // namespace
