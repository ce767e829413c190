/*
 * Checks the aspect and midpoint calculations from single pairs of longitudes up to whole
 * matrices. The fixture resets the record before each test; bodies are built from plain degrees,
 * and the settings are read from the record at the moment of each call. The early tests state
 * expected kinds, orbs and midpoints outright, then damage the aspect table and the counts. The
 * last test has no fixed answers: it holds each matrix cell it reads against a direct find_aspect
 * call on the same two bodies, so a shortcut in the matrix must not change a result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "core/core_file.h"
#include "ephem/angles.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/driver.h"
#include "tests/ephem/engine_fixture.h"

namespace {

// The settings of the record as the tests leave it.
ephem::ChartSettings settings() {
    // Built afresh from the record on each call, so a test that alters core::record sees the
    // change in its next calculation without any reset.
    return ephem::chart_spec_of_record(0).settings;
}

// Fields other than the longitude stay zero. The angle is not reduced to one turn, so 373° or a
// NaN reaches the code under test as given.
core::BodyRecord at(double degrees) {
    core::BodyRecord body{};
    body.longitude = ephem::deg_to_rad(degrees);
    return body;
}

class AspectsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        build_default_record(core::record);
    }
    ephem::AspectCell pair(double a, double b) {
        ephem::AspectCell cell{};
        // A marker value: find_aspect and find_midpoint fill the same cell, and the caller checks
        // that neither overwrote this field.
        cell.reception = 7;
        ephem::find_aspect(settings(), at(a), at(b), cell);
        ephem::find_midpoint(at(a), at(b), cell);
        return cell;
    }
};

TEST_F(AspectsTest, AspectKindsAndOrbs) {
    const struct {
        // When no kind matches, the expected orb is the whole separation, as in 20° to 30.5°,
        // which gives -1 and 10.5. Otherwise it is the distance from the matched angle: 0° to 185°
        // folds to 175°, 5° short of 180°.
        double a, b;
        int16_t kind;  // -1 none
        double orb;
    } cases[] = {
        {123.0, 123.0, 0, 0.0},                          // CON
        {0.0, 185.0, 1, 5.0},                            // OPP across 0°
        {20.0, 30.0, 0, 10.0},                           // exactly the orb still matches
        {20.0, 30.5, -1, 10.5},  {0.0, 180.0, 1, 0.0},   // OPP before SQR
        {0.0, 144.0, 7, 0.0},                            // QTL at twice its angle
        {0.0, 135.0, -1, 135.0},                         // beyond the single fold
        {0.0, 150.0, -1, 150.0}, {10.0, 100.0, 3, 0.0},  // SQR
        {350.0, 53.0, 4, 3.0},                           // SXT across 0°
        {0.0, 118.0, 2, 2.0},                            // TRI
        {300.0, 0.0, 4, 0.0},
    };
    for (const auto& c : cases) {
        const ephem::AspectCell cell = pair(c.a, c.b);
        EXPECT_EQ(cell.kind, c.kind) << c.a << " to " << c.b;
        EXPECT_NEAR(copy_of(cell.orb), c.orb, 1e-9) << c.a << " to " << c.b;
        EXPECT_EQ(cell.reception, 7) << "the aspect test leaves the reception alone";
    }
}

TEST_F(AspectsTest, MidpointOnTheShorterArc) {
    const struct {
        // For 10° and 200° the plain mean is 105°, but the arc through 0° is shorter (170° against
        // 190°), so the midpoint is the opposite point, 285°. At exactly 180° both orders must
        // give 90°.
        double a, b, midpoint;
    } cases[] = {
        {123.0, 123.0, 123.0}, {350.0, 10.0, 0.0}, {10.0, 350.0, 0.0},  {10.0, 200.0, 285.0},
        {0.0, 180.0, 90.0},    {180.0, 0.0, 90.0}, {40.0, 100.0, 70.0},
    };
    for (const auto& c : cases) {
        const double got = ephem::rad_to_deg(pair(c.a, c.b).midpoint);
        // The remainder measures the difference around the circle, so a result a hair under 360°
        // still counts as 0°.
        EXPECT_NEAR(std::remainder(got - c.midpoint, 360.0), 0.0, 1e-9) << c.a << "/" << c.b;
    }
}

// Shared by several tests, so each one refills it before use.
core::BodyRecord spread_chart[core::kBodySlots];

TEST_F(AspectsTest, MatrixOfAChartWithItselfIsSymmetric) {
    // From the tenth step on the longitude passes a full turn (10 * 37.3 = 373°), so the folding
    // is exercised as well.
    for (int i = 0; i < core::kBodySlots; ++i) spread_chart[i] = at(i * 37.3);
    static ephem::AspectMatrix m;
    EXPECT_EQ(ephem::build_aspect_matrix(settings(), spread_chart, spread_chart, m), 0);
    for (int i = 0; i < core::kDesignBodies; ++i) {
        // Cells lie row by row: the first chart's body times kMatrixSide, plus the second chart's
        // body.
        EXPECT_EQ(m.cells[ephem::kMatrixSide * i + i].kind, 0);
        EXPECT_EQ(copy_of(m.cells[ephem::kMatrixSide * i + i].orb), 0.0);
        for (int j = 0; j < core::kDesignBodies; ++j) {
            EXPECT_EQ(m.cells[ephem::kMatrixSide * i + j].kind,
                      m.cells[ephem::kMatrixSide * j + i].kind);
            EXPECT_NEAR(copy_of(m.cells[ephem::kMatrixSide * i + j].orb),
                        copy_of(m.cells[ephem::kMatrixSide * j + i].orb), 1e-9);
        }
    }
    EXPECT_EQ(screen::headless_text(3, 6, 9), "Complete.");
}

TEST_F(AspectsTest, RowOfOneBodyAndItsBodyCount) {
    for (int i = 0; i < core::kBodySlots; ++i) spread_chart[i] = at(i * 10.0);
    core::record.body_count = 5;
    // Zeroed so that an untouched cell can be told from a written one: body 5 stands at 50°,
    // outside the CON orb, and could not give kind 0 with orb 0.
    ephem::AspectCell cells[core::kBodySlots]{};
    EXPECT_EQ(ephem::aspects_of_body(settings(), at(0.0), spread_chart, cells), 5);
    EXPECT_EQ(cells[0].kind, 0);
    EXPECT_EQ(cells[1].kind, 0);  // 10° within the CON orb
    EXPECT_EQ(cells[3].kind, 6);  // SSX at 30°
    EXPECT_NEAR(ephem::rad_to_deg(cells[4].midpoint), 20.0, 1e-9);
    EXPECT_EQ(cells[5].kind, 0) << "cells past body_count stay untouched";
    EXPECT_EQ(copy_of(cells[5].orb), 0.0);
}

TEST_F(AspectsTest, DamagedAspectTableAndCounts) {
    // A zero harmonic has no aspect angle: it never matches, and the next
    // kinds catch what it would have (each harmonic matches near 0°).
    core::record.aspect_kinds[0].harmonic = 0;
    // With CON out, OPP takes the pair because twice its 180° angle is a full turn, which falls on
    // 0°.
    EXPECT_EQ(pair(10.0, 10.0).kind, 1);
    core::record.aspect_kinds[3].harmonic = 0;
    EXPECT_EQ(pair(0.0, 90.0).kind, 5);  // SSQ at twice its angle
    EXPECT_EQ(pair(0.0, 180.0).kind, 1);

    // Restores the harmonics zeroed above, so that the counts are tested against an intact table.
    build_default_record(core::record);
    core::record.aspect_count = -5;
    // A negative count means no kind is tried, so even two bodies at the same degree have no
    // aspect.
    EXPECT_EQ(pair(0.0, 0.0).kind, -1);
    core::record.aspect_count = 300;
    // An oversized count still finds the kind in slot 7.
    EXPECT_EQ(pair(0.0, 144.0).kind, 7);

    core::record.body_count = 300;
    for (int i = 0; i < core::kBodySlots; ++i) spread_chart[i] = at(i * 5.0);
    static ephem::AspectMatrix m;
    ephem::build_aspect_matrix(settings(), spread_chart, spread_chart, m);
    EXPECT_EQ(m.cells[ephem::kMatrixSide * 16 + 16].kind, 0);
    ephem::AspectCell row[core::kBodySlots]{};
    // The count returned is held to kDesignBodies, not the 300 in the record.
    EXPECT_EQ(ephem::aspects_of_body(settings(), at(0.0), spread_chart, row), core::kDesignBodies);
}

// The matrix skips the kinds that cannot match a pair's separation; every
// cell must still be what the plain test of every kind in table order gives,
// for any harmonics and orbs a record may hold, at the edges of each kind's
// window and of the bins of the skipping, and for longitudes no chart has.
TEST_F(AspectsTest, MatrixCellsAreThoseOfThePlainTestOfEveryKind) {
    // The rows go from ordinary values to negative and zero harmonics, the int16_t limits and orbs
    // wider than the circle. The last has windows that meet edge to edge: harmonic 6 with orb 30
    // covers 30° to 90° and, at twice its angle, 90° to 150°.
    const struct {
        int16_t harmonic, orb;
    } tables[][core::kAspectKindSlots] = {
        {{1, 10}, {2, 10}, {3, 8}, {4, 8}, {6, 6}, {8, 4}, {12, 2}, {5, 2}},
        {{7, 3}, {-3, 5}, {0, 40}, {9, 0}, {11, 1}, {13, 2}, {-1, 7}, {360, 1}},
        {{2, 200}, {5, -4}, {32767, 1}, {-32768, 3}, {3, 32767}, {1, -32768}, {17, 9}, {4, 90}},
        {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {-2, 45}, {6, 30}, {5, 36}, {10, 18}},
    };
    // The fixed seed repeats the same longitudes from run to run, so a failing cell can be found
    // again.
    std::mt19937 random(12);
    std::uniform_real_distribution<double> turn(0.0, 360.0);
    static core::BodyRecord first[core::kBodySlots], second[core::kBodySlots];
    static ephem::AspectMatrix both, alone;
    for (const auto& kinds : tables) {
        for (int k = 0; k < core::kAspectKindSlots; ++k) {
            core::record.aspect_kinds[k].harmonic = kinds[k].harmonic;
            core::record.aspect_kinds[k].orb_1 = kinds[k].orb;
        }
        // Separations at each window's edges and just inside and outside
        // them, at the bins' edges, and anywhere.
        std::vector<double> separations;
        for (const auto& kind : kinds) {
            // Dividing by a zero harmonic would give NaN or infinity, and such a kind has no
            // window to probe.
            if (kind.harmonic == 0) continue;
            for (int turns = 0; turns <= 2; ++turns) {
                const double centre = 360.0 * turns / kind.harmonic;
                // The nudge widens or narrows the window on both sides. Harmonic 3 with orb 8 is
                // centred on 120°: side -1 with nudge 1e-9 lands just outside 112°.
                for (double side : {-1.0, 1.0})
                    for (double nudge : {0.0, 1e-13, -1e-13, 1e-9, -1e-9, 1e-7, -1e-7})
                        separations.push_back(centre + side * (kind.orb + nudge));
            }
        }
        for (int bin = 0; bin <= 360; ++bin)
            for (double nudge : {0.0, 1e-12, -1e-12}) separations.push_back(bin / 2.0 + nudge);
        for (int i = 0; i < 2000; ++i) separations.push_back(turn(random) / 2.0);
        separations.push_back(std::numeric_limits<double>::quiet_NaN());
        separations.push_back(std::numeric_limits<double>::infinity());
        separations.push_back(1e300);
        separations.push_back(-725.0);

        // Only the first kDesignBodies rows are compared, so the step equals that number and each
        // separation gets a row of its own; the modulo refills from the start when the list runs
        // out.
        for (std::size_t start = 0; start < separations.size(); start += core::kDesignBodies) {
            const double base = turn(random);
            for (int i = 0; i < core::kBodySlots; ++i) {
                const double d = separations[(start + i) % separations.size()];
                first[i] = at(base + (i % 2 == 0 ? d : -d));
                second[i] = at(turn(random));
            }
            // Must follow the loop, which gave this slot a random longitude. With the base here,
            // column 0 of the two-chart matrix holds the chosen separations, while the other
            // columns hold random ones.
            second[0] = at(base);
            ephem::build_aspect_matrix(settings(), first, second, both);
            ephem::build_aspect_matrix(settings(), first, first, alone);
            for (int i = 0; i < core::kDesignBodies; ++i) {
                for (int j = 0; j < core::kDesignBodies; ++j) {
                    for (const auto& [matrix, other] :
                         {std::pair{&both, second}, std::pair{&alone, first}}) {
                        const ephem::AspectCell& cell = matrix->cells[ephem::kMatrixSide * i + j];
                        ephem::AspectCell plain{};
                        ephem::find_aspect(settings(), first[i], other[j], plain);
                        ASSERT_EQ(cell.kind, plain.kind) << i << "," << j;
                        const double orb = cell.orb, plain_orb = plain.orb;
                        // Comparing bytes lets two NaN orbs agree, which == would refuse, and lets
                        // no rounding difference through.
                        ASSERT_EQ(std::memcmp(&orb, &plain_orb, sizeof orb), 0)
                            << i << "," << j << ": " << orb << " against " << plain_orb;
                    }
                }
            }
        }
    }
}

}  // namespace
