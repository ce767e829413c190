// The true lunar node (NODE=TRUE) against the library and swetest: the
// built-in mean node plus its main periodic terms within 4.2 arc-minutes of
// the library's true node over 1600-2099; the precise one within an
// arc-second of swetest's, in both zodiacs.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/chart_settings.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/lunar_points.h"
#include "ephem/moments.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/ephem/swetest_peer.h"
#include "tests/support/case_names.h"

namespace {

double arc_difference(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

TEST(TrueNode, BuiltinWithinFourPointTwoArcMinutesOfTheLibraryFrom1600To2099) {
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe/"));
    double worst = 0.0;
    // Every 1.37 days of the five centuries: the periodic terms' spikes
    // are some days wide.
    for (double day = 2305447.5; day < 2488069.5; day += 1.37) {
        const double centuries = (day - 2415020.0) / 36525.0;
        const double node =
            ephem::rad_to_deg(ephem::true_lunar_node(centuries, ephem::mean_lunar_node(centuries)));
        double x[6];
        char error[AS_MAXCH];
        ASSERT_GE(swe_calc_ut(day, SE_TRUE_NODE, SEFLG_SWIEPH, x, error), 0) << error;
        worst = std::max(worst, arc_difference(node, x[0]));
    }
    EXPECT_LE(worst * 60.0, 4.2);
    RecordProperty("worst_arc_minutes", std::to_string(worst * 60.0));
}

const SwetestMoment kNodeCases[] = {
    {"Builtin1655Tropical", 1655, 3, 3, 4, 0, core::kBuiltinEphemeris},
    {"Builtin1912Sidereal", 1912, 8, 30, 21, 1, core::kBuiltinEphemeris},
    {"Builtin2044Tropical", 2044, 11, 2, 13, 0, core::kBuiltinEphemeris},
    {"Precise1655Tropical", 1655, 3, 3, 4, 0, core::kPreciseEphemeris},
    {"Precise1912Sidereal", 1912, 8, 30, 21, 1, core::kPreciseEphemeris},
    {"Precise2044Tropical", 2044, 11, 2, 13, 0, core::kPreciseEphemeris},
};

// swetest's true node (-pt) for the moment.
double swetest_true_node(const SwetestMoment& c) {
    const std::vector<double> longitudes = swetest_longitudes_at(c, "t");
    return longitudes.empty() ? NAN : longitudes[0];
}

class TrueNodeChartTest : public EngineTest, public ::testing::WithParamInterface<SwetestMoment> {};

TEST_P(TrueNodeChartTest, HeadAndTailStandOnTheTrueNode) {
    const SwetestMoment& c = GetParam();
    load_greenwich_chart(c.year, c.month, c.day, c.hour, 2000);
    core::record.zodiac = c.zodiac;
    core::record.ephemeris = c.ephemeris;
    core::record.node_kind = core::kTrueNode;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    const double expected = swetest_true_node(c);
    ASSERT_FALSE(std::isnan(expected));
    const double head = ephem::rad_to_deg(core::record.bodies[0][core::kNorthNode].longitude);
    const double tail = ephem::rad_to_deg(core::record.bodies[0][core::kSouthNode].longitude);
    const double bound = c.ephemeris == core::kPreciseEphemeris ? 1.0 / 3600.0 : 4.2 / 60.0;
    EXPECT_LE(arc_difference(head, expected), bound) << head << " against " << expected;
    EXPECT_LE(arc_difference(tail, expected + 180.0), bound);
    // The mean node stays where it was: NODE=MEAN is the record's default.
    core::record.node_kind = 0;
    core::record.moment_done[0] = 0;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    EXPECT_GT(arc_difference(ephem::rad_to_deg(core::record.bodies[0][core::kNorthNode].longitude),
                             expected),
              bound);
}

INSTANTIATE_TEST_SUITE_P(Moments, TrueNodeChartTest, ::testing::ValuesIn(kNodeCases),
                         CaseNameField());

}  // namespace
