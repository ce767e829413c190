/*
 * Runs the chart calculation end to end on the global core::record and checks what it leaves
 * there. Each test loads a fixture chart into the record, adjusts a few fields, and then calls
 * calc_chart, calc_houses or an aspect function. It then inspects the done flags, calc_status,
 * positions, message line, error log or dump files. Expected moments and angles are rebuilt from
 * the same inputs with the lower-level functions and compared with the stored ones. The record is
 * shared, so fields must be changed after the fixture is loaded and before the calculation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/chart_settings.h"
#include "core/core_file.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/houses.h"
#include "ephem/moments.h"
#include "ephem/planets.h"
#include "ephem/running_calc.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

class DriverTest : public EngineTest {
  protected:
    static std::string message_line() { return screen::headless_text(3, 6, 69); }
    // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased and the result is empty.
    static std::string trimmed_message_line() {
        std::string text = message_line();
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    static double longitude(int slot, core::BodyIndex body) {
        return core::record.bodies[slot][body].longitude;
    }
    // The three flags follow the order of the work: moment, then angles and cusps, then planets. A
    // chart stopped partway shows 1s up to the last finished stage, as in 1, 0, 0 after an
    // interrupt during the houses.
    static void expect_flags(int slot, int16_t moment, int16_t positions, int16_t analysis) {
        EXPECT_EQ(core::record.moment_done[slot], moment) << "slot " << slot;
        EXPECT_EQ(core::record.positions_done[slot], positions) << "slot " << slot;
        EXPECT_EQ(core::record.analysis_done[slot], analysis) << "slot " << slot;
    }
    // Compares bytes, with no tolerance, so the expected moment must come from the same function
    // with the same arguments. Callers start from a zeroed moment so that fields left unset match
    // as well.
    static void expect_same_moment(const core::ChartMoment& a, const core::ChartMoment& b) {
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    }
    // Fortune is the Moon plus the Ascendant's distance from the Sun, brought back into one turn.
    // With the Moon at 100°, Ascendant at 20° and Sun at 200°, 100 + (20 - 200) = -80 becomes
    // 280°.
    static void expect_fortune_of(int slot) {
        const double expected = ephem::normalize_radians(
            longitude(slot, core::kMoon) +
            (longitude(slot, core::kAscendant) - longitude(slot, core::kSun)));
        EXPECT_DOUBLE_EQ(longitude(slot, core::kFortune), expected);
    }
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a failed read the caller still gets a record, so its own checks will probably fail
    // too.
    static core::CoreRecord dump_of(const char* name) {
        core::CoreRecord dump{};
        EXPECT_TRUE(core::read_core_file(name, core::kCoreRecordSize, &dump)) << name;
        return dump;
    }
};

TEST_F(DriverTest, NatalChartIsCalculatedOnceAndCached) {
    load_natal_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcOk);
    EXPECT_EQ(ephem::running_calc(), nullptr);
    expect_flags(0, 1, 1, 1);
    // A natal chart in slot 0 must leave the other slot alone, unlike a transit or progressed
    // chart, where both slots are involved.
    expect_flags(1, 0, 0, 0);
    EXPECT_EQ(trimmed_message_line(), "Complete.");
    // The planetary theory's markers as its last step left them: Pluto, then the Moon.
    EXPECT_EQ(core::record.calc_word_1, 8);
    EXPECT_EQ(core::record.calc_word_2, 3);

    core::ChartMoment moment{};
    ephem::make_natal_moment(core::record.chart_input[0], moment, 0);
    expect_same_moment(core::record.chart_moment[0], moment);
    core::BodyRecord planets[core::kBodySlots]{};
    ephem::calc_planets(moment, planets);
    EXPECT_DOUBLE_EQ(longitude(0, core::kSun), copy_of(planets[core::kSun].longitude));
    EXPECT_DOUBLE_EQ(longitude(0, core::kPluto), copy_of(planets[core::kPluto].longitude));
    expect_fortune_of(0);
    for (int i = 0; i < core::kDesignBodies; ++i) {
        EXPECT_GE(longitude(0, core::BodyIndex(i)), 0.0);
        EXPECT_LT(longitude(0, core::BodyIndex(i)), 2 * ephem::kPi);
        EXPECT_GE(core::record.bodies[0][i].house, 0) << i;
        EXPECT_LT(core::record.bodies[0][i].house, 12) << i;
    }
    // Houses are numbered from 0, so the Ascendant opens house 0 and the Midheaven's 9 is the
    // tenth house.
    EXPECT_EQ(core::record.bodies[0][core::kAscendant].house, 0);
    EXPECT_EQ(core::record.bodies[0][core::kMidheaven].house, 9);

    // The second call must find all three flags set and change no byte of the record. Restarting
    // the headless screen first wipes the earlier "Complete.", so a blank line proves that no
    // stage ran.
    const core::CoreRecord first = core::record;
    screen::headless_begin();
    EXPECT_EQ(ephem::calc_chart(0), 1);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcOk);
    EXPECT_EQ(message_line(), std::string(69, ' ')) << "nothing ran, so no progress line";
    EXPECT_EQ(std::memcmp(&first, &core::record, sizeof core::record), 0);
}

// Each moment takes the offset remainder of its own clock: the birth
// chart's for the natal slot, the event's for the transit.
TEST_F(DriverTest, MomentsTakeTheRemainderOfTheirOwnClock) {
    load_transit_fixture();
    core::record.offset_remainder[0] = -1800;
    core::record.offset_remainder[1] = 900;  // the derived slot's own is never read
    core::record.event_offset_remainder = -2700;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    core::ChartMoment natal{};
    ephem::make_natal_moment(core::record.chart_input[0], natal, 0, {-1800, 0});
    expect_same_moment(core::record.chart_moment[0], natal);
    core::ChartMoment transit{};
    ephem::make_transit_moment(core::record.chart_input[0],
                               {kFixtureEventYear, kFixtureEventMonth, kFixtureEventDay},
                               {9, 0, 0, 0, 5}, transit, 0, {-2700, 0});
    expect_same_moment(core::record.chart_moment[1], transit);
    // 9:00 plus the 5-hour zone offset is 14.0, and the remainder of -2700 seconds takes off 0.75
    // hours, giving 13.25.
    EXPECT_DOUBLE_EQ(copy_of(core::record.chart_moment[1].gmt_hours), 14.0 - 0.75);
}

// A record the programs read without setup is calculated by its own
// convention: 12:30 PM of an old record is half past midnight.
TEST_F(DriverTest, ClockRuleFollowsTheRecordsTimeConvention) {
    const struct {
        int16_t convention;
        double local_hours;
    } cases[] = {{0, 24.5}, {1, 12.5}};
    // The fixture is reloaded for each case; otherwise the moment cached by the first case would
    // be reused and the second convention never applied.
    for (const auto& c : cases) {
        load_natal_fixture();
        core::record.chart_input[0].hour = 12;
        core::record.chart_input[0].minute = 30;
        core::record.chart_input[0].second = 0;
        core::record.chart_input[0].ampm = 1;
        core::record.time_convention = c.convention;
        ASSERT_EQ(ephem::calc_chart(0), 1);
        // With convention 0, PM adds 12 hours even to hour 12, so 12.5 becomes 24.5. The sum is
        // not wrapped at 24, which keeps the date and the hours consistent. With convention 1 it
        // stays 12.5.
        EXPECT_DOUBLE_EQ(copy_of(core::record.chart_moment[0].local_hours), c.local_hours);
        EXPECT_DOUBLE_EQ(copy_of(core::record.chart_moment[0].gmt_hours),
                         c.local_hours + core::record.chart_input[0].gmt_offset);
    }
}

TEST_F(DriverTest, TransitChartUsesTheNatalCuspsAndTheEventMoment) {
    load_transit_fixture();
    // The year index is added to the event year, so the expected transit below is cast for
    // kFixtureEventYear + 2.
    core::record.year_index = 2;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    expect_flags(0, 1, 1, 1);
    // Calculating slot 0 also brings the transit slot's moment, angles and cusps up to date, but
    // its planets wait until slot 1 itself is asked for.
    expect_flags(1, 1, 1, 0);

    core::ChartMoment transit{};
    ephem::make_transit_moment(core::record.chart_input[0],
                               {kFixtureEventYear + 2, kFixtureEventMonth, kFixtureEventDay},
                               {9, 0, 0, 0, 5}, transit, 0);
    expect_same_moment(core::record.chart_moment[1], transit);
    EXPECT_EQ(std::memcmp(core::record.house_cusps[1], core::record.house_cusps[0],
                          sizeof core::record.house_cusps[0]),
              0);
    // The transit borrows the natal cusps, yet its Ascendant and East Point come from its own
    // moment, so these are checked against angles computed from that moment.
    core::BodyRecord angles[core::kBodySlots]{};
    ephem::calc_angles(transit, angles);
    EXPECT_DOUBLE_EQ(longitude(1, core::kAscendant), copy_of(angles[core::kAscendant].longitude));
    EXPECT_DOUBLE_EQ(longitude(1, core::kEastPoint), copy_of(angles[core::kEastPoint].longitude));

    screen::headless_begin();
    ASSERT_EQ(ephem::calc_chart(1), 1);
    expect_flags(1, 1, 1, 1);
    EXPECT_EQ(trimmed_message_line(), "Complete.");
    EXPECT_NE(longitude(1, core::kSun), longitude(0, core::kSun));
    expect_fortune_of(1);
    EXPECT_EQ(std::memcmp(core::record.house_cusps[1], core::record.house_cusps[0],
                          sizeof core::record.house_cusps[0]),
              0);
}

// Moves the birth data to slot 1 and blanks slot 0, so the progressed chart has to land in slot 0.
// This catches code that takes slot 0 as natal instead of following current_slot.
TEST_F(DriverTest, DerivedSlotFollowsCurrentSlot) {
    load_progressed_fixture(0);
    core::record.chart_input[1] = core::record.chart_input[0];
    std::memset(&core::record.chart_input[0], 0, sizeof core::record.chart_input[0]);
    core::record.slot_valid[0] = 0;
    core::record.slot_valid[1] = 1;
    core::record.current_slot = 1;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    core::ChartMoment progressed{};
    ephem::make_progressed_moment(core::record.chart_input[1],
                                  {kFixtureEventYear, kFixtureEventMonth, kFixtureEventDay},
                                  progressed, 0);
    expect_same_moment(core::record.chart_moment[0], progressed);
    expect_flags(0, 1, 1, 1);
    expect_flags(1, 1, 1, 0);
}

// At one day of motion for each year of life, the year's length sets the progressed date. For
// 3652.5 days of life, 365.25 gives 10 days and 365.24219 about 10.0002, some 18 seconds later.
// Only an exact comparison of moments reliably shows so small a gap.
TEST_F(DriverTest, ProgressionTakesTheRecordsYear) {
    for (const int16_t year : {core::kJulianProgressionYear, core::kTropicalProgressionYear}) {
        load_progressed_fixture(0);
        core::record.progression_year = year;
        ASSERT_EQ(ephem::calc_chart(1), 1);
        core::ChartMoment progressed{};
        ephem::make_progressed_moment(core::record.chart_input[0],
                                      {kFixtureEventYear, kFixtureEventMonth, kFixtureEventDay},
                                      progressed, 0, {}, year == 0 ? 365.25 : 365.24219);
        expect_same_moment(core::record.chart_moment[1], progressed);
    }
}

TEST_F(DriverTest, SolarArcMovesTheNatalAnglesBySunsProgress) {
    load_progressed_fixture(1);
    core::record.event_year = 1996;  // ten years after birth
    ASSERT_EQ(ephem::calc_chart(1), 1);
    // The arc needs the natal Sun, so asking for slot 1 alone also completes the planets of slot
    // 0.
    expect_flags(0, 1, 1, 1);  // the natal planets came along
    expect_flags(1, 1, 1, 1);

    // Ten days of the Sun's motion in April, a little under a degree each.
    const double arc = longitude(1, core::kSun) - longitude(0, core::kSun);
    EXPECT_NEAR(ephem::rad_to_deg(arc), 9.75, 0.25);
    EXPECT_NEAR(longitude(1, core::kMidheaven),
                ephem::normalize_radians(longitude(0, core::kMidheaven) + arc), 1e-12);
    const core::ChartMoment& m = core::record.chart_moment[1];
    // The stored moment's sidereal time must reproduce the moved Midheaven. The Ascendant and
    // Vertex are then derived from that time and the latitude, rather than having the arc added to
    // them directly.
    EXPECT_NEAR(ephem::midheaven_of(m.sidereal_time, m.obliquity, m.sidereal_offset),
                longitude(1, core::kMidheaven), 1e-9);
    EXPECT_DOUBLE_EQ(
        longitude(1, core::kAscendant),
        ephem::ascendant_of(m.sidereal_time, m.obliquity, m.latitude, m.sidereal_offset));
    EXPECT_DOUBLE_EQ(longitude(1, core::kVertex),
                     ephem::vertex_of(m.sidereal_time, m.obliquity, m.latitude, m.sidereal_offset));

    // The progressed moment without the arc must give a clearly different Ascendant, by more than
    // 0.001 radian (about 0.06°). Otherwise the checks above could pass with no arc applied.
    core::ChartMoment unarced{};
    ephem::make_progressed_moment(core::record.chart_input[0],
                                  {1996, kFixtureEventMonth, kFixtureEventDay}, unarced, 0);
    core::BodyRecord by_moment[core::kBodySlots]{};
    ephem::calc_angles(unarced, by_moment);
    EXPECT_GT(std::fabs(by_moment[core::kAscendant].longitude - longitude(1, core::kAscendant)),
              1e-3);
    expect_fortune_of(1);
}

TEST_F(DriverTest, ComparativeSlotsAreNatalChartsOfTheirOwn) {
    load_comparative_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    // Neither comparative chart derives from the other, so slot 1 stays untouched until it is
    // requested.
    expect_flags(1, 0, 0, 0);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    core::ChartMoment b{};
    ephem::make_natal_moment(core::record.chart_input[1], b, 0);
    expect_same_moment(core::record.chart_moment[1], b);
    EXPECT_NE(copy_of(core::record.house_cusps[1][0]), copy_of(core::record.house_cusps[0][0]));
    expect_fortune_of(1);
}

TEST_F(DriverTest, SiderealZodiacShiftsEveryPointAndCuspByTheOffset) {
    load_natal_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    const core::CoreRecord tropical = core::record;
    core::record.zodiac = 1;
    // Clearing the moment flag alone is enough: the later flags still read 1, yet the bodies and
    // cusps must be recalculated for the shifts below to appear.
    core::record.moment_done[0] = 0;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    const double offset = core::record.chart_moment[0].sidereal_offset;
    EXPECT_NEAR(ephem::rad_to_deg(offset), 335.453909, 1e-6);
    for (int i = 0; i < core::kDesignBodies; ++i) {
        const double shift = longitude(0, core::BodyIndex(i)) - tropical.bodies[0][i].longitude;
        // The remainder removes whole turns. With an offset of 335.45°, a body at 100° moves to
        // 75.45°, a shift of -24.55°; less the offset that is -360°, which folds to 0.
        EXPECT_NEAR(std::remainder(shift - offset, 2 * ephem::kPi), 0.0, 1e-9) << "body " << i;
        EXPECT_EQ(copy_of(core::record.bodies[0][i].travel), copy_of(tropical.bodies[0][i].travel));
    }
    for (int j = 0; j < core::kCuspCount; ++j) {
        const double shift = core::record.house_cusps[0][j] - tropical.house_cusps[0][j];
        EXPECT_NEAR(std::remainder(shift - offset, 2 * ephem::kPi), 0.0, 1e-9) << "cusp " << j + 1;
    }
}

TEST_F(DriverTest, RefusedCharts) {
    load_natal_fixture();
    core::record.chart_type = 7;
    // The unknown chart type is refused at the houses stage as well as for the whole chart, and in
    // both cases before any flag is set.
    EXPECT_EQ(ephem::calc_houses(0), 0);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcChartType);
    EXPECT_EQ(ephem::calc_chart(0), 0);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcChartType);
    expect_flags(0, 0, 0, 0);

    load_natal_fixture();
    // An invalid slot has its own status, kCalcUnfinished, distinct from the one for a bad chart
    // type.
    core::record.slot_valid[0] = 0;
    EXPECT_EQ(ephem::calc_chart(0), 0);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcUnfinished);
    expect_flags(0, 0, 0, 0);
    EXPECT_EQ(ephem::running_calc(), nullptr);
}

TEST_F(DriverTest, UnknownHouseSystemKeepsTheCuspsButMarksThemDone) {
    load_natal_fixture();
    // The count is one past the last valid system. The 1.25 planted in the fourth cusp shows that
    // no cusp is overwritten, while the angles are still computed and the stage counts as done.
    core::record.house_system = core::kHouseSystemCount;
    core::record.house_cusps[0][3] = 1.25;
    ASSERT_EQ(ephem::calc_houses(0), 1);
    expect_flags(0, 1, 1, 0);
    EXPECT_EQ(copy_of(core::record.house_cusps[0][3]), 1.25);
    EXPECT_NE(longitude(0, core::kAscendant), 0.0);
}

TEST_F(DriverTest, InterruptDuringAspectsAbandonsOnlyThatStage) {
    load_natal_fixture();
    // The chart is finished first, so that the queued key can only reach the aspect stage. The
    // message line keeps the chart's "Complete." after the interrupt.
    ASSERT_EQ(ephem::calc_chart(0), 1);
    static ephem::AspectMatrix matrix;
    screen::headless_push_interrupt();
    EXPECT_EQ(ephem::calc_aspect_matrix(core::record.bodies[0], core::record.bodies[0], matrix), 0);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcInterrupted);
    EXPECT_EQ(ephem::running_calc(), nullptr);
    EXPECT_EQ(trimmed_message_line(), "Complete.");

    // The interrupt used up its key, so the same call now runs through. A body compared with
    // itself has zero separation and matches kind 0, the first entry of the aspect table.
    EXPECT_EQ(ephem::calc_aspect_matrix(core::record.bodies[0], core::record.bodies[0], matrix), 1);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcOk);
    EXPECT_EQ(matrix.cells[ephem::kMatrixSide * 16 + 16].kind, 0);
}

TEST_F(DriverTest, InterruptDuringHousesEndsTheChartAndIsRedoneLater) {
    load_natal_fixture();
    screen::headless_push_interrupt();
    EXPECT_EQ(ephem::calc_chart(0), 0);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcInterrupted);
    EXPECT_EQ(ephem::running_calc(), nullptr);
    // The moment was finished before the interrupt and stays cached; only the houses and what
    // follows are left for the next call.
    expect_flags(0, 1, 0, 0);
    EXPECT_EQ(ephem::calc_chart(0), 1);
    expect_flags(0, 1, 1, 1);
}

TEST_F(DriverTest, InterruptKeyOutsideProtectedStagesStaysQueued) {
    load_natal_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ephem::AspectCell row[core::kBodySlots]{};
    screen::headless_push_interrupt();
    // Unlike calc_aspect_matrix, the single-body version does not take the interrupt key, so the
    // key is still in the queue afterwards.
    EXPECT_EQ(ephem::calc_aspects_of_body(core::record.bodies[0][core::kSun],
                                          core::record.bodies[0], row),
              1);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcOk);
    EXPECT_EQ(row[core::kSun].kind, 0);
    EXPECT_EQ(screen::headless_keys_left(), 1u);
}

TEST_F(DriverTest, PolarLatitudeIsLoggedOncePerRunAndCuspsStillComputed) {
    load_natal_fixture();
    // Places are in arc minutes with west positive, so this is 80° north and 14°01' east. There
    // tan 80° × tan 23.44° is about 2.46, beyond the ±1 that asin accepts, which gives the logged
    // argument.
    core::record.chart_input[0].latitude = 80 * 60;
    core::record.chart_input[0].longitude = -(14 * 60 + 1);  // sidereal time near 90°
    ASSERT_EQ(ephem::calc_houses(0), 1);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcOk);
    const std::string log = file_text(ephem::kErrorLogName);
    // Calling rfind with position 0 tests for a prefix: the log must open with the run header,
    // directly followed by the error.
    EXPECT_EQ(log.rfind("\r\n<---NEW RUN--->\r\nFunction asin DOMAIN ERROR - Args are 2.45", 0), 0u)
        << log;
    for (int j = 0; j < core::kCuspCount; ++j)
        EXPECT_TRUE(std::isfinite(core::record.house_cusps[0][j]));

    core::record.moment_done[0] = 0;
    ASSERT_EQ(ephem::calc_houses(0), 1);
    const std::string twice = file_text(ephem::kErrorLogName);
    // The second calculation appends the same errors without the 17-character header, so a
    // 200-character log would grow to 383. The search from position 5 starts inside the first
    // header and would find only a second one.
    EXPECT_EQ(twice.size(), log.size() * 2 - std::string("\r\n<---NEW RUN--->").size());
    EXPECT_EQ(twice.find("<---NEW RUN--->", 5), std::string::npos);
    EXPECT_EQ(screen::headless_beeps().size(), 2u);
}

TEST_F(DriverTest, DebugDumpsOfEachStep) {
    const struct {
        int chart;
        const char* file;
        const char* label;
    } dumps[] = {
        {core::kNatal, "NATEV.COR", "After natal event calcs"},
        {core::kNatal, "CUSP.COR", "After house calcs"},
        {core::kNatal, "FACT.COR", "After planet calcs"},
        {core::kNatal, "POTATO.COR", "DAZ_IVIDIZ CORE DUMP"},
        {core::kTransit, "TRNEV.COR", "After transit event calcs"},
        {core::kProgressed, "PRGEV.COR", "After progressed event calcs"},
    };
    for (int chart : {core::kNatal, core::kTransit, core::kProgressed}) {
        if (chart == core::kNatal)
            load_natal_fixture();
        else if (chart == core::kTransit)
            load_transit_fixture();
        else
            load_progressed_fixture(0);
        core::record.debug_dumps = 1;
        ASSERT_EQ(ephem::calc_chart(chart == core::kNatal ? 0 : 1), 1);
        // Each chart type is checked only for its own files. The house and planet dumps are also
        // written in the later passes, but their labels are compared only in the natal pass.
        for (const auto& d : dumps) {
            if (d.chart != chart) continue;
            const core::CoreRecord dump = dump_of(d.file);
            EXPECT_STREQ(dump.dump_label, d.label) << d.file;
        }
    }
    // Later passes overwrite this file, so it now holds the progressed run, where slot 1 was
    // calculated. The dump is taken after the planets' flag is set, hence the 1.
    const core::CoreRecord facts = dump_of("FACT.COR");
    EXPECT_EQ(facts.analysis_done[1], 1);

    // The old dumps are removed first, so any file found afterwards must come from the run without
    // debug_dumps.
    for (const auto& d : dumps) std::filesystem::remove(d.file);
    load_natal_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    for (const auto& d : dumps) EXPECT_FALSE(std::filesystem::exists(d.file)) << d.file;
}

TEST_F(DriverTest, CraftedRecordStaysInBounds) {
    load_transit_fixture();
    // These counts and the slot number lie outside their ranges, and a harmonic of 0 could end up
    // as a divisor. The calculations must still succeed on them.
    core::record.body_count = 300;
    core::record.current_slot = 7;
    core::record.aspect_count = -5;
    core::record.dignity_count = 17;
    core::record.aspect_kinds[0].harmonic = 0;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    static ephem::AspectMatrix matrix;
    EXPECT_EQ(ephem::calc_aspect_matrix(core::record.bodies[0], core::record.bodies[1], matrix), 1);
    // A negative aspect count leaves no kinds to try, so the cell holds -1, meaning no aspect.
    EXPECT_EQ(matrix.cells[ephem::kMatrixSide * 16 + 16].kind, -1);

    core::record.aspect_count = 8;
    EXPECT_EQ(ephem::calc_aspect_matrix(core::record.bodies[0], core::record.bodies[0], matrix), 1);
    // Zero separation would normally match kind 0. With that kind's harmonic at 0 it is passed
    // over, and a later kind must match; the next check rules out -1.
    EXPECT_NE(matrix.cells[0].kind, 0) << "the zero-harmonic kind never matches";
    EXPECT_GE(matrix.cells[0].kind, 1);
}

TEST_F(DriverTest, DamagedCachedMomentEndsWithACalculationError) {
    load_natal_fixture();
    // The houses are done first so that the moment is flagged as finished. calc_chart then reuses
    // it with the NaN in place instead of rebuilding it, and the failure comes in the planet
    // stage, leaving the first two flags set.
    ASSERT_EQ(ephem::calc_houses(0), 1);
    core::record.chart_moment[0].centuries = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ephem::calc_chart(0), 0);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcError);
    EXPECT_EQ(ephem::running_calc(), nullptr);
    expect_flags(0, 1, 1, 0);
    EXPECT_NE(file_text(ephem::kErrorLogName).find("KEPLER"), std::string::npos);
}

}  // namespace
