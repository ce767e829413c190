/*
 * Tests the planet screen: its list of bodies, the moving selection and the way to the aspect
 * screen and back. The list shows twelve bodies at a time on rows 5 to 16 and scrolls when the
 * selection would leave that window. Most tests queue N followed by a number of arrow keys, then
 * work out which body must stand on row 5 and which row is highlighted. Each run begins again at
 * the cusp screen, so its key list has to include the command that opens the planets.
 */
#include "core/chart_settings.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "tests/display/display_test_support.h"

namespace {

constexpr uint16_t kDown = screen::kKeyDown;
constexpr uint16_t kUp = screen::kKeyUp;

std::vector<uint16_t> repeated(uint16_t key, int count) {
    // The parentheses matter: with braces this would be a list of two elements, the count and the
    // key.
    return std::vector<uint16_t>(count, key);
}

// Takes the first list by value, so the caller's list stays unchanged and calls can be nested.
std::vector<uint16_t> joined(std::vector<uint16_t> first, const std::vector<uint16_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Checks rows 5-16 against the bodies from first_body and the highlight on selected_row.
void expect_body_rows(int16_t slot, int16_t first_body, int selected_row) {
    for (int row = 5; row <= 16; ++row) {
        // Row 5 holds first_body, so with first_body 4 row 16 shows body 15.
        int16_t body = static_cast<int16_t>(first_body + row - 5);
        EXPECT_EQ(trimmed_text(row, 6), expected_body_line(slot, body)) << "row " << row;
        EXPECT_EQ(screen::headless_attribute(row, 6),
                  row == selected_row ? kTestSelected : kTestNormal)
            << "row " << row;
        // A second column is sampled to show that the highlight runs along the line and does not
        // just cover its start.
        EXPECT_EQ(screen::headless_attribute(row, 40),
                  row == selected_row ? kTestSelected : kTestNormal)
            << "row " << row;
    }
}

// One command on one fixture. The slot is where the bodies shown are stored, and enter_row is the
// row of the ENTER hint: 21 for a natal chart, which has one planet command, and 22 for the
// others, which have two.
struct PlanetCase {
    Fixture fixture;
    uint16_t command;
    int16_t slot;
    const char* title;
    int enter_row;
};

class PlanetScreenTest : public DisplayTest, public ::testing::WithParamInterface<PlanetCase> {};

// Each case by fixture and command: "Transit_T".
std::string planet_case_name(const ::testing::TestParamInfo<PlanetCase>& info) {
    // The cast makes the key code a letter again; the commands used here are plain capitals.
    return fixture_name(info.param.fixture) + "_" + static_cast<char>(info.param.command);
}

TEST_P(PlanetScreenTest, ShowsTheSlotsBodiesWithTheFirstSelected) {
    const PlanetCase& param = GetParam();
    load(param.fixture);
    run_until_waiting({param.command});

    EXPECT_EQ(core::record.analysis_done[param.slot], 1);
    EXPECT_EQ(trimmed_text(18, 6), param.title);
    EXPECT_EQ(screen::headless_attribute(18, 6), kTestHighlight);
    EXPECT_EQ(trimmed_text(param.enter_row, 13),
              "<ENTER> for Aspects/Midpoints to selected planet");
    EXPECT_EQ(screen::headless_character(17, 5), 0xC7);
    expect_body_rows(param.slot, 0, 5);
    EXPECT_EQ(take_alarms(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ChartTypes, PlanetScreenTest,
    ::testing::Values(PlanetCase{Fixture::kNatal, 'N', 0, "Displaying Planetary Positions", 21},
                      PlanetCase{Fixture::kTransit, 'N', 0, "Displaying Natal Planets", 22},
                      PlanetCase{Fixture::kTransit, 'T', 1, "Displaying Transit Planets", 22},
                      PlanetCase{Fixture::kProgressed, 'P', 1, "Displaying Progressed Planets", 22},
                      PlanetCase{Fixture::kSolarArc, 'P', 1, "Displaying Progressed Planets", 22},
                      PlanetCase{Fixture::kComparative, 'A', 0, "Displaying Chart A Planets", 22},
                      PlanetCase{Fixture::kComparative, 'B', 1, "Displaying Chart B Planets", 22}),
    planet_case_name);

TEST_F(DisplayTest, BodyLinesNameElementQualityAndHouseKind) {
    load(Fixture::kNatal);
    run_until_waiting({'N'});
    // Mid-April Sun stands in Aries; the Ascendant opens house 1 and the Midheaven house 10.
    EXPECT_NE(trimmed_text(5, 6).find("SUN        at "), std::string::npos);
    EXPECT_NE(trimmed_text(5, 6).find(" ARI "), std::string::npos);
    EXPECT_NE(trimmed_text(5, 6).find("(FIRE  CARDINAL)"), std::string::npos);
    EXPECT_NE(trimmed_text(15, 6).find("ASCENDANT  at "), std::string::npos);
    EXPECT_NE(trimmed_text(15, 6).find(" in house  1 (ANGULAR  )"), std::string::npos);
    EXPECT_NE(trimmed_text(16, 6).find(" in house 10 (ANGULAR  )"), std::string::npos);
}

// The values to put into a body's record and the line they must give. The house counts from 0, so
// 9 prints as house 10.
struct BodyLineCase {
    int16_t body;
    double degrees;
    double travel;
    int16_t house;
    const char* line;
};

// Positions set by hand, so that each line is known to the character.
TEST_F(DisplayTest, BodyLinesReadAsWritten) {
    // Mars at 135.5 degrees is 4 whole signs of 30 and 15.5 degrees over, hence "15 LEO 30 00";
    // its negative travel adds the R, and house 4 prints as 5.
    const BodyLineCase cases[] = {
        {core::kSun, 0.0, 1.0, 0,
         "SUN        at 00 ARI 00 00  (FIRE  CARDINAL) in house  1 (ANGULAR  )"},
        {core::kVenus, 65.0, 1.2, 9,
         "VENUS      at 05 GEM 00 00  (AIR   MUTABLE ) in house 10 (ANGULAR  )"},
        {core::kMars, 135.5, -0.2, 4,
         "MARS       at 15 LEO 30 00R (FIRE  FIXED   ) in house  5 (SUCCEDENT)"},
        {core::kJupiter, 200.25, 0.1, 8,
         "JUPITER    at 20 LIB 15 00  (AIR   CARDINAL) in house  9 (CADENT   )"},
        {core::kMoon, 345.75, 13.0, 11,
         "MOON       at 15 PIS 45 00  (WATER MUTABLE ) in house 12 (CADENT   )"},
        {core::kMidheaven, 280.0, 0.0, 9,
         "MIDHEAVEN  at 10 CAP 00 00  (EARTH CARDINAL) in house 10 (ANGULAR  )"},
        {core::kAscendant, 50.0, 0.0, core::kNoHouse,
         "ASCENDANT  at 20 TAU 00 00  (EARTH FIXED   ) in house -- (NO HOUSE )"},
    };
    load(Fixture::kNatal);
    // The chart is calculated before the values are set by hand, so that the planet screen shows
    // them and does not calculate over them.
    ASSERT_EQ(ephem::calc_chart(0), 1);
    for (const BodyLineCase& line : cases) {
        core::BodyRecord& record = core::record.bodies[0][line.body];
        record.longitude = ephem::deg_to_rad(line.degrees);
        record.travel = line.travel;
        record.house = line.house;
    }
    run_until_waiting({'N'});
    for (const BodyLineCase& line : cases) {
        // Without scrolling, a body's index gives its row directly, which holds for indexes 0 to
        // 11.
        EXPECT_EQ(trimmed_text(5 + line.body, 6), line.line);
    }
}

TEST_F(DisplayTest, RetrogradeBodiesAndBodiesWithoutAHouse) {
    load(Fixture::kNatal);
    ASSERT_EQ(ephem::calc_chart(0), 1);
    core::record.bodies[0][2].travel = -0.01;
    core::record.bodies[0][3].house = core::kNoHouse;
    // A negative house must read as no house too, and not be used as an index.
    core::record.bodies[0][4].house = -7;
    run_until_waiting({'N'});

    std::string venus = trimmed_text(7, 6);
    // The name takes 10 cells and " at " another 4, so the longitude starts at 14. Its 13th and
    // last cell, index 26, holds the R.
    EXPECT_EQ(venus.substr(14, 13), longitude_text(core::record.bodies[0][2].longitude, 1));
    EXPECT_EQ(venus.back(), ')');
    EXPECT_EQ(venus[26], 'R');
    for (int row : {8, 9}) {
        std::string line = trimmed_text(row, 6);
        // The ending " in house -- (NO HOUSE )" is 24 characters long.
        EXPECT_EQ(line.substr(line.size() - 24), " in house -- (NO HOUSE )") << line;
    }
}

TEST_F(DisplayTest, SelectionStopsAtTheEndsAndScrollsPastRow16) {
    load(Fixture::kNatal);
    run_until_waiting({'N', kUp});
    expect_body_rows(0, 0, 5);

    // Eleven steps take the selection from row 5 to row 16 with no scrolling; the twelfth, tested
    // next, moves the list up by one.
    run_until_waiting(joined({'N'}, repeated(kDown, 11)));
    expect_body_rows(0, 0, 16);

    run_until_waiting(joined({'N'}, repeated(kDown, 12)));
    expect_body_rows(0, 1, 16);

    // The list ends at body 16, so the steps after the sixteenth do nothing and the first body
    // shown is 16 - 11 = 5.
    run_until_waiting(joined({'N'}, repeated(kDown, 20)));
    expect_body_rows(0, 5, 16);
    EXPECT_EQ(trimmed_text(16, 6).substr(0, 10), "FORTUNE   ");

    // Up from row 5 of the scrolled list brings the body above back in.
    run_until_waiting(joined(joined({'N'}, repeated(kDown, 16)), repeated(kUp, 12)));
    expect_body_rows(0, 4, 5);
    EXPECT_EQ(take_alarms(), 0);
}

// With POINTS the list runs on past Fortune to Chiron and Lilith, and the
// aspect screen lists them in its right column.
TEST_F(DisplayTest, ExtraPointsFollowFortuneInThePlanetAndAspectLists) {
    load(Fixture::kNatal);
    core::choose_extra_points(core::record, core::kChironBit | core::kLilithBit);
    // Chiron and Lilith are bodies 17 and 18. The 25 steps overrun the end, so Lilith stands on
    // row 16 and body 18 - 11 = 7 on row 5.
    run_until_waiting(joined({'N'}, repeated(kDown, 25)));
    expect_body_rows(0, 7, 16);
    EXPECT_EQ(trimmed_text(14, 6).substr(0, 14), "FORTUNE    at ");
    EXPECT_EQ(trimmed_text(15, 6).substr(0, 14), "CHIRON     at ");
    EXPECT_EQ(trimmed_text(16, 6).substr(0, 14), "LILITH     at ");
    EXPECT_EQ(take_alarms(), 0);  // the list stops at Lilith

    run_until_waiting(joined({'N'}, joined(repeated(kDown, 18), {screen::kKeyEnter})));
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Natal LILITH");
    EXPECT_EQ(row_text(13, 44, 10), "CHIRON    ");
    EXPECT_EQ(row_text(14, 44, 10), "LILITH    ");
    // Lilith is the selected body, so its own row shows an exact conjunction.
    EXPECT_EQ(row_text(14, 58, 9), "CON   0.0");
}

// A chart before 1800 has no Chiron: its line and the message line say why,
// and its aspects and midpoints are blank.
TEST_F(DisplayTest, ChironLeftOutSaysWhy) {
    load(Fixture::kNatal);
    core::choose_extra_points(core::record, core::kChironBit);
    core::record.chart_input[0].year = 1750;
    // Seventeen steps select Chiron, body 17, and leave it on row 16.
    run_until_waiting(joined({'N'}, repeated(kDown, 17)));
    EXPECT_EQ(trimmed_text(3, 6), "CHIRON left out: seas_18.se1 covers 1800-2399 only");
    EXPECT_EQ(trimmed_text(16, 6), "CHIRON     left out: seas_18.se1 covers 1800-2399 only");
    run_until_waiting({'N', screen::kKeyEnter});
    EXPECT_EQ(row_text(13, 44, 10), "CHIRON    ");
    // Reads to the end of the row, so anything after the name would show up here.
    EXPECT_EQ(trimmed_text(13, 44), "CHIRON");
}

TEST_F(DisplayTest, AspectScreenReturnsToTheSameSelectionAndRow) {
    load(Fixture::kNatal);
    // Thirteen steps select body 13 on row 16 with body 2 at the top. Escape must bring back both
    // the selection and the scroll position, not just the selected body.
    run_until_waiting(
        joined(joined({'N'}, repeated(kDown, 13)), {screen::kKeyEnter, screen::kKeyEsc}));
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Planetary Positions");
    expect_body_rows(0, 2, 16);
    EXPECT_EQ(take_alarms(), 0);
}

}  // namespace
