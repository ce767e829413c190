/*
 * Tests the house cusp screen, which the display program opens on. One parameterised test runs
 * each chart type without any key and checks the banner, the command lines, the divider on row 17
 * and the cusp lines against values in the shared record. A second test switches between the two
 * charts of a comparative record with the 1 and 2 keys.
 */
#include <cstdio>

#include "tests/display/display_test_support.h"

namespace {

// What the screen shows for one chart type. An empty row means that the line must be blank, as row
// 21 is for a natal chart, which has no second set of planets.
struct CommandLinesCase {
    Fixture fixture;
    const char* banner;
    const char* row_19;
    const char* row_20;
    const char* row_21;
};

class CuspScreenTest : public DisplayTest,
                       public ::testing::WithParamInterface<CommandLinesCase> {};

TEST_P(CuspScreenTest, OpensOnTheSelectedSlotsCuspsWithTheCommandLinesOfItsChartType) {
    const CommandLinesCase& param = GetParam();
    load(param.fixture);
    run_until_waiting({});

    // The banner's own length sets how many cells are read, so the frame beyond it does not
    // matter.
    EXPECT_EQ(row_text(4, 9, static_cast<int>(std::string(param.banner).size())), param.banner);
    EXPECT_EQ(trimmed_text(18, 6), "Displaying House Cusps");
    EXPECT_EQ(screen::headless_attribute(18, 6), kTestHighlight);
    EXPECT_EQ(trimmed_text(19, 6), param.row_19);
    EXPECT_EQ(trimmed_text(20, 13), param.row_20);
    EXPECT_EQ(trimmed_text(21, 13), param.row_21);
    EXPECT_EQ(screen::headless_attribute(19, 6), kTestNormal);
    EXPECT_EQ(trimmed_text(22, 6), "");

    EXPECT_EQ(screen::headless_character(17, 5), 0xC7);
    // The divider fills columns 6 to 75 between its two end pieces in columns 5 and 76. The ASSERT
    // stops at the first wrong cell, which avoids up to 70 failures for one fault.
    for (int column = 6; column <= 75; ++column) {
        ASSERT_EQ(screen::headless_character(17, column), 0xC4) << "column " << column;
    }
    EXPECT_EQ(screen::headless_character(17, 76), 0xB6);
    EXPECT_EQ(screen::headless_attribute(17, 40), kTestBoxes);

    EXPECT_EQ(core::record.positions_done[0], 1);
    for (int cusp = 0; cusp < core::kCuspCount; ++cusp) {
        char expected[48];
        // Cusps count from 0 in the record and from 1 on screen: index 3 reads "House cusp 04" and
        // stands on row 8. The 33 cells compared are 20 of lead-in and 13 of longitude, the last
        // of them blank because a cusp has no retrograde mark.
        std::snprintf(expected, sizeof expected, "House cusp %02d is at %s", cusp + 1,
                      longitude_text(core::record.house_cusps[0][cusp], 0).c_str());
        EXPECT_EQ(row_text(5 + cusp, 6, 33), expected);
        EXPECT_EQ(screen::headless_attribute(5 + cusp, 6), kTestNormal);
    }
    EXPECT_EQ(take_alarms(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ChartTypes, CuspScreenTest,
    ::testing::Values(CommandLinesCase{Fixture::kNatal, "\xB5 Natal Chart \xC6",
                                       "Press: <H> for House Cusps", "<N> for Natal Planets", ""},
                      CommandLinesCase{Fixture::kTransit, "\xB5 Transit Chart \xC6",
                                       "Press: <H> for House Cusps", "<N> for Natal Planets",
                                       "<T> for Transit Planets"},
                      CommandLinesCase{Fixture::kProgressed, "\xB5 Progressed Chart \xC6",
                                       "Press: <H> for House Cusps", "<N> for Natal Planets",
                                       "<P> for Progressed Planets"},
                      CommandLinesCase{Fixture::kComparative, "\xB5 Comparative Chart \xC6",
                                       "Press: <1> for Chart A Cusps, <2> for Chart B Cusps",
                                       "<A> for Chart A Planets", "<B> for Chart B Planets"}),
    FixtureCaseName{});

TEST_F(DisplayTest, ComparativeCuspKeysShowEachChartsOwnCusps) {
    load(Fixture::kComparative);
    run_until_waiting({'2'});
    ASSERT_EQ(core::record.positions_done[1], 1);
    const double first_cusp_a = core::record.house_cusps[0][0];
    const double first_cusp_b = core::record.house_cusps[1][0];
    // If both charts had the same first cusp, the text checks below could not tell which chart is
    // shown.
    EXPECT_NE(first_cusp_a, first_cusp_b);
    EXPECT_EQ(row_text(5, 6, 33),
              "House cusp 01 is at " + longitude_text(core::record.house_cusps[1][0], 0));

    run_until_waiting({'1'});
    EXPECT_EQ(row_text(5, 6, 33),
              "House cusp 01 is at " + longitude_text(core::record.house_cusps[0][0], 0));
    EXPECT_EQ(take_alarms(), 0);
}

}  // namespace
