// The pages of a composite chart, which has no moment of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_record.h"
#include "ephem/chart_making.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

// These three are indexes into core::record.print_options, where a 1 asks run_print for that page.
// What kPairPlanets prints depends on the chart type: the progressed or the transit planets.
constexpr int kNatalPlanets = 0;
constexpr int kPairPlanets = 5;
constexpr int kTimeLines = 8;
constexpr const char* kNoMoment =
    " A composite chart has no moment: there is nothing to print here.";

class CompositePagesTest : public PrintTest {
  protected:
    // The composite is made from the two charts of the comparative fixture, with program_dir
    // pointed at the source tree's data beforehand. A failed ASSERT here keeps the test body from
    // running on a chart that was not made.
    void SetUp() override {
        PrintTest::SetUp();
        load_comparative_fixture();
        std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/data/",
                      VORNEL_SOURCE_DIR);
        const ephem::MakingRequest request{core::kCompositeChart, 0, 0, {}, false, {}};
        ASSERT_TRUE(ephem::make_chart(request, 0).made);
        // Clears the options so that a test prints only the pages it then asks for.
        std::memset(core::record.print_options, 0, sizeof core::record.print_options);
        core::record.current_slot = 0;
    }
};

TEST_F(CompositePagesTest, NatalPageNamesTheTwoChartsWhereTheDateStands) {
    core::record.chart_type = core::kNatal;
    core::record.print_options[kNatalPlanets] = 1;
    run_print();
    const std::vector<std::string> lines = printed_lines();
    const int composite = line_starting(lines, " Composite of:");
    ASSERT_GE(composite, 0) << printed();
    EXPECT_NE(lines[composite].find("Maria Delgado and Jean Moreau"), std::string::npos);
    EXPECT_EQ(line_starting(lines, " Date of Birth:"), -1);
    EXPECT_EQ(line_starting(lines, " Greenwich Mean Time:"), -1);
    // The sidereal time line stays: only the lines for date and Greenwich time are dropped.
    EXPECT_GE(line_starting(lines, " Local Sidereal Time:"), 0);
}

TEST_F(CompositePagesTest, ProgressionsAndTimeLinesSayThereIsNoMoment) {
    for (int16_t chart_type : {core::kProgressed, core::kTransit}) {
        core::record.chart_type = chart_type;
        core::record.event_year = 2027;
        core::record.event_month = 3;
        core::record.event_day = 1;
        core::record.years = 1;
        // Cleared on each pass, so both chart types start from the same two options.
        std::memset(core::record.print_options, 0, sizeof core::record.print_options);
        core::record.print_options[kPairPlanets] = 1;
        core::record.print_options[kTimeLines] = 1;
        run_print();
        const std::vector<std::string> lines = printed_lines();
        const bool progressed = chart_type == core::kProgressed;
        // A transit needs no moment of the chart: its planets are printed.
        EXPECT_EQ(line_starting(lines, " Transit Date = ") >= 0, !progressed);
        EXPECT_EQ(line_starting(lines, " Progression Date = "), -1);
        // The notice is expected for both types. In a transit it stands in for the time lines
        // only.
        EXPECT_GE(line_starting(lines, kNoMoment), 0) << chart_type;
        // A progression gets the notice without a TIME LINES title, while a transit keeps the
        // title.
        EXPECT_EQ(printed().find("TIME LINES") != std::string::npos, !progressed) << chart_type;
    }
}

}  // namespace
