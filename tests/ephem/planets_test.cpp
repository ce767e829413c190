#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ephem/angles.h"
#include "ephem/error_log.h"
#include "ephem/moments.h"
#include "ephem/moon.h"
#include "ephem/planet_tables.h"
#include "ephem/planets.h"
#include "ephem/running_calc.h"
#include "tests/ephem/engine_fixture.h"

namespace {

// 2000 January 1, 12:00 Greenwich: T = 1.0.
core::ChartMoment epoch_2000(double sidereal_offset) {
    core::ChartMoment m{};
    m.centuries = 1.0;
    m.lunar_node = ephem::mean_lunar_node(1.0);
    m.obliquity = ephem::obliquity_of(1.0);
    m.sidereal_offset = sidereal_offset;
    return m;
}

struct BodyCase {
    core::BodyIndex body;
    double longitude;  // degrees
};

constexpr BodyCase kEpoch2000[] = {
    {core::kSun, 280.3815},    {core::kMercury, 271.9071},   {core::kVenus, 241.5805},
    {core::kMars, 327.9767},   {core::kJupiter, 25.2572},    {core::kSaturn, 40.3888},
    {core::kUranus, 314.8182}, {core::kNeptune, 303.2063},   {core::kPluto, 251.4850},
    {core::kMoon, 223.3213},   {core::kNorthNode, 125.0435}, {core::kSouthNode, 305.0435},
};

class PlanetsTest : public EngineTest {
  protected:
    core::BodyRecord bodies[core::kBodySlots]{};
    void calculate(const core::ChartMoment& m) {
        ephem::calc_planets(m, bodies);
        ephem::calc_moon_and_nodes(m, bodies);
    }
};

TEST_F(PlanetsTest, Epoch2000ToFourDecimals) {
    calculate(epoch_2000(0.0));
    for (const BodyCase& c : kEpoch2000)
        EXPECT_NEAR(ephem::rad_to_deg(bodies[c.body].longitude), c.longitude, 0.00005) << c.body;
    EXPECT_NEAR(ephem::rad_to_deg(bodies[core::kSun].travel), 1.0192, 0.00005);
    EXPECT_NEAR(ephem::rad_to_deg(bodies[core::kSaturn].travel), -0.0199, 0.00005);
    EXPECT_NEAR(ephem::rad_to_deg(bodies[core::kPluto].latitude), 10.8508, 0.00005);
    EXPECT_NEAR(ephem::rad_to_deg(bodies[core::kMoon].latitude), 5.1739, 0.00005);
    EXPECT_EQ(copy_of(bodies[core::kMoon].travel), 0.0);
    EXPECT_EQ(copy_of(bodies[core::kNorthNode].latitude), 0.0);
    // The zero substitutes of rect_to_polar leave the Sun a trace of latitude.
    EXPECT_NE(copy_of(bodies[core::kSun].latitude), 0.0);
    EXPECT_LT(std::fabs(bodies[core::kSun].latitude), 1e-7);
}

TEST_F(PlanetsTest, SiderealOffsetShiftsEveryLongitudeAlike) {
    core::BodyRecord tropical[core::kBodySlots]{};
    ephem::calc_planets(epoch_2000(0.0), tropical);
    ephem::calc_moon_and_nodes(epoch_2000(0.0), tropical);
    const double offset = ephem::sidereal_offset_of(1.0, ephem::mean_lunar_node(1.0));
    calculate(epoch_2000(offset));
    for (const BodyCase& c : kEpoch2000) {
        const double shift =
            ephem::normalize_radians(bodies[c.body].longitude - tropical[c.body].longitude);
        EXPECT_NEAR(std::remainder(shift - offset, 2.0 * ephem::kPi), 0.0, 1e-9) << c.body;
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
                ephem::orbit_state(i, t, t * t);
            } catch (const ephem::StageAbort&) {
                if (failures++ == 0) first_failure = t;
            }
        }
    }
    EXPECT_EQ(failures, 0) << "first at T = " << first_failure;
    EXPECT_FALSE(std::filesystem::exists(ephem::kErrorLogName));
}

// What one way of working the planets leaves: the bodies, whether Kepler's
// equation gave up, and the error log.
struct PlanetsRun {
    core::BodyRecord bodies[core::kBodySlots];
    bool aborted;
    std::string log;
};

