#include <gtest/gtest.h>

#include <cmath>

#include "ephem/angles.h"
#include "ephem/moments.h"
#include "ephem/moon.h"
#include "ephem/planets.h"
#include "ephem/stage_abort.h"
#include "tests/ephem/engine_fixture.h"

namespace {

// 2000 January 1, 12:00 Greenwich: T = 1.0.
ChartMoment epoch_2000(double sidereal_offset) {
    ChartMoment m{};
    m.centuries = 1.0;
    m.lunar_node = mean_lunar_node(1.0);
    m.obliquity = obliquity_of(1.0);
    m.sidereal_offset = sidereal_offset;
    return m;
}

struct BodyCase {
    BodyIndex body;
    double longitude;  // degrees
};

constexpr BodyCase kEpoch2000[] = {
    {kSun, 280.3815},    {kMercury, 271.9071}, {kVenus, 241.5805},     {kMars, 327.9767},
    {kJupiter, 25.2572}, {kSaturn, 40.3888},   {kUranus, 314.8182},    {kNeptune, 303.2063},
    {kPluto, 251.4850},  {kMoon, 223.3213},    {kNorthNode, 125.0435}, {kSouthNode, 305.0435},
};

class PlanetsTest : public EngineTest {
  protected:
    BodyRecord bodies[kBodySlots]{};
    void calculate(const ChartMoment& m) {
        calc_planets(m, bodies);
        calc_moon_and_nodes(m, bodies);
    }
};

TEST_F(PlanetsTest, Epoch2000ToFourDecimals) {
    calculate(epoch_2000(0.0));
    for (const BodyCase& c : kEpoch2000)
        EXPECT_NEAR(rad_to_deg(bodies[c.body].longitude), c.longitude, 0.00005) << c.body;
    EXPECT_NEAR(rad_to_deg(bodies[kSun].travel), 1.0192, 0.00005);
    EXPECT_NEAR(rad_to_deg(bodies[kSaturn].travel), -0.0199, 0.00005);
    EXPECT_NEAR(rad_to_deg(bodies[kPluto].latitude), 10.8508, 0.00005);
    EXPECT_NEAR(rad_to_deg(bodies[kMoon].latitude), 5.1739, 0.00005);
    EXPECT_EQ(copy_of(bodies[kMoon].travel), 0.0);
    EXPECT_EQ(copy_of(bodies[kNorthNode].latitude), 0.0);
    // The zero substitutes of rect_to_polar leave the Sun a trace of latitude.
    EXPECT_NE(copy_of(bodies[kSun].latitude), 0.0);
    EXPECT_LT(std::fabs(bodies[kSun].latitude), 1e-7);
    EXPECT_EQ(core.calc_word_1, 8);
    EXPECT_EQ(core.calc_word_2, 3);
}

TEST_F(PlanetsTest, SiderealOffsetShiftsEveryLongitudeAlike) {
    BodyRecord tropical[kBodySlots]{};
    calc_planets(epoch_2000(0.0), tropical);
    calc_moon_and_nodes(epoch_2000(0.0), tropical);
    const double offset = sidereal_offset_of(1.0, mean_lunar_node(1.0));
    calculate(epoch_2000(offset));
    for (const BodyCase& c : kEpoch2000) {
        const double shift =
            normalize_radians(bodies[c.body].longitude - tropical[c.body].longitude);
        EXPECT_NEAR(std::remainder(shift - offset, 2.0 * kPi), 0.0, 1e-9) << c.body;
        EXPECT_DOUBLE_EQ(copy_of(bodies[c.body].travel), copy_of(tropical[c.body].travel));
    }
}

// The pass limit of Kepler's equation is for damaged moments only: every
// date of a valid chart, and its progressions and transits, converges.
TEST_F(PlanetsTest, KeplerConvergesForEveryDateTheInputAccepts) {
    // Years 1600 to 2099, with a margin for events after the last birth year.
    int failures = 0;
    double first_failure = 0.0;
    for (double t = -3.01; t <= 2.2; t += 0.0005) {
        for (int16_t i = 0; i < 9; ++i) {
            try {
                orbit_state(i, t, t * t);
            } catch (const StageAbort&) {
                if (failures++ == 0) first_failure = t;
            }
        }
    }
    EXPECT_EQ(failures, 0) << "first at T = " << first_failure;
    EXPECT_FALSE(std::filesystem::exists(kErrorLogName));
}

// Geocentric longitude in degrees of an outer planet whose corrections are
// applied with components 0 and 1 exchanged.
double longitude_with_swapped_corrections(int16_t index) {
    const double t = 1.0, t2 = 1.0;
    const OrbitState earth = orbit_state(0, t, t2);
    OrbitState s = orbit_state(index, t, t2);
    const double to_y = correction_value(index, 0, t, t2);
    const double to_x = correction_value(index, 1, t, t2);
    s.x += to_y - to_x;
    s.y += to_x - to_y;
    const OrbitState geocentric = {s.vx - earth.vx, s.vy - earth.vy, s.vz - earth.vz,
                                   s.x - earth.x,   s.y - earth.y,   s.z - earth.z};
    BodyRecord body{};
    body_from_state(geocentric, false, 0.0, body);
    return rad_to_deg(body.longitude);
}

TEST(OuterPerturbations, ComponentZeroCorrectsY) {
    EXPECT_NEAR(longitude_with_swapped_corrections(kJupiter), 25.3160, 0.00005);
    EXPECT_NEAR(longitude_with_swapped_corrections(kSaturn), 40.1699, 0.00005);
}

TEST(OuterPerturbations, OnlyJupiterToPlutoAreCorrected) {
    for (int16_t index : {0, 1, 2, 3, 9, -1}) {
        double x = 1.0, y = 2.0, z = 3.0;
        outer_perturbations(index, 1.0, 1.0, x, y, z);
        EXPECT_EQ(x, 1.0);
        EXPECT_EQ(y, 2.0);
        EXPECT_EQ(z, 3.0);
    }
    // Jupiter has no third component.
    EXPECT_EQ(correction_value(kJupiter, 2, 1.0, 1.0), 0.0);
    EXPECT_NE(correction_value(kPluto, 2, 1.0, 1.0), 0.0);
}

}  // namespace
