// The engine's entry on values: what it calculates is what the stage driver
// keeps in the record, it touches neither the record nor the error log, and
// a result is carried on from where it stands.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/core_record.h"
#include "ephem/chart_engine.h"
#include "ephem/driver.h"
#include "ephem/error_log.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

class ChartEngineTest : public EngineTest {};

// The loader is a plain function pointer, which is why the lambdas in the table capture nothing
// and work on the global record.
struct FixtureCase {
    const char* name;
    void (*load)();
};

const FixtureCase kFixtures[] = {
    {"natal", load_natal_fixture},
    {"transit", load_transit_fixture},
    {"solar_arc", [] { load_progressed_fixture(1); }},
    {"sidereal_precise_progression",
     [] {
         load_progressed_fixture(0);
         // Set after the loader has run, so that these choices stand on top of the fixture.
         core::record.zodiac = 1;
         core::record.ephemeris = core::kPreciseEphemeris;
     }},
};

// Compares bytes, not values within a tolerance: both routes must give bit-for-bit the same
// moment, cusps and bodies.
bool same_chart(const ephem::CalculatedChart& chart, int16_t slot) {
    return std::memcmp(&chart.moment, &core::record.chart_moment[slot], sizeof chart.moment) == 0 &&
           std::memcmp(chart.cusps, core::record.house_cusps[slot], sizeof chart.cusps) == 0 &&
           std::memcmp(chart.bodies, core::record.bodies[slot], sizeof chart.bodies) == 0 &&
           chart.undefined_houses == core::record.undefined_houses[slot];
}

TEST_F(ChartEngineTest, ValuesGiveTheChartsTheDriverKeepsInTheRecord) {
    for (const FixtureCase& c : kFixtures) {
        c.load();
        const bool event = core::is_event_chart(core::record.chart_type);
        const core::CoreRecord before = core::record;
        ephem::ChartResult result;
        // The second goal is asked for only with an event chart, the case in which a derived chart
        // is compared below.
        const ephem::ChartGoal goal{true, event, true};
        ASSERT_EQ(ephem::calculate_chart(ephem::chart_spec_of_record(0), goal, result), 1)
            << c.name;
        EXPECT_EQ(result.status, ephem::kCalcOk);
        EXPECT_TRUE(result.aspects_done);
        // Has to come before calc_chart, which writes its results into the record.
        EXPECT_EQ(std::memcmp(&before, &core::record, sizeof before), 0)
            << c.name << ": the engine left the record alone";

        ASSERT_EQ(ephem::calc_chart(0), 1) << c.name;
        EXPECT_TRUE(same_chart(result.natal, 0)) << c.name;
        if (event) {
            ASSERT_EQ(ephem::calc_chart(1), 1) << c.name;
            EXPECT_TRUE(same_chart(result.derived, 1)) << c.name;
        }
        static ephem::AspectMatrix matrix;
        // An event chart sets the natal bodies against those of slot 1; any other chart is set
        // against itself.
        ASSERT_EQ(ephem::calc_aspect_matrix(core::record.bodies[0],
                                            core::record.bodies[event ? 1 : 0], matrix),
                  1);
        EXPECT_EQ(std::memcmp(&matrix, &result.aspects, sizeof matrix), 0) << c.name;
    }
}

TEST_F(ChartEngineTest, LogEntriesComeBackInTheResultAndNoFileIsWritten) {
    load_natal_fixture();
    set_polar_chart(4179);
    ephem::ChartResult result;
    // An empty goal still calculates the natal houses, and that is enough to raise the log entry.
    ASSERT_EQ(ephem::calculate_chart(ephem::chart_spec_of_record(0), {}, result), 1);
    ASSERT_FALSE(result.log.empty());
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix.
    EXPECT_EQ(result.log[0].rfind("Function asin DOMAIN ERROR - Args are ", 0), 0u)
        << result.log[0];
    EXPECT_EQ(result.natal.undefined_houses & core::kUndefinedKoch, core::kUndefinedKoch);
    EXPECT_FALSE(std::filesystem::exists(ephem::kErrorLogName));
}

// A part already done is not done again; one redone clears what follows it.
TEST_F(ChartEngineTest, AResultIsCarriedOnFromWhereItStands) {
    load_transit_fixture();
    // Static so that the hook can count without capturing anything. It is reset by a separate
    // statement because a static keeps its value if the test runs again in the same process.
    static int lines_begun;
    lines_begun = 0;
    ephem::CalcHooks hooks;
    hooks.progress.begin = [](int, const char*) { ++lines_begun; };
    const ephem::ChartSpec made_of = ephem::chart_spec_of_record(0);
    ephem::ChartResult result;
    ASSERT_EQ(ephem::calculate_chart(made_of, {false, false, false}, result, hooks), 1);
    EXPECT_EQ(lines_begun, 1) << "the natal houses; the derived chart takes their cusps";
    EXPECT_TRUE(result.derived.positions_done);
    EXPECT_FALSE(result.natal.analysis_done);

    ASSERT_EQ(ephem::calculate_chart(made_of, {true, true, false}, result, hooks), 1);
    // Raising the goal adds two lines to the one already begun; the houses are not begun again.
    // The identical call that follows adds none.
    EXPECT_EQ(lines_begun, 3);
    ASSERT_EQ(ephem::calculate_chart(made_of, {true, true, false}, result, hooks), 1);
    EXPECT_EQ(lines_begun, 3);

    // Clearing this flag makes the derived chart stale from its moment on. The next call redoes
    // its positions and drops its old analysis, which the goal does not ask for, while the natal
    // analysis is kept.
    result.derived.moment_done = false;
    ASSERT_EQ(ephem::calculate_chart(made_of, {false, false, false}, result, hooks), 1);
    EXPECT_TRUE(result.natal.analysis_done);
    EXPECT_TRUE(result.derived.positions_done);
    EXPECT_FALSE(result.derived.analysis_done);
}

TEST_F(ChartEngineTest, UnknownChartTypeIsRefused) {
    ephem::ChartSpec made_of;
    // A type the engine does not know must be turned down before any work: the call answers 0, the
    // status names the reason and the natal moment stays undone.
    made_of.chart_type = 7;
    ephem::ChartResult result;
    EXPECT_EQ(ephem::calculate_chart(made_of, {}, result), 0);
    EXPECT_EQ(result.status, ephem::kCalcChartType);
    EXPECT_FALSE(result.natal.moment_done);
}

}  // namespace
