/*
 * Checks that an aspect's orb is taken from the natal, transit/progressed or comparison column
 * according to the orb mode and the pair of charts. The tests climb from the column choice itself,
 * through matching one pair of bodies, to the engine's matrix, the time lines and the aspect
 * detail. Most of them load a record first and then rewrite its orbs with command lines, in that
 * order, because the helper reads the natal orbs out of the record. Expected results come from a
 * second calculation with other orb settings, not from stored numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/command_file.h"
#include "core/core_file.h"
#include "ephem/angles.h"
#include "ephem/aspect_detail.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/chart_engine.h"
#include "ephem/driver.h"
#include "ephem/time_lines.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

// Transit and progressed orbs of 3 degrees and comparison orbs of 1 for
// every kind; the natal orbs stay the table's.
void set_orbs_by_pair(core::CoreRecord& record) {
    // One command line per kind: a kind whose natal orb is 8 is sent as ORBS=CON,8,3,1, natal
    // first, then transit and progressed, then comparison.
    for (const char* kind : {"CON", "OPP", "TRI", "SQR", "SXT", "SSQ", "SSX", "QTL"}) {
        int natal = -1;
        // The natal orb is read back from the record so that the command writes the same value
        // again. The record must therefore hold its aspect kinds before this runs.
        for (const core::AspectKind& k : record.aspect_kinds)
            if (std::strcmp(k.name, kind) == 0) natal = k.orb_1;
        const std::string line = std::string("ORBS=") + kind + "," + std::to_string(natal) + ",3,1";
        core::apply_command_line(record, line.c_str());
    }
    // A failed ASSERT leaves only this helper, which has to return void for it; the calling test
    // goes on.
    ASSERT_EQ(record.orb_mode, core::kOrbsByPair);
}

core::BodyRecord at(double degrees) {
    core::BodyRecord body{};
    body.longitude = ephem::deg_to_rad(degrees);
    return body;
}

using OrbsByPair = EngineTest;

// The third argument tells that both sides are the same chart, which keeps the natal column even
// in by-pair mode. A mode the function does not know, here 7, falls back to the natal column too.
TEST(AspectOrbs, EachPairOfChartsTakesItsColumnOnlyByPair) {
    using ephem::orb_column;
    for (int16_t type : {core::kNatal, core::kTransit, core::kProgressed, core::kComparative}) {
        EXPECT_EQ(orb_column(core::kOrbsForEveryPair, type, false), ephem::kNatalOrbs) << type;
        EXPECT_EQ(orb_column(core::kOrbsByPair, type, true), ephem::kNatalOrbs) << type;
        EXPECT_EQ(orb_column(7, type, false), ephem::kNatalOrbs) << type;
    }
    EXPECT_EQ(orb_column(core::kOrbsByPair, core::kTransit, false), ephem::kEventOrbs);
    EXPECT_EQ(orb_column(core::kOrbsByPair, core::kProgressed, false), ephem::kEventOrbs);
    EXPECT_EQ(orb_column(core::kOrbsByPair, core::kComparative, false), ephem::kComparisonOrbs);
    // The three orbs differ, so a mixed-up column shows: 8 natal, 3 transit or progressed, 6
    // comparison.
    const core::AspectKind kind{"CON", 1, 8, 3, 6};
    EXPECT_EQ(ephem::orb_of(kind, ephem::kNatalOrbs), 8);
    EXPECT_EQ(ephem::orb_of(kind, ephem::kEventOrbs), 3);
    EXPECT_EQ(ephem::orb_of(kind, ephem::kComparisonOrbs), 6);
}

// Each kind just within and just beyond its orb of each column.
TEST_F(OrbsByPair, EachKindMatchesUpToTheOrbOfItsColumn) {
    core::build_default_record(core::record);
    set_orbs_by_pair(core::record);
    struct Column {
        ephem::OrbColumn column;
        const char* name;
    };
    const Column columns[] = {{ephem::kNatalOrbs, "natal"},
                              {ephem::kEventOrbs, "transit or progressed"},
                              {ephem::kComparisonOrbs, "comparison"}};
    for (int16_t k = 0; k < core::kAspectKindSlots; ++k) {
        const core::AspectKind& kind = core::record.aspect_kinds[k];
        // The exact angle is the circle divided by the harmonic, so harmonic 1 gives 360 degrees,
        // a conjunction reached from below: with an orb of 3 the second body stands at 40 + 360 -
        // 2.95 = 397.05, which is 37.05 on the circle.
        const double exact = 360.0 / kind.harmonic;
        for (const Column& c : columns) {
            const double orb = ephem::orb_of(kind, c.column);
            // Towards 0 for the opposition, which cannot be passed.
            const double side = exact >= 180.0 ? -1.0 : 1.0;
            // A twentieth of a degree on either side of the limit: an orb of 3 is tried at 2.95,
            // which must match, and at 3.05, which must not.
            for (double beyond : {-0.05, 0.05}) {
                ephem::AspectCell cell{};
                ephem::find_aspect(
                    ephem::with_orbs(ephem::chart_spec_of_record(0).settings, c.column), at(40.0),
                    at(40.0 + exact + side * (orb + beyond)), cell);
                const bool within = beyond < 0.0;
                // Beyond the orb the test only asks that this kind is not found; another kind may
                // still match there.
                EXPECT_EQ(cell.kind == k, within) << kind.name << " " << c.name << " orb " << orb
                                                  << (within ? " within" : " beyond");
                if (within) {
                    // The cell keeps the distance from the exact angle without a sign, although
                    // some kinds are approached from below.
                    EXPECT_NEAR(cell.orb, orb + beyond, 1e-9);
                }
            }
        }
    }
}

// The engine takes the orb mode as a setting: its matrix of a transit's
// natal chart with the transit chart has the transit orbs.
TEST_F(OrbsByPair, TheEngineTakesTheOrbModeAsASetting) {
    load_transit_fixture();
    set_orbs_by_pair(core::record);
    // The spec is taken after the orbs are set, so it carries the by-pair mode and the new orbs.
    ephem::ChartSpec made_of = ephem::chart_spec_of_record(0);
    EXPECT_EQ(made_of.settings.orb_mode, core::kOrbsByPair);
    ephem::ChartResult result;
    ASSERT_EQ(ephem::calculate_chart(made_of, {true, true, true}, result), 1);
    static ephem::AspectMatrix expected;
    // The order matters: the natal column comes last, so the matrix left in expected is the one
    // the final comparison needs. Only the transit column may equal the engine's matrix, which
    // also proves that the two columns give different results here.
    for (ephem::OrbColumn column : {ephem::kEventOrbs, ephem::kNatalOrbs}) {
        ephem::build_aspect_matrix(ephem::with_orbs(made_of.settings, column), result.natal.bodies,
                                   result.derived.bodies, expected);
        EXPECT_EQ(std::memcmp(&expected, &result.aspects, sizeof expected) == 0,
                  column == ephem::kEventOrbs);
    }
    // Only the spec changes; the record stays in by-pair mode, so a result with natal orbs shows
    // that the engine follows the spec.
    made_of.settings.orb_mode = core::kOrbsForEveryPair;
    ephem::ChartResult natal_orbs;
    ASSERT_EQ(ephem::calculate_chart(made_of, {true, true, true}, natal_orbs), 1);
    EXPECT_EQ(std::memcmp(&expected, &natal_orbs.aspects, sizeof expected), 0);
}

// One text line per time line, as "mover natal kind first-last" followed by "dayhhour" for each
// hit, such as "5 0 2 10-20 15h6". Only the first hit_count hits are read.
std::string lines_text(const ephem::TimeLineYear& year) {
    std::string text;
    for (const ephem::TimeLine& line : year.lines) {
        text += std::to_string(line.mover) + " " + std::to_string(line.natal) + " " +
                std::to_string(line.kind) + " " + std::to_string(line.first_day) + "-" +
                std::to_string(line.last_day);
        for (int h = 0; h < line.hit_count; ++h)
            text += " " + std::to_string(line.hits[h].day_number) + "h" +
                    std::to_string(line.hits[h].hour);
        text += "\n";
    }
    return text;
}

// EXPECT is used because a function that returns a value cannot hold an ASSERT.
std::string time_lines_text() {
    ephem::TimeLineYear year;
    EXPECT_EQ(ephem::calc_time_lines(0, year), 1);
    return lines_text(year);
}

// Bodies and kind only; the orb of each aspect is left out of the comparison.
std::vector<std::string> detail_text() {
    ephem::AspectDetail detail;
    EXPECT_EQ(ephem::calc_aspect_detail(0, 1, detail), 1);
    std::vector<std::string> text;
    for (const ephem::DetailAspect& a : detail.aspects)
        text.push_back(std::to_string(a.first_body) + " " + std::to_string(a.kind) + " " +
                       std::to_string(a.second_body));
    return text;
}

// A transit with orbs by pair shows what it would show with its transit
// orbs as the only orbs: the time lines and the detail's aspects.
TEST_F(OrbsByPair, ATransitTakesItsTransitOrbs) {
    load_transit_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    // Baseline with the table's orbs, taken before the commands change the record.
    const std::string natal_orbs = time_lines_text();
    const std::vector<std::string> natal_detail = detail_text();

    set_orbs_by_pair(core::record);
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    const std::string by_pair = time_lines_text();
    const std::vector<std::string> by_pair_detail = detail_text();
    EXPECT_NE(by_pair, natal_orbs);
    // Orbs of 3 degrees must drop some aspects that the natal orbs let in.
    EXPECT_LT(by_pair_detail.size(), natal_detail.size());

    core::CoreRecord& r = core::record;
    r.orb_mode = core::kOrbsForEveryPair;
    // With one column for every pair, the natal orb is overwritten by the transit orb, so both
    // modes now work with the same 3 degrees.
    for (core::AspectKind& kind : r.aspect_kinds) kind.orb_1 = kind.orb_2;
    EXPECT_EQ(time_lines_text(), by_pair);
    EXPECT_EQ(detail_text(), by_pair_detail);
}

// A chart with itself keeps the natal orbs, whatever the pair orbs say.
TEST_F(OrbsByPair, AChartWithItselfKeepsItsNatalOrbs) {
    load_natal_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ephem::AspectDetail before;
    // Slot 0 on both sides makes this a chart with itself.
    ASSERT_EQ(ephem::calc_aspect_detail(0, 0, before), 1);
    set_orbs_by_pair(core::record);
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ephem::AspectDetail after;
    ASSERT_EQ(ephem::calc_aspect_detail(0, 0, after), 1);
    // Stops the test on a difference in size, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(after.aspects.size(), before.aspects.size());
    for (std::size_t i = 0; i < after.aspects.size(); ++i)
        EXPECT_EQ(after.aspects[i].orb, before.aspects[i].orb);
}

}  // namespace