template <typename Work>
PlanetsRun run_planets(Work work) {
    std::filesystem::remove(ephem::kErrorLogName);
    ephem::new_run = 1;
    ephem::math_error_record().last_second_argument = 0.0;
    PlanetsRun run{};
    try {
        work(run.bodies);
    } catch (const ephem::StageAbort&) {
        run.aborted = true;
    }
    std::ifstream in(ephem::kErrorLogName, std::ios::binary);
    run.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// The position of a planet from the Earth, both worked from their orbits.
ephem::OrbitState geocentric(const ephem::OrbitState& earth, const ephem::OrbitState& s) {
    return {s.vx - earth.vx, s.vy - earth.vy, s.vz - earth.vz,
            s.x - earth.x,   s.y - earth.y,   s.z - earth.z};
}

// The Sun to Pluto with every orbit worked on its own.
void each_orbit_alone(double t, double sidereal_offset, core::BodyRecord* bodies) {
    const double t2 = t * t;
    const ephem::OrbitState earth = ephem::orbit_state(0, t, t2);
    ephem::body_from_state(earth, true, sidereal_offset, bodies[0]);
    for (int16_t i = 1; i <= core::kPluto; ++i)
        ephem::body_from_state(geocentric(earth, ephem::orbit_state(i, t, t2)), false,
                               sidereal_offset, bodies[i]);
}

// A chart solves Kepler's equation for all orbits side by side; each body,
// each error report in its order and each abandoned equation must be as when
// every orbit is worked on its own, also for moments so far off that an
// eccentricity nears one and Newton's steps fly far beyond any turn.
TEST_F(PlanetsTest, ChartPlanetsAreThoseOfEachOrbitOnItsOwn) {
    std::vector<double> moments;
    for (double t = -40.0; t <= 40.0; t += 0.37) moments.push_back(t);
    for (const ephem::OrbitalElements& el : ephem::kOrbitalElements) {
        if (el.eccentricity[1] == 0.0) continue;
        for (double e : {-0.01, 0.9, 1.0 - 1e-9, 1.0 - 1e-15, 1.0, 1.2})
            moments.push_back((e - el.eccentricity[0]) / el.eccentricity[1]);
    }
    // Eccentricities a little below one, where from these mean anomalies
    // the steps pass 2^53 and the library reports a total loss: of Venus and
    // Mars alone, and of Mercury and Jupiter where the Earth's equation has
    // already been given up (so they must not be reached at all).
    for (double t : {-19863.599978092701, 10074.333312410405, 39719.298941419656,
                     -47580.983114386057, -47580.981432214961})
        moments.push_back(t);
    int with_reports = 0, abandoned = 0;
    for (double t : moments) {
        core::ChartMoment m{};
        m.centuries = t;
        m.sidereal_offset = 0.25;
        const PlanetsRun chart =
            run_planets([&](core::BodyRecord* out) { ephem::calc_planets(m, out); });
        const PlanetsRun alone =
            run_planets([&](core::BodyRecord* out) { each_orbit_alone(t, 0.25, out); });
        ASSERT_EQ(chart.aborted, alone.aborted) << t;
        ASSERT_EQ(chart.log, alone.log) << t;
        ASSERT_EQ(std::memcmp(chart.bodies, alone.bodies, sizeof chart.bodies), 0) << t;
        if (chart.log.find("LOSS OF PRECISION") != std::string::npos) ++with_reports;
        if (chart.aborted) ++abandoned;
    }
    EXPECT_GT(with_reports, 0) << "no moment took Newton's steps beyond the library's range";
    EXPECT_GT(abandoned, 0);
}

// Geocentric longitude in degrees of an outer planet whose corrections are
// applied with components 0 and 1 exchanged.
double longitude_with_swapped_corrections(int16_t index) {
    const double t = 1.0, t2 = 1.0;
    const ephem::OrbitState earth = ephem::orbit_state(0, t, t2);
    ephem::OrbitState s = ephem::orbit_state(index, t, t2);
    const double to_y = ephem::correction_value(index, 0, t, t2);
    const double to_x = ephem::correction_value(index, 1, t, t2);
    s.x += to_y - to_x;
    s.y += to_x - to_y;
    core::BodyRecord body{};
    ephem::body_from_state(geocentric(earth, s), false, 0.0, body);
    return ephem::rad_to_deg(body.longitude);
}

TEST(OuterPerturbations, ComponentZeroCorrectsY) {
    EXPECT_NEAR(longitude_with_swapped_corrections(core::kJupiter), 25.3160, 0.00005);
    EXPECT_NEAR(longitude_with_swapped_corrections(core::kSaturn), 40.1699, 0.00005);
}

TEST(OuterPerturbations, OnlyJupiterToPlutoAreCorrected) {
    for (int16_t index : {0, 1, 2, 3, 9, -1}) {
        double x = 1.0, y = 2.0, z = 3.0;
        ephem::outer_perturbations(index, 1.0, 1.0, x, y, z);
        EXPECT_EQ(x, 1.0);
        EXPECT_EQ(y, 2.0);
        EXPECT_EQ(z, 3.0);
    }
    // Jupiter has no third component.
    EXPECT_EQ(ephem::correction_value(core::kJupiter, 2, 1.0, 1.0), 0.0);
    EXPECT_NE(ephem::correction_value(core::kPluto, 2, 1.0, 1.0), 0.0);
}

}  // namespace
