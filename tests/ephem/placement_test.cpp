/*
 * Checks how bodies are put into signs and houses and how dignity and reception marks are set, on
 * hand-placed longitudes without any chart calculation. The fixture puts all bodies in Gemini, and
 * each test moves the ones it needs before calling the placement functions on the shared array.
 * Signs and houses count from 0. Bad input, such as a longitude that is not a number or a count
 * outside the tables, must give a defined result and leave the other slots alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "ephem/angles.h"
#include "ephem/chart_engine.h"
#include "ephem/placement.h"

namespace {

constexpr double kArcSecond = 1.0 / 3600.0;

// The angle is not brought into the circle, so a negative or full-turn value reaches the tested
// code as it is. Everything but the longitude is zero.
core::BodyRecord at(double degrees) {
    core::BodyRecord body{};
    body.longitude = ephem::deg_to_rad(degrees);
    return body;
}

// Signs by their start in degrees.
constexpr double ARI = 0, TAU = 30, GEM = 60, CAN = 90, LEO = 120, VIR = 150, LIB = 180, SCO = 210,
                 SAG = 240, CAP = 270, AQU = 300, PIS = 330;

class PlacementTest : public ::testing::Test {
  protected:
    core::BodyRecord bodies[core::kBodySlots]{};
    ephem::ChartSettings settings;  // 17 bodies, dignities of the first 10
    void SetUp() override {
        // Every body starts in Gemini.
        for (core::BodyRecord& b : bodies) b = at(GEM + 15.0);
    }
    // Replaces the whole record, so flags and house set earlier are lost; set them after placing.
    void place(int body, double degrees) { bodies[body] = at(degrees); }
};

TEST_F(PlacementTest, SignOfCarriesHalfASecondOver) {
    // Half a second is added before the sign is taken: 29°59'59.6" becomes 30°00'00.1", sign 1,
    // while 59.4" only reaches 29°59'59.9" and stays in sign 0.
    EXPECT_EQ(ephem::sign_of(at(29.0 + 59.0 / 60 + 59.6 * kArcSecond)), 1);
    EXPECT_EQ(ephem::sign_of(at(29.0 + 59.0 / 60 + 59.4 * kArcSecond)), 0);
    // Only 0.036 seconds short of the full circle, so the rounding carries it past 360 and round
    // to sign 0.
    EXPECT_EQ(ephem::sign_of(at(359.99999)), 0);
    // -15 degrees is 345 on the circle, sign 11.
    EXPECT_EQ(ephem::sign_of(at(-15.0)), 11);
    core::BodyRecord damaged{};
    damaged.longitude = std::nan("");
    EXPECT_EQ(ephem::sign_of(damaged), 0);
}

TEST_F(PlacementTest, HousesAroundCuspsAndAcrossZero) {
    // Cusp 12 at 350°, cusp 1 at 20°, the others 30° apart from cusp 1.
    double cusps[core::kCuspCount];
    // Cusps 0 to 10 run from 20 to 320 degrees, so the house from 350 to 20 is the one that
    // crosses zero. Houses round like signs: 0.3 seconds before the cusp at 140 already counts as
    // house 4, 0.7 seconds before it still as house 3.
    for (int k = 0; k < 11; ++k) cusps[k] = ephem::deg_to_rad(20.0 + 30.0 * k);
    cusps[11] = ephem::deg_to_rad(350.0);
    const struct {
        double degrees;
        int16_t house;
    } cases[] = {
        {355.0, 11},
        {5.0, 11},
        {20.0, 0},
        {25.0, 0},
        {140.0 - 0.3 * kArcSecond, 4},  // cusp of house 5
        {140.0 - 0.7 * kArcSecond, 3},
        {349.0, 10},
    };
    for (int i = 0; i < 7; ++i) place(i, cases[i].degrees);
    ephem::place_in_houses(settings, cusps, bodies);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(bodies[i].house, cases[i].house) << cases[i].degrees;
}

TEST_F(PlacementTest, BodyInNoHouseAndBodyCountBound) {
    double cusps[core::kCuspCount];
    for (int k = 0; k < core::kCuspCount; ++k) cusps[k] = ephem::deg_to_rad(30.0 * k);
    bodies[0].longitude = std::nan("");
    // A marker value no placement gives, to show that this slot is not written.
    bodies[17].house = -4;
    // Far more than the array is meant to be read for; the count must be cut to 17, so body 16 is
    // the last one placed. At 75 degrees it falls between the cusps at 60 and 90, house 2.
    settings.body_count = 300;
    ephem::place_in_houses(settings, cusps, bodies);
    EXPECT_EQ(bodies[0].house, core::kNoHouse);
    EXPECT_EQ(bodies[16].house, 2);
    EXPECT_EQ(bodies[17].house, -4) << "only the first 17 bodies have houses";
}

TEST_F(PlacementTest, DignityBits) {
    const struct {
        int body;
        double degrees;
        uint16_t dignity;
    } cases[] = {
        {core::kSun, LEO + 5, core::kFlagRuler},
        {core::kMercury, VIR + 5, core::kFlagRuler},
        {core::kJupiter, CAN + 5, core::kFlagExaltation},
        {core::kSaturn, ARI + 5, core::kFlagFall},
        {core::kMars, LIB + 5, core::kFlagDetriment},
        {core::kMoon, SCO + 5, core::kFlagFall},
        {core::kVenus, SAG + 5, 0},
        {core::kUranus, LEO + 5, core::kFlagDetriment},
        {core::kNeptune, CAP + 5, core::kFlagFall},
        {core::kPluto, PIS + 5, core::kFlagExaltation},
    };
    for (const auto& c : cases) place(c.body, c.degrees);
    // Set after placing, which would clear it, to show that dignities are added to the flags
    // already there.
    for (core::BodyRecord& b : bodies) b.flags = core::kFlagOwnSign;
    ephem::mark_dignities(settings, bodies);
    for (const auto& c : cases)
        EXPECT_EQ(bodies[c.body].flags, c.dignity | core::kFlagOwnSign) << c.body;
    EXPECT_EQ(bodies[core::kAscendant].flags, core::kFlagOwnSign);
}

TEST_F(PlacementTest, ReceptionBits) {
    // Sun .. Moon in signs that make no reception among themselves.
    constexpr double kNeutral[10] = {GEM, SCO, VIR, SAG, LEO, PIS, LIB, TAU, CAP, LIB};
    const struct {
        std::vector<std::pair<int, double>> moved;
        // 1 marks a body in a sign of its own, 2 a mutual reception, and 3 is both: Mercury in
        // Aquarius with Saturn in Virgo gives Mercury 3 and Saturn 2.
        uint16_t marks[10];
    } cases[] = {
        // Sun in Leo and in Aries stands in a sign of its own.
        {{{core::kSun, LEO}}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{{core::kSun, ARI}}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{{core::kVenus, ARI}, {core::kMars, TAU}}, {0, 0, 2, 2, 0, 0, 0, 0, 0, 0}},
        // Aquarius is also one of Mercury's own reception signs.
        {{{core::kMercury, AQU}, {core::kSaturn, VIR}}, {0, 3, 0, 0, 0, 2, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Placing all ten again also clears the marks of the previous case.
        for (int i = 0; i < 10; ++i) place(i, kNeutral[i] + 10.0);
        for (const auto& [body, sign] : c.moved) place(body, sign + 10.0);
        ephem::AspectMatrix m{};
        ephem::mark_receptions(settings, 1, bodies, bodies, &m);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(bodies[i].flags, c.marks[i]) << "body " << i;
        // The cell of a pair is found at side * first + second. Venus and Mars exchanging signs
        // give 2 here; in the other cases it stays 0.
        EXPECT_EQ(m.cells[ephem::kMatrixSide * core::kVenus + core::kMars].reception,
                  c.marks[core::kVenus]);
        EXPECT_EQ(m.cells[ephem::kMatrixSide * core::kSun + core::kSun].reception,
                  c.marks[core::kSun]);
        for (int i = 10; i < core::kBodySlots; ++i) EXPECT_EQ(bodies[i].flags, 0);
    }
}

TEST_F(PlacementTest, DamagedDignityCountStaysWithinTheTables) {
    settings.dignity_count = 17;
    // All bodies in Leo, so the Sun must get its ruler mark while slots from 10 on, which have no
    // dignities, must stay at 0.
    for (core::BodyRecord& b : bodies) b = at(LEO + 1);
    ephem::mark_dignities(settings, bodies);
    // The matrix is optional: without one only the bodies are marked.
    ephem::mark_receptions(settings, 1, bodies, bodies, nullptr);
    EXPECT_EQ(bodies[core::kSun].flags & core::kFlagRuler, core::kFlagRuler);
    for (int i = 10; i < core::kBodySlots; ++i) EXPECT_EQ(bodies[i].flags, 0) << i;
    settings.dignity_count = -3;
    // Clears the ruler mark left from above, so that the check shows a negative count marks
    // nothing.
    bodies[core::kSun].flags = 0;
    ephem::mark_dignities(settings, bodies);
    EXPECT_EQ(bodies[core::kSun].flags, 0);
}

}  // namespace
