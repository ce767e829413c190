// Davison places and composite midpoints, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "ephem/angles.h"
#include "ephem/chart_midpoints.h"
#include "ephem/extra_points.h"
#include "ephem/houses.h"
#include "ephem/moments.h"
#include "ephem/precise_ephemeris.h"

namespace {

double degrees(double radians) {
    return ephem::rad_to_deg(radians);
}
double radians(double degrees) {
    return ephem::deg_to_rad(degrees);
}

TEST(ShorterArcMidpoint, TakesTheShorterWayRoundEitherOrder) {
    const struct {
        double a, b, midpoint;
    } cases[] = {
        {100, 200, 150}, {200, 100, 150}, {350, 10, 0}, {10, 350, 0}, {300, 20, 340}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        const double found = ephem::shorter_arc_midpoint(radians(c.a), radians(c.b));
        EXPECT_NEAR(std::remainder(degrees(found) - c.midpoint, 360.0), 0.0, 1e-9)
            << c.a << " " << c.b;
        EXPECT_GE(found, 0.0);
        EXPECT_LT(found, 2.0 * ephem::kPi);
    }
}

TEST(DavisonPlace, MeanLatitudeAndLongitudeOnTheShorterArc) {
    // London 51N30 0W07 and Tokyo 35N41 139E41: (3090 + 2141) / 2 = 2615.5,
    // (7 - 8381) / 2 = -4187 (69E47).
    const ephem::PlaceMinutes london_tokyo = ephem::davison_place({3090, 7}, {2141, -8381});
    EXPECT_DOUBLE_EQ(london_tokyo.latitude, 2615.5);
    EXPECT_DOUBLE_EQ(london_tokyo.longitude, -4187.0);
    // Auckland 36S51 174E46 and Honolulu 21N18 157W51 are 27 degrees 23 apart
    // across the date line: the midpoint lies 13 degrees 41.5 east of
    // Auckland, at 188E27.5 = 171W32.5 (10292.5 minutes west).
    const ephem::PlaceMinutes across = ephem::davison_place({-2211, -10486}, {1278, 9471});
    EXPECT_DOUBLE_EQ(across.latitude, -466.5);
    EXPECT_DOUBLE_EQ(across.longitude, 10292.5);
    // The same pair in the other order, and a midpoint on the date line itself.
    EXPECT_DOUBLE_EQ(ephem::davison_place({1278, 9471}, {-2211, -10486}).longitude, 10292.5);
    EXPECT_DOUBLE_EQ(ephem::davison_place({0, 10000}, {0, -10000}).longitude, 10800.0);
}

core::BodyRecord body_at(double longitude_degrees, double latitude_degrees, double travel) {
    core::BodyRecord body{};
    body.longitude = radians(longitude_degrees);
    body.latitude = radians(latitude_degrees);
    body.travel = travel;
    return body;
}

TEST(CompositeBodies, MidpointsMeansAndTheSouthNodeOpposite) {
    core::BodyRecord a[core::kBodySlots] = {};
    core::BodyRecord b[core::kBodySlots] = {};
    a[core::kSun] = body_at(350, 0, 0.017);
    b[core::kSun] = body_at(30, 0, 0.016);
    a[core::kMoon] = body_at(120, 5, 0);
    b[core::kMoon] = body_at(100, -3, 0);
    a[core::kMars] = body_at(10, 1, -0.002);
    b[core::kMars] = body_at(200, 2, 0.01);
    a[core::kNorthNode] = body_at(355, 0, 0);
    b[core::kNorthNode] = body_at(15, 0, 0);
    a[core::kFortune] = body_at(90, 0, 0);
    b[core::kFortune] = body_at(180, 0, 0);
    a[core::kAscendant] = body_at(1, 0, 0);
    core::BodyRecord composite[core::kBodySlots] = {};
    composite[core::kAscendant] = body_at(77, 0, 0);
    ephem::composite_bodies(a, b, composite);

    EXPECT_NEAR(degrees(composite[core::kSun].longitude), 10.0, 1e-9);
    EXPECT_NEAR(composite[core::kSun].travel, 0.0165, 1e-15);
    EXPECT_NEAR(degrees(composite[core::kMoon].longitude), 110.0, 1e-9);
    EXPECT_NEAR(degrees(composite[core::kMoon].latitude), 1.0, 1e-9);
    // 10 and 200 are 170 apart going forward from 200: the midpoint is 285.
    EXPECT_NEAR(degrees(composite[core::kMars].longitude), 285.0, 1e-9);
    EXPECT_NEAR(composite[core::kMars].travel, 0.004, 1e-15);
    EXPECT_NEAR(degrees(composite[core::kNorthNode].longitude), 5.0, 1e-9);
    EXPECT_NEAR(degrees(composite[core::kSouthNode].longitude), 185.0, 1e-9);
    EXPECT_NEAR(degrees(composite[core::kFortune].longitude), 135.0, 1e-9);
    // The angles are the houses' business.
    EXPECT_NEAR(degrees(composite[core::kAscendant].longitude), 77.0, 1e-9);
}

// The extra points are midpoints too; a point left out of either chart
// is left out of the composite.
TEST(CompositeBodies, ExtraPointsMidpointsOrLeftOut) {
    core::BodyRecord a[core::kBodySlots] = {};
    core::BodyRecord b[core::kBodySlots] = {};
    a[17] = body_at(100, 2, 0.01);
    b[17] = body_at(140, 4, 0.03);
    a[18] = body_at(20, 0, 0.11);
    b[18].flags = core::kFlagLeftOut | core::kFlagOutsideYears;
    b[18].house = core::kNoHouse;
    core::BodyRecord composite[core::kBodySlots] = {};
    ephem::composite_bodies(a, b, composite);
    EXPECT_NEAR(degrees(composite[17].longitude), 120.0, 1e-9);
    EXPECT_NEAR(degrees(composite[17].latitude), 3.0, 1e-9);
    EXPECT_FALSE(ephem::left_out(composite[17]));
    EXPECT_TRUE(ephem::left_out(composite[18]));
    EXPECT_EQ(composite[18].flags, core::kFlagLeftOut | core::kFlagOutsideYears);
}

core::ChartMoment moment_of(double julian_day, double latitude_degrees, double obliquity_degrees,
                            double node_degrees) {
    core::ChartMoment moment{};
    ephem::set_julian_day(moment, julian_day);
    moment.latitude = radians(latitude_degrees);
    moment.obliquity = radians(obliquity_degrees);
    moment.lunar_node = radians(node_degrees);
    return moment;
}

TEST(CompositeMoment, PutsTheMidpointOfTheMidheavensOnTheMeridian) {
    const core::ChartMoment a = moment_of(2447000.25, 51.5, 23.44, 350);
    const core::ChartMoment b = moment_of(2448000.75, 35.7, 23.43, 20);
    const core::ChartMoment composite =
        ephem::composite_moment(a, b, radians(280.0), radians(20.0));
    EXPECT_NEAR(degrees(composite.latitude), 43.6, 1e-12);
    EXPECT_NEAR(degrees(composite.obliquity), 23.435, 1e-12);
    EXPECT_NEAR(degrees(composite.lunar_node), 5.0, 1e-9);
    EXPECT_NEAR(ephem::moment_julian_day(composite), 2447500.5, 1e-9);
    // The Midheaven of the composite's sidereal time is the midpoint, 330:
    // its right ascension is atan2(sin 330 cos e, cos 330).
    const double e = radians(23.435);
    const double expected_ramc =
        std::atan2(std::sin(radians(330)) * std::cos(e), std::cos(radians(330)));
    EXPECT_NEAR(std::remainder(composite.sidereal_time - expected_ramc, 2.0 * ephem::kPi), 0.0,
                1e-12);
    EXPECT_NEAR(degrees(ephem::midheaven_of(composite.sidereal_time, composite.obliquity, 0.0)),
                330.0, 1e-9);
}

TEST(CompositeMoment, SiderealChartsKeepTheirZodiac) {
    core::ChartMoment a = moment_of(2447000.25, 10, 23.44, 0);
    core::ChartMoment b = moment_of(2447000.75, 20, 23.44, 0);
    a.sidereal_offset = radians(335.4);
    b.sidereal_offset = radians(335.6);
    // Midheavens as the sidereal charts keep them, 100 and 120: the
    // composite's is 110 sidereal, 110 - 335.5 tropical.
    const core::ChartMoment composite = ephem::composite_moment(a, b, radians(100), radians(120));
    EXPECT_NEAR(degrees(composite.sidereal_offset), 335.5, 1e-9);
    EXPECT_NEAR(degrees(ephem::midheaven_of(composite.sidereal_time, composite.obliquity,
                                            composite.sidereal_offset)),
                110.0, 1e-9);
}

}  // namespace
