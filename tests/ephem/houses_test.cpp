/*
 * Checks the four angles and the Koch, Placidus and Equal cusps against fixed values for one
 * reference moment, then the edge cases: the equator, an unknown system and a polar latitude. Each
 * test builds a ChartMoment in radians, passes it to the calculation and turns the results back to
 * degrees to compare them. The calculation also has side effects that are tested here, a progress
 * mark on the headless screen for each cusp and, when an arcsine fails, a log entry and a beep.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/chart_settings.h"
#include "ephem/angles.h"
#include "ephem/houses.h"
#include "screen/windows.h"
#include "tests/ephem/engine_fixture.h"

namespace {

// R = 30°, e = 23.44°, phi = 50° north, no offset.
core::ChartMoment reference_moment(double latitude_degrees = 50.0) {
    // Zeroing the moment makes the sidereal offset 0, so the expected degrees are tropical; a test
    // that wants an offset sets it afterwards.
    core::ChartMoment m{};
    m.sidereal_time = ephem::deg_to_rad(30.0);
    m.obliquity = ephem::deg_to_rad(23.44);
    m.latitude = ephem::deg_to_rad(latitude_degrees);
    return m;
}

// Half a unit of the fourth decimal, the most that rounding can take from the expected values.
constexpr double kFourPlaces = 0.00005;

class HousesTest : public EngineTest {
  protected:
    // GoogleTest builds a new fixture object for each test, so both arrays start at zero every
    // time.
    core::BodyRecord bodies[core::kBodySlots]{};
    double cusps[core::kCuspCount]{};
};

TEST_F(HousesTest, FourAnglesOfTheReferenceMoment) {
    ephem::calc_angles(reference_moment(), bodies);
    const std::pair<core::BodyIndex, double> angles[] = {{core::kAscendant, 137.1260},
                                                         {core::kMidheaven, 32.1814},
                                                         {core::kVertex, 278.2103},
                                                         {core::kEastPoint, 117.9104}};
    for (const auto& [body, degrees] : angles) {
        EXPECT_NEAR(ephem::rad_to_deg(bodies[body].longitude), degrees, kFourPlaces) << body;
        EXPECT_EQ(copy_of(bodies[body].latitude), 0.0);
        EXPECT_EQ(copy_of(bodies[body].travel), 0.0);
    }
}

// Entry j is house j + 1. In Koch and Placidus the first cusp is the Ascendant, 137.1260, and the
// tenth the Midheaven, 32.1814. Equal houses step 30 degrees from the Ascendant, so their tenth
// cusp is 137.1260 + 270 - 360 = 47.1260 and not the Midheaven.
TEST_F(HousesTest, CuspsOfEachSystem) {
    const struct {
        ephem::HouseSystem system;
        double degrees[core::kCuspCount];
    } systems[] = {
        {ephem::kKoch,
         {137.1260, 162.0566, 187.1711, 212.1814, 261.4317, 291.5912, 317.1260, 342.0566, 7.1711,
          32.1814, 81.4317, 111.5912}},
        {ephem::kPlacidus,
         {137.1260, 155.7846, 180.0000, 212.1814, 251.2158, 287.9427, 317.1260, 335.7846, 0.0000,
          32.1814, 71.2158, 107.9427}},
        {ephem::kEqual,
         {137.1260, 167.1260, 197.1260, 227.1260, 257.1260, 287.1260, 317.1260, 347.1260, 17.1260,
          47.1260, 77.1260, 107.1260}},
    };
    for (const auto& s : systems) {
        screen::headless_begin();
        EXPECT_EQ(ephem::calc_house_cusps(reference_moment(), cusps, bodies, s.system), 0);
        for (int j = 0; j < core::kCuspCount; ++j) {
            // 0.0000 may come out just below a full turn.
            const double got = std::remainder(ephem::rad_to_deg(cusps[j]) - s.degrees[j], 360.0);
            EXPECT_NEAR(got, 0.0, kFourPlaces) << "system " << s.system << " house " << j + 1;
            EXPECT_GE(cusps[j], 0.0);
            EXPECT_LT(cusps[j], 2.0 * ephem::kPi);
        }
    }
}

TEST_F(HousesTest, EachCuspTurnsOneProgressMark) {
    screen::progress_begin(core::kCuspCount, "Calculating Houses:");
    ephem::koch_cusps(reference_moment(), cusps);
    // Reads one column more than there are cusps; the blank at the end shows that no thirteenth
    // mark was drawn.
    const std::string marks = screen::headless_text(3, 26, core::kCuspCount + 1);
    EXPECT_EQ(marks, std::string(core::kCuspCount, '\x16') + " ");
}

TEST_F(HousesTest, VertexAtTheEquatorIsTheOffset) {
    core::ChartMoment m = reference_moment(0.0);
    m.sidereal_offset = ephem::deg_to_rad(335.0);
    // The comparison is exact: at latitude 0 nothing but the offset, here 335 degrees, may enter
    // the result.
    EXPECT_EQ(ephem::vertex_of(m.sidereal_time, m.obliquity, 0.0, m.sidereal_offset),
              ephem::normalize_radians(m.sidereal_offset));
}

TEST_F(HousesTest, UnknownSystemWritesAnglesAndKeepsCusps) {
    // Gives each cusp a different value, so that a write to any of them shows.
    for (int j = 0; j < core::kCuspCount; ++j) cusps[j] = j;
    EXPECT_EQ(ephem::calc_house_cusps(reference_moment(), cusps, bodies, core::kHouseSystemCount),
              -1);
    for (int j = 0; j < core::kCuspCount; ++j) EXPECT_EQ(cusps[j], j);
    // The angles are written even though the call returns -1, so that result does not mean the
    // output is untouched.
    EXPECT_NEAR(ephem::rad_to_deg(bodies[core::kAscendant].longitude), 137.1260, kFourPlaces);
}

TEST_F(HousesTest, PolarLatitudeLogsTheArcsineAndStillGivesCusps) {
    core::ChartMoment m = reference_moment(80.0);
    m.sidereal_time = ephem::deg_to_rad(90.0);
    ephem::koch_cusps(m, cusps);
    // tan(80) is 5.6713 and tan(23.44) 0.4336, so the arcsine is asked for 2.4589, beyond its
    // limit of 1.
    const double argument = std::tan(m.latitude) * std::tan(m.obliquity);
    char entry[128];
    std::snprintf(entry, sizeof entry, "\r\nFunction asin DOMAIN ERROR - Args are %lf %lf",
                  argument, 0.0);
    EXPECT_EQ(file_text(ephem::kErrorLogName), std::string("\r\n<---NEW RUN--->") + entry);
    EXPECT_NEAR(argument, 2.4589, 0.001);
    // One beep for twelve cusps: the arcsine may fail only once in the whole calculation.
    ASSERT_EQ(screen::headless_beeps().size(), 1u);
    EXPECT_EQ(screen::headless_beeps()[0].frequency, 1000);
    for (int j = 0; j < core::kCuspCount; ++j) {
        EXPECT_GE(cusps[j], 0.0);
        EXPECT_LT(cusps[j], 2.0 * ephem::kPi);
    }
    // With the arcsine taken as 0.0 the tenth cusp sits where theta = R = 90°:
    // the quadrant angle of (1, -tan(phi) sin(e)).
    const double p = std::tan(m.latitude) * std::sin(m.obliquity);
    // p is about 2.256 and atan(1 / p) about 23.9 degrees, which puts the cusp near 156.1.
    EXPECT_NEAR(ephem::rad_to_deg(cusps[9]), 180.0 - ephem::rad_to_deg(std::atan(1.0 / p)), 1e-9);
}

}  // namespace
