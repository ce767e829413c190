#include <gtest/gtest.h>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/moments.h"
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

}  // namespace
