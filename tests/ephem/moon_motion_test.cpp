#include <gtest/gtest.h>

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/moments.h"
#include "ephem/moon.h"
#include "ephem/precise_ephemeris.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

using MoonMotion = EngineTest;

// The moving bodies take the Moon too, with its travel, which the chart
// itself does not keep.
TEST_F(MoonMotion, TheMoversGiveTheMoonWithItsTravel) {
    load_natal_fixture();
    core::record.ephemeris = core::kPreciseEphemeris;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    const core::ChartMoment& moment = core::record.chart_moment[0];
    const int16_t moon = core::kMoon;
    core::BodyRecord out[core::kBodyLimit]{};
    ephem::precise_movers(ephem::centuries_of(moment.day_number, moment.gmt_hours),
                          core::record.zodiac, &moon, 1, out);
    EXPECT_NEAR(out[moon].longitude, core::record.bodies[0][moon].longitude, 1e-9);
    EXPECT_EQ(copy_of(core::record.bodies[0][moon].travel), 0.0);
    EXPECT_GT(ephem::rad_to_deg(out[moon].travel), 11.0);
    EXPECT_LT(ephem::rad_to_deg(out[moon].travel), 15.5);
}

// The built-in series' derivative, which a batch gives for the Moon's speed,
// against the library's motion over the years the built-in theory covers.
TEST_F(MoonMotion, BuiltinWithinFourHundredthsOfADegreeADayOfTheLibraryFrom1600To2099) {
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe/"));
    double worst = 0.0;
    // Every 1.37 days of the five centuries, through every phase and
    // anomaly of the Moon.
    for (double day = 2305447.5; day < 2488069.5; day += 1.37) {
        core::ChartMoment moment{};
        moment.centuries = (day - 2415020.0) / ephem::kDaysPerCentury;
        moment.lunar_node = ephem::mean_lunar_node(moment.centuries);
        const double motion = ephem::rad_to_deg(ephem::builtin_moon_motion(moment));
        double x[6];
        char error[AS_MAXCH];
        ASSERT_GE(swe_calc_ut(day, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED, x, error), 0) << error;
        worst = std::max(worst, std::fabs(motion - x[3]));
    }
    EXPECT_LE(worst, 0.04);
    RecordProperty("worst_degrees_a_day", std::to_string(worst));
}

}  // namespace
