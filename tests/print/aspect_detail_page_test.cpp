#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_record.h"
#include "ephem/aspect_detail.h"
#include "ephem/driver.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

void only_the_detail() {
    for (int16_t& option : core::record.print_options) option = 0;
    core::record.aspect_detail_option = 1;
    core::record.years = 1;
}

std::string trimmed(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// The lines from the one starting with from up to the next empty one.
std::vector<std::string> block(const std::vector<std::string>& lines, const std::string& from) {
    std::vector<std::string> out;
    int at = line_starting(lines, from);
    if (at < 0) return out;
    for (std::size_t i = at + 2; i < lines.size() && !lines[i].empty(); ++i) out.push_back(lines[i]);
    return out;
}

// The natal chart's page: the title, the columns, every aspect of the chart
// in order of orb with its motion, and the patterns.
TEST_F(PrintTest, ANatalChartsAspectDetail) {
    load_natal_fixture();
    only_the_detail();
    run_print();
    const std::vector<std::string> lines = printed_lines();
    ASSERT_GE(line_starting(lines, "                               NATAL ASPECT DETAIL"), 0);
    EXPECT_EQ(log_lines().back(), "Printing NATAL aspect detail");
    const std::vector<std::string> aspects = block(lines, " BODY        ASPECT BODY");
    EXPECT_EQ(trimmed(lines[line_starting(lines, " BODY")]),
              " BODY        ASPECT BODY           ORB    MOTION");
    ephem::AspectDetail detail;
    ASSERT_EQ(ephem::calc_aspect_detail(0, 0, detail), 1);
    ASSERT_EQ(aspects.size(), detail.aspects.size());
    // Orbs in degrees and minutes, growing down the page.
    for (const std::string& line : aspects) {
        ASSERT_GE(line.size(), 39u) << line;
        EXPECT_EQ(line[38], '\'') << line;
        EXPECT_EQ(trimmed(line), line) << "no trailing blanks";
    }
    EXPECT_LE(aspects.front().substr(32, 7), aspects.back().substr(32, 7));
    EXPECT_EQ(trimmed(aspects.front()), " VENUS       QTL    URANUS        0 10'   separating");
    EXPECT_EQ(line_starting(lines, " HEAD        OPP    TAIL"), -1) << "the node pair is no aspect";
    const int patterns = line_starting(lines, " PATTERNS");
    ASSERT_GT(patterns, 0);
    EXPECT_EQ(lines[patterns + 2], " T-SQUARE      NEPTUNE, MOON, apex MERCURY");
    EXPECT_EQ(lines[patterns + 3], " KITE          MOON, PLUTO, JUPITER, tail MARS");
}

// A transit's page pairs natal with transit bodies, the natal chart
// standing still, and dates each aspect of a moving transit body.
TEST_F(PrintTest, ATransitsAspectDetailIsDatedEachYear) {
    load_transit_fixture();
    only_the_detail();
    core::record.years = 2;
    run_print();
    const std::vector<std::string> lines = printed_lines();
    const int first = line_starting(lines, "                              TRANSIT ASPECT DETAIL");
    ASSERT_GE(first, 0);
    EXPECT_GE(line_starting(lines, "                              TRANSIT ASPECT DETAIL", first + 1),
              0)
        << "a page for each year";
    EXPECT_EQ(line_starting(lines, "                               NATAL ASPECT DETAIL"), -1);
    EXPECT_EQ(trimmed(lines[line_starting(lines, " NATAL ")]),
              " NATAL       ASPECT TRANSIT        ORB    MOTION      EXACT (GMT)");
    // Mars, just past its station, comes back to the semi-sextile.
    EXPECT_EQ(trimmed(lines[line_starting(lines, " MARS        SSX    MARS")]),
              " MARS        SSX    MARS          0 04'   separating  04/20/2016 22h R");
    EXPECT_EQ(trimmed(lines[line_starting(lines, " ASCENDANT   TRI    VERTEX")]),
              " ASCENDANT   TRI    VERTEX        0 02'               -");
}

// The page of a comparison is between the two charts and undated.
TEST_F(PrintTest, AComparisonsAspectDetailIsBetweenTheCharts) {
    load_comparative_fixture();
    only_the_detail();
    run_print();
    const std::vector<std::string> lines = printed_lines();
    EXPECT_GE(line_starting(lines, "                              CHART B ASPECT DETAIL"), 0);
    EXPECT_EQ(trimmed(lines[line_starting(lines, " CHART A ")]),
              " CHART A     ASPECT CHART B        ORB    MOTION");
    EXPECT_EQ(line_starting(lines, "                              CHART A ASPECT DETAIL"), -1);
}

}  // namespace
