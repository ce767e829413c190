// The extra house systems of the built-in ephemeris against the library's
// swe_houses_armc, given the same sidereal time and obliquity.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <string>

#include "ephem/angles.h"
#include "ephem/house_systems.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/case_names.h"

namespace {

struct SystemCase {
    int16_t system;
    char letter;
    const char* name;
};

const SystemCase kSystems[] = {
    {ephem::kWholeSign, 'W', "WholeSign"},         {ephem::kPorphyry, 'O', "Porphyry"},
    {ephem::kRegiomontanus, 'R', "Regiomontanus"}, {ephem::kCampanus, 'C', "Campanus"},
    {ephem::kAlcabitius, 'B', "Alcabitius"},       {ephem::kTopocentric, 'T', "Topocentric"},
    {ephem::kMeridian, 'X', "Meridian"},
};

// Latitudes from the equator to just inside the polar circles, both
// hemispheres; sidereal times round the whole turn, each quadrant and the
// solstitial colures.
constexpr double kLatitudes[] = {0.0,  5.5,   -12.25, 23.44, -30.0, 40.7, -45.0,
                                 51.5, -55.9, 60.17,  -64.0, 66.0,  -66.0};
constexpr double kSiderealTimes[] = {0.0, 17.3, 90.0, 133.7, 180.0, 222.2, 270.0, 301.9, 359.5};
constexpr double kObliquity = 23.4367;
constexpr double kTenthArcSecond = 0.1 / 3600.0;

class HouseSystemsTest : public EngineTest, public ::testing::WithParamInterface<SystemCase> {};

TEST_P(HouseSystemsTest, CuspsWithinATenthOfAnArcSecondOfTheLibrary) {
    const SystemCase& c = GetParam();
    double worst = 0.0;
    for (double latitude : kLatitudes) {
        for (double armc : kSiderealTimes) {
            double expected[13];
            double angles[10];
            swe_houses_armc(armc, latitude, kObliquity, c.letter, expected, angles);
            double cusps[12];
            ephem::extra_house_cusps(c.system, ephem::deg_to_rad(armc),
                                     ephem::deg_to_rad(kObliquity), ephem::deg_to_rad(latitude),
                                     0.0, cusps);
            for (int j = 0; j < 12; ++j) {
                const double error =
                    std::fabs(std::remainder(ephem::rad_to_deg(cusps[j]) - expected[j + 1], 360.0));
                worst = std::max(worst, error);
                EXPECT_LE(error, kTenthArcSecond)
                    << "latitude " << latitude << " sidereal time " << armc << " house " << j + 1
                    << ": " << ephem::rad_to_deg(cusps[j]) << " against " << expected[j + 1];
                EXPECT_GE(cusps[j], 0.0);
                EXPECT_LT(cusps[j], 2.0 * ephem::kPi);
            }
        }
    }
    RecordProperty("worst_arc_seconds", std::to_string(worst * 3600.0));
}

INSTANTIATE_TEST_SUITE_P(Systems, HouseSystemsTest, ::testing::ValuesIn(kSystems),
                         CaseNameField());

// Whole Sign houses begin at the sign of the zodiac's own Ascendant: a
// sidereal offset that carries the Ascendant back over a sign boundary
// moves every cusp by a whole sign, not by the offset.
TEST(WholeSignHouses, StartAtTheSignOfTheOffsetAscendant) {
    double cusps[12];
    ephem::whole_sign_cusps(ephem::deg_to_rad(61.0), cusps);
    EXPECT_NEAR(ephem::rad_to_deg(cusps[0]), 60.0, 1e-9);
    EXPECT_NEAR(ephem::rad_to_deg(cusps[11]), 30.0, 1e-9);
    // R = 30, e = 23.44, phi = 50: the tropical Ascendant is 137.1260, in
    // Leo; 24 degrees less puts it in Cancer.
    ephem::extra_house_cusps(ephem::kWholeSign, ephem::deg_to_rad(30.0), ephem::deg_to_rad(23.44),
                             ephem::deg_to_rad(50.0), ephem::deg_to_rad(-24.0), cusps);
    EXPECT_NEAR(ephem::rad_to_deg(cusps[0]), 90.0, 1e-9);
    EXPECT_NEAR(ephem::rad_to_deg(cusps[9]), 0.0, 1e-9);
}

}  // namespace
