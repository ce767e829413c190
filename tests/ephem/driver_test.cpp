#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/core_file.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/houses.h"
#include "ephem/moments.h"
#include "ephem/planets.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

class DriverTest : public EngineTest {
  protected:
    static std::string message_line() { return headless_text(3, 6, 69); }
    static std::string trimmed_message_line() {
        std::string text = message_line();
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    static double longitude(int slot, BodyIndex body) { return core.bodies[slot][body].longitude; }
    static void expect_flags(int slot, int16_t moment, int16_t positions, int16_t analysis) {
        EXPECT_EQ(core.moment_done[slot], moment) << "slot " << slot;
        EXPECT_EQ(core.positions_done[slot], positions) << "slot " << slot;
        EXPECT_EQ(core.analysis_done[slot], analysis) << "slot " << slot;
    }
    static void expect_same_moment(const ChartMoment& a, const ChartMoment& b) {
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    }
    static void expect_fortune_of(int slot) {
        const double expected = normalize_radians(
            longitude(slot, kMoon) + (longitude(slot, kAscendant) - longitude(slot, kSun)));
        EXPECT_DOUBLE_EQ(longitude(slot, kFortune), expected);
    }
    static CoreRecord dump_of(const char* name) {
        CoreRecord dump{};
        EXPECT_TRUE(read_core_file(name, kCoreRecordSize, &dump)) << name;
        return dump;
    }
};

TEST_F(DriverTest, NatalChartIsCalculatedOnceAndCached) {
    load_natal_fixture();
    ASSERT_EQ(calc_chart(0), 1);
    EXPECT_EQ(core.calc_status, kCalcOk);
    EXPECT_EQ(active_stage, 0);
    expect_flags(0, 1, 1, 1);
    expect_flags(1, 0, 0, 0);
    EXPECT_EQ(trimmed_message_line(), "Complete.");

    ChartMoment moment{};
    make_natal_moment(core.chart_input[0], moment, 0);
    expect_same_moment(core.chart_moment[0], moment);
    BodyRecord planets[kBodySlots]{};
    calc_planets(moment, planets);
    EXPECT_DOUBLE_EQ(longitude(0, kSun), copy_of(planets[kSun].longitude));
    EXPECT_DOUBLE_EQ(longitude(0, kPluto), copy_of(planets[kPluto].longitude));
    expect_fortune_of(0);
    for (int i = 0; i < kBodyLimit; ++i) {
        EXPECT_GE(longitude(0, BodyIndex(i)), 0.0);
        EXPECT_LT(longitude(0, BodyIndex(i)), 2 * kPi);
        EXPECT_GE(core.bodies[0][i].house, 0) << i;
        EXPECT_LT(core.bodies[0][i].house, 12) << i;
    }
    EXPECT_EQ(core.bodies[0][kAscendant].house, 0);
    EXPECT_EQ(core.bodies[0][kMidheaven].house, 9);

    const CoreRecord first = core;
    headless_begin();
    EXPECT_EQ(calc_chart(0), 1);
    EXPECT_EQ(core.calc_status, kCalcOk);
    EXPECT_EQ(message_line(), std::string(69, ' ')) << "nothing ran, so no progress line";
    EXPECT_EQ(std::memcmp(&first, &core, sizeof core), 0);
}

// Each moment takes the offset remainder of its own clock: the birth
// chart's for the natal slot, the event's for the transit.
TEST_F(DriverTest, MomentsTakeTheRemainderOfTheirOwnClock) {
    load_transit_fixture();
    core.offset_remainder[0] = -1800;
    core.offset_remainder[1] = 900;  // the derived slot's own is never read
    core.event_offset_remainder = -2700;
    ASSERT_EQ(calc_chart(0), 1);
    ChartMoment natal{};
    make_natal_moment(core.chart_input[0], natal, 0, {-1800, 0});
    expect_same_moment(core.chart_moment[0], natal);
    ChartMoment transit{};
    make_transit_moment(core.chart_input[0],
                        {kFixtureEventYear, kFixtureEventMonth, kFixtureEventDay}, {9, 0, 0, 0, 5},
                        transit, 0, {-2700, 0});
    expect_same_moment(core.chart_moment[1], transit);
    EXPECT_DOUBLE_EQ(copy_of(core.chart_moment[1].gmt_hours), 14.0 - 0.75);
}

// A record the programs read without setup is calculated by its own
// convention: 12:30 PM of an old record is half past midnight.
TEST_F(DriverTest, ClockRuleFollowsTheRecordsTimeConvention) {
    const struct {
        int16_t convention;
        double local_hours;
    } cases[] = {{0, 24.5}, {1, 12.5}};
    for (const auto& c : cases) {
        load_natal_fixture();
        core.chart_input[0].hour = 12;
        core.chart_input[0].minute = 30;
        core.chart_input[0].second = 0;
        core.chart_input[0].ampm = 1;
        core.time_convention = c.convention;
        ASSERT_EQ(calc_chart(0), 1);
        EXPECT_DOUBLE_EQ(copy_of(core.chart_moment[0].local_hours), c.local_hours);
        EXPECT_DOUBLE_EQ(copy_of(core.chart_moment[0].gmt_hours),
                         c.local_hours + core.chart_input[0].gmt_offset);
    }
}

TEST_F(DriverTest, TransitChartUsesTheNatalCuspsAndTheEventMoment) {
    load_transit_fixture();
    core.year_index = 2;
    ASSERT_EQ(calc_chart(0), 1);
    expect_flags(0, 1, 1, 1);
    expect_flags(1, 1, 1, 0);

    ChartMoment transit{};
    make_transit_moment(core.chart_input[0],
                        {kFixtureEventYear + 2, kFixtureEventMonth, kFixtureEventDay},
                        {9, 0, 0, 0, 5}, transit, 0);
    expect_same_moment(core.chart_moment[1], transit);
    EXPECT_EQ(std::memcmp(core.house_cusps[1], core.house_cusps[0], sizeof core.house_cusps[0]), 0);
    BodyRecord angles[kBodySlots]{};
    calc_angles(transit, angles);
    EXPECT_DOUBLE_EQ(longitude(1, kAscendant), copy_of(angles[kAscendant].longitude));
    EXPECT_DOUBLE_EQ(longitude(1, kEastPoint), copy_of(angles[kEastPoint].longitude));

    headless_begin();
    ASSERT_EQ(calc_chart(1), 1);
    expect_flags(1, 1, 1, 1);
    EXPECT_EQ(trimmed_message_line(), "Complete.");
    EXPECT_NE(longitude(1, kSun), longitude(0, kSun));
    expect_fortune_of(1);
    EXPECT_EQ(std::memcmp(core.house_cusps[1], core.house_cusps[0], sizeof core.house_cusps[0]), 0);
}

TEST_F(DriverTest, DerivedSlotFollowsCurrentSlot) {
    load_progressed_fixture(0);
    core.chart_input[1] = core.chart_input[0];
    std::memset(&core.chart_input[0], 0, sizeof core.chart_input[0]);
    core.slot_valid[0] = 0;
    core.slot_valid[1] = 1;
    core.current_slot = 1;
    ASSERT_EQ(calc_chart(0), 1);
    ChartMoment progressed{};
    make_progressed_moment(core.chart_input[1],
                           {kFixtureEventYear, kFixtureEventMonth, kFixtureEventDay}, progressed,
                           0);
    expect_same_moment(core.chart_moment[0], progressed);
    expect_flags(0, 1, 1, 1);
    expect_flags(1, 1, 1, 0);
}

TEST_F(DriverTest, SolarArcMovesTheNatalAnglesBySunsProgress) {
    load_progressed_fixture(1);
    core.event_year = 1996;  // ten years after birth
    ASSERT_EQ(calc_chart(1), 1);
    expect_flags(0, 1, 1, 1);  // the natal planets came along
    expect_flags(1, 1, 1, 1);

    // Ten days of the Sun's motion in April, a little under a degree each.
    const double arc = longitude(1, kSun) - longitude(0, kSun);
    EXPECT_NEAR(rad_to_deg(arc), 9.75, 0.25);
    EXPECT_NEAR(longitude(1, kMidheaven), normalize_radians(longitude(0, kMidheaven) + arc), 1e-12);
    const ChartMoment& m = core.chart_moment[1];
    EXPECT_NEAR(midheaven_of(m.sidereal_time, m.obliquity, m.sidereal_offset),
                longitude(1, kMidheaven), 1e-9);
    EXPECT_DOUBLE_EQ(longitude(1, kAscendant),
                     ascendant_of(m.sidereal_time, m.obliquity, m.latitude, m.sidereal_offset));
    EXPECT_DOUBLE_EQ(longitude(1, kVertex),
                     vertex_of(m.sidereal_time, m.obliquity, m.latitude, m.sidereal_offset));

    ChartMoment unarced{};
    make_progressed_moment(core.chart_input[0], {1996, kFixtureEventMonth, kFixtureEventDay},
                           unarced, 0);
    BodyRecord by_moment[kBodySlots]{};
    calc_angles(unarced, by_moment);
    EXPECT_GT(std::fabs(by_moment[kAscendant].longitude - longitude(1, kAscendant)), 1e-3);
    expect_fortune_of(1);
}

TEST_F(DriverTest, ComparativeSlotsAreNatalChartsOfTheirOwn) {
    load_comparative_fixture();
    ASSERT_EQ(calc_chart(0), 1);
    expect_flags(1, 0, 0, 0);
    ASSERT_EQ(calc_chart(1), 1);
    ChartMoment b{};
    make_natal_moment(core.chart_input[1], b, 0);
    expect_same_moment(core.chart_moment[1], b);
    EXPECT_NE(copy_of(core.house_cusps[1][0]), copy_of(core.house_cusps[0][0]));
    expect_fortune_of(1);
}

TEST_F(DriverTest, SiderealZodiacShiftsEveryPointAndCuspByTheOffset) {
    load_natal_fixture();
    ASSERT_EQ(calc_chart(0), 1);
    const CoreRecord tropical = core;
    core.zodiac = 1;
    core.moment_done[0] = 0;
    ASSERT_EQ(calc_chart(0), 1);
    const double offset = core.chart_moment[0].sidereal_offset;
    EXPECT_NEAR(rad_to_deg(offset), 335.453909, 1e-6);
    for (int i = 0; i < kBodyLimit; ++i) {
        const double shift = longitude(0, BodyIndex(i)) - tropical.bodies[0][i].longitude;
        EXPECT_NEAR(std::remainder(shift - offset, 2 * kPi), 0.0, 1e-9) << "body " << i;
        EXPECT_EQ(copy_of(core.bodies[0][i].travel), copy_of(tropical.bodies[0][i].travel));
    }
    for (int j = 0; j < kCuspCount; ++j) {
        const double shift = core.house_cusps[0][j] - tropical.house_cusps[0][j];
        EXPECT_NEAR(std::remainder(shift - offset, 2 * kPi), 0.0, 1e-9) << "cusp " << j + 1;
    }
}

TEST_F(DriverTest, RefusedCharts) {
    load_natal_fixture();
    core.chart_type = 7;
    EXPECT_EQ(calc_houses(0), 0);
    EXPECT_EQ(core.calc_status, kCalcChartType);
    EXPECT_EQ(calc_chart(0), 0);
    EXPECT_EQ(core.calc_status, kCalcChartType);
    expect_flags(0, 0, 0, 0);

    load_natal_fixture();
    core.slot_valid[0] = 0;
    EXPECT_EQ(calc_chart(0), 0);
    EXPECT_EQ(core.calc_status, kCalcUnfinished);
    expect_flags(0, 0, 0, 0);
    EXPECT_EQ(active_stage, 0);
}

TEST_F(DriverTest, UnknownHouseSystemKeepsTheCuspsButMarksThemDone) {
    load_natal_fixture();
    core.house_system = 5;
    core.house_cusps[0][3] = 1.25;
    ASSERT_EQ(calc_houses(0), 1);
    expect_flags(0, 1, 1, 0);
    EXPECT_EQ(copy_of(core.house_cusps[0][3]), 1.25);
    EXPECT_NE(longitude(0, kAscendant), 0.0);
}

TEST_F(DriverTest, InterruptDuringAspectsAbandonsOnlyThatStage) {
    load_natal_fixture();
    ASSERT_EQ(calc_chart(0), 1);
    static AspectMatrix matrix;
    headless_push_interrupt();
    EXPECT_EQ(calc_aspect_matrix(core.bodies[0], core.bodies[0], matrix), 0);
    EXPECT_EQ(core.calc_status, kCalcInterrupted);
    EXPECT_EQ(active_stage, 0);
    EXPECT_EQ(trimmed_message_line(), "Complete.");

    EXPECT_EQ(calc_aspect_matrix(core.bodies[0], core.bodies[0], matrix), 1);
    EXPECT_EQ(core.calc_status, kCalcOk);
    EXPECT_EQ(matrix.cells[17 * 16 + 16].kind, 0);
}

TEST_F(DriverTest, InterruptDuringHousesEndsTheChartAndIsRedoneLater) {
    load_natal_fixture();
    headless_push_interrupt();
    EXPECT_EQ(calc_chart(0), 0);
    EXPECT_EQ(core.calc_status, kCalcInterrupted);
    EXPECT_EQ(active_stage, 0);
    expect_flags(0, 1, 0, 0);
    EXPECT_EQ(calc_chart(0), 1);
    expect_flags(0, 1, 1, 1);
}

TEST_F(DriverTest, InterruptKeyOutsideProtectedStagesStaysQueued) {
    load_natal_fixture();
    ASSERT_EQ(calc_chart(0), 1);
    AspectCell row[kBodySlots]{};
    headless_push_interrupt();
    EXPECT_EQ(calc_aspects_of_body(core.bodies[0][kSun], core.bodies[0], row), 1);
    EXPECT_EQ(core.calc_status, kCalcOk);
    EXPECT_EQ(row[kSun].kind, 0);
    EXPECT_EQ(headless_keys_left(), 1u);
}

TEST_F(DriverTest, PolarLatitudeIsLoggedOncePerRunAndCuspsStillComputed) {
    load_natal_fixture();
    core.chart_input[0].latitude = 80 * 60;
    core.chart_input[0].longitude = -(14 * 60 + 1);  // sidereal time near 90°
    ASSERT_EQ(calc_houses(0), 1);
    EXPECT_EQ(core.calc_status, kCalcOk);
    const std::string log = file_text(kErrorLogName);
    EXPECT_EQ(log.rfind("\r\n<---NEW RUN--->\r\nFunction asin DOMAIN ERROR - Args are 2.45", 0), 0u)
        << log;
    for (int j = 0; j < kCuspCount; ++j) EXPECT_TRUE(std::isfinite(core.house_cusps[0][j]));

    core.moment_done[0] = 0;
    ASSERT_EQ(calc_houses(0), 1);
    const std::string twice = file_text(kErrorLogName);
    EXPECT_EQ(twice.size(), log.size() * 2 - std::string("\r\n<---NEW RUN--->").size());
    EXPECT_EQ(twice.find("<---NEW RUN--->", 5), std::string::npos);
    EXPECT_EQ(headless_beeps().size(), 2u);
}

TEST_F(DriverTest, DebugDumpsOfEachStep) {
    const struct {
        int chart;
        const char* file;
        const char* label;
    } dumps[] = {
        {kNatal, "NATEV.COR", "After natal event calcs"},
        {kNatal, "CUSP.COR", "After house calcs"},
        {kNatal, "FACT.COR", "After planet calcs"},
        {kNatal, "POTATO.COR", "DAZ_IVIDIZ CORE DUMP"},
        {kTransit, "TRNEV.COR", "After transit event calcs"},
        {kProgressed, "PRGEV.COR", "After progressed event calcs"},
    };
    for (int chart : {kNatal, kTransit, kProgressed}) {
        if (chart == kNatal)
            load_natal_fixture();
        else if (chart == kTransit)
            load_transit_fixture();
        else
            load_progressed_fixture(0);
        core.debug_dumps = 1;
        ASSERT_EQ(calc_chart(chart == kNatal ? 0 : 1), 1);
        for (const auto& d : dumps) {
            if (d.chart != chart) continue;
            const CoreRecord dump = dump_of(d.file);
            EXPECT_STREQ(dump.dump_label, d.label) << d.file;
        }
    }
    const CoreRecord facts = dump_of("FACT.COR");
    EXPECT_EQ(facts.analysis_done[1], 1);

    for (const auto& d : dumps) std::filesystem::remove(d.file);
    load_natal_fixture();
    ASSERT_EQ(calc_chart(0), 1);
    for (const auto& d : dumps) EXPECT_FALSE(std::filesystem::exists(d.file)) << d.file;
}

TEST_F(DriverTest, CraftedRecordStaysInBounds) {
    load_transit_fixture();
    core.body_count = 300;
    core.current_slot = 7;
    core.aspect_count = -5;
    core.dignity_count = 17;
    core.aspect_kinds[0].harmonic = 0;
    ASSERT_EQ(calc_chart(0), 1);
    ASSERT_EQ(calc_chart(1), 1);
    static AspectMatrix matrix;
    EXPECT_EQ(calc_aspect_matrix(core.bodies[0], core.bodies[1], matrix), 1);
    EXPECT_EQ(matrix.cells[17 * 16 + 16].kind, -1);

    core.aspect_count = 8;
    EXPECT_EQ(calc_aspect_matrix(core.bodies[0], core.bodies[0], matrix), 1);
    EXPECT_NE(matrix.cells[0].kind, 0) << "the zero-harmonic kind never matches";
    EXPECT_GE(matrix.cells[0].kind, 1);
}

TEST_F(DriverTest, DamagedCachedMomentEndsWithACalculationError) {
    load_natal_fixture();
    ASSERT_EQ(calc_houses(0), 1);
    core.chart_moment[0].centuries = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(calc_chart(0), 0);
    EXPECT_EQ(core.calc_status, kCalcError);
    EXPECT_EQ(active_stage, 0);
    expect_flags(0, 1, 1, 0);
    EXPECT_NE(file_text(kErrorLogName).find("KEPLER"), std::string::npos);
}

}  // namespace
