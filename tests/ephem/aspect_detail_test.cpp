/*
 * Tests the aspect detail of calculated charts: the patterns among the bodies, the aspects in
 * order of orb, their motion and the date on which a transit becomes exact. The fixture helpers
 * set up a noon chart, fetch the detail and turn patterns into text that can be compared. Results
 * are checked against historical skies, against positions recomputed at the reported hour and
 * against the separately calculated time lines. The tests work through the global record, so
 * charts must be calculated before their detail is asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/core_file.h"
#include "ephem/angles.h"
#include "ephem/aspect_detail.h"
#include "ephem/aspect_motion.h"
#include "ephem/driver.h"
#include "ephem/moments.h"
#include "ephem/precise_ephemeris.h"
#include "ephem/text_format.h"
#include "ephem/time_lines.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

// Body names can carry trailing blanks, which would spoil the pattern texts; a name of blanks
// alone becomes empty.
std::string trimmed(const char* name) {
    std::string text = name;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

class AspectDetailTest : public EngineTest {
  protected:
    // A natal chart for noon at Greenwich on the date.
    void calculate_noon(int16_t year, int16_t month, int16_t day) {
        load_natal_fixture();
        core::ChartInput& input = core::record.chart_input[0];
        set_chart_clock(input, {year, month, day, 12, 0, 1});
        input.gmt_offset = 0;
        // 3089 minutes of arc, that is 51 degrees 29 minutes.
        input.latitude = 51 * 60 + 29;
        input.longitude = 0;
        // A failed ASSERT leaves this helper only; the calling test carries on with whatever the
        // record holds.
        ASSERT_EQ(ephem::calc_chart(0), 1);
    }

    // With both arguments at 0 the chart is taken with itself; natal and transit together are
    // slots 0 and 1.
    ephem::AspectDetail detail(int16_t first = 0, int16_t second = 0) {
        ephem::AspectDetail out;
        EXPECT_EQ(ephem::calc_aspect_detail(first, second, out), 1);
        return out;
    }

    // "kind: BODY BODY ..." of each pattern found.
    std::vector<std::string> patterns() {
        // Indexed by the pattern's kind, so the order must follow the engine's numbering of kinds.
        static const char* const kinds[] = {"T-square", "grand trine", "grand cross",
                                            "kite",     "yod",         "stellium"};
        const ephem::AspectDetail found = detail();
        std::vector<std::string> texts;
        for (const ephem::AspectPattern& p : found.patterns) {
            std::string text = std::string(kinds[p.kind]) + ":";
            // Members are positions in the points list, not body numbers, hence the double lookup.
            // Names keep the member order, so an expected text must list the bodies in that same
            // order.
            for (int m = 0; m < p.count; ++m)
                text += " " + trimmed(ephem::body_name(found.points[p.members[m]].body));
            texts.push_back(text);
        }
        return texts;
    }
};

bool has(const std::vector<std::string>& all, const std::string& one) {
    return std::find(all.begin(), all.end(), one) != all.end();
}

// Real skies known for their patterns, and each made a near miss by moving
// one member just beyond the orb of one of its aspects (the quincunx's 3
// degrees for the yod).
TEST_F(AspectDetailTest, PatternsOfRealChartsAndTheirNearMisses) {
    struct Case {
        const char* name;
        int16_t year, month, day;
        const char* pattern;
        // The aspect between these two must be one the pattern depends on, or moving the body
        // would not break it.
        int16_t moved, partner;
        double exact;  // the separation of their aspect
        double orb;
    };
    using core::kJupiter, core::kMars, core::kMercury, core::kNeptune, core::kPluto, core::kSaturn,
        core::kUranus, core::kSun, core::kVenus;
    const Case cases[] = {
        {"the cardinal grand cross of April 2014", 2014, 4, 21,
         "grand cross: URANUS JUPITER MARS PLUTO", kMars, kJupiter, 90.0, 8.0},
        {"Saturn opposite Uranus, Pluto at the apex, July 2010", 2010, 7, 1,
         "T-square: SATURN URANUS PLUTO", kPluto, kSaturn, 90.0, 8.0},
        {"the water grand trine of September 1966", 1966, 9, 1,
         "grand trine: JUPITER NEPTUNE SATURN", kSaturn, kNeptune, 120.0, 8.0},
        {"the kite of July 2013", 2013, 7, 18, "kite: JUPITER SATURN NEPTUNE PLUTO", kPluto,
         kSaturn, 60.0, 6.0},
        {"the yod of 1968, Saturn at its apex", 1968, 6, 2, "yod: URANUS NEPTUNE SATURN", kSaturn,
         kUranus, 150.0, 3.0},
        {"the Capricorn stellium of January 2020", 2020, 1, 12,
         "stellium: SUN SATURN PLUTO MERCURY", kMercury, kSun, 0.0, 10.0},
        {"the Aquarius stellium of February 1962", 1962, 2, 5,
         "stellium: MERCURY SUN JUPITER VENUS", kVenus, kMercury, 0.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calculate_noon(c.year, c.month, c.day);
        EXPECT_TRUE(has(patterns(), c.pattern)) << ::testing::PrintToString(patterns());

        core::BodyRecord* bodies = core::record.bodies[0];
        // The signed difference gives the side and the size. With the moved body at 10 degrees and
        // its partner at 278, it is -268; the sine is positive, so the body stands ahead, and the
        // remainder gives a separation of 92.
        const double from =
            ephem::rad_to_deg(bodies[c.moved].longitude - bodies[c.partner].longitude);
        const double side = std::sin(ephem::deg_to_rad(from)) >= 0.0 ? 1.0 : -1.0;
        const double d = std::fabs(std::remainder(from, 360.0));
        // The body is pushed out on the side of exact where it already stands. At 92 degrees from
        // a square with orb 8 it goes to 98.1, at 88 it would go to 81.9. For a conjunction exact
        // is 0, so it always moves outward, to 10.1.
        const double beyond = d >= c.exact ? c.exact + c.orb + 0.1 : c.exact - c.orb - 0.1;
        // The new longitude goes straight into the record and the chart is not recalculated, as
        // that would put the body back in its true place.
        bodies[c.moved].longitude = ephem::normalize_radians(bodies[c.partner].longitude +
                                                             side * ephem::deg_to_rad(beyond));
        EXPECT_FALSE(has(patterns(), c.pattern)) << ::testing::PrintToString(patterns());
    }
}

// Jupiter squared the nodes within 0.11 degrees on 3 August 1963: the node
// pair, always opposed, makes no T-square with it, and is no aspect of the
// list either.
TEST_F(AspectDetailTest, TheNodePairNeverMakesATSquare) {
    calculate_noon(1963, 8, 3);
    const ephem::AspectDetail found = detail();
    int squares_to_nodes = 0;
    for (const ephem::DetailAspect& a : found.aspects) {
        EXPECT_FALSE(a.first_body == core::kNorthNode && a.second_body == core::kSouthNode);
        if (a.first_body == core::kJupiter &&
            (a.second_body == core::kNorthNode || a.second_body == core::kSouthNode) &&
            core::record.aspect_kinds[a.kind].harmonic == 4)
            ++squares_to_nodes;
    }
    // Finding both squares, one to each node, shows that the makings of a T-square are there, so
    // its absence below comes from the node pair and not from a missing aspect.
    EXPECT_EQ(squares_to_nodes, 2);
    for (const ephem::AspectPattern& p : found.patterns) {
        for (int m = 0; m < p.count; ++m) {
            const int16_t body = found.points[p.members[m]].body;
            EXPECT_NE(body, core::kNorthNode);
            EXPECT_NE(body, core::kSouthNode);
            if (p.kind == ephem::kTSquare) {
                // Jupiter may still belong to another kind of pattern; it is barred from T-squares
                // alone.
                EXPECT_NE(body, core::kJupiter);
            }
        }
    }
}

TEST_F(AspectDetailTest, AspectsComeInOrderOfOrbWithTheirMotion) {
    load_natal_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    const ephem::AspectDetail found = detail();
    // A minimum length keeps the loops below from passing on an empty or nearly empty list.
    ASSERT_GT(found.aspects.size(), 20u);
    EXPECT_FALSE(found.pair);
    for (std::size_t i = 1; i < found.aspects.size(); ++i)
        EXPECT_LE(found.aspects[i - 1].orb, found.aspects[i].orb);
    for (const ephem::DetailAspect& a : found.aspects) {
        EXPECT_LT(a.first_body, a.second_body) << "each pair once";
        // Only two points that never move are still; the Moon's motion is
        // measured, so it is never held still.
        const bool still = a.first_body >= core::kAscendant && a.second_body >= core::kAscendant;
        // Comparing the two conditions tests both directions: a pair of fixed points must be
        // still, and any other pair must not be.
        EXPECT_EQ(a.motion == ephem::AspectMotion::kStill, still)
            << a.first_body << " " << a.second_body;
        // A single chart has no moving partner, so no aspect carries a date.
        EXPECT_FALSE(a.perfects);
    }
}

// Under a transit the natal chart stands still, so the transit body's own
// motion decides; each aspect of a moving transit body gets the first
// moment within the year at which it is exact, timed as the time lines are.
TEST_F(AspectDetailTest, TransitAspectsPerfectWithinTheYear) {
    load_transit_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    const ephem::AspectDetail found = detail(0, 1);
    EXPECT_TRUE(found.pair);
    ephem::TimeLineYear year;
    const ephem::ChartSpec made_of = ephem::chart_spec_of_record(0);
    const ephem::ChartResult chart = ephem::chart_result_of_record(0);
    ASSERT_TRUE(ephem::time_line_clock(made_of, chart, year));
    core::BodyRecord timed[core::kBodySlots]{};
    // The exactness check below measures from these natal longitudes, which belong to the time
    // lines' reckoning, rather than from the record's bodies.
    ephem::time_line_natal_bodies(made_of, chart, timed);
    int dated = 0;
    for (const ephem::DetailAspect& a : found.aspects) {
        const core::BodyRecord& natal = core::record.bodies[0][a.first_body];
        const core::BodyRecord& transit = core::record.bodies[1][a.second_body];
        const int16_t harmonic = core::record.aspect_kinds[a.kind].harmonic;
        // The natal speed is passed as 0, so the transit body's travel alone decides. Bodies
        // numbered after Pluto are left out of this comparison.
        if (a.second_body <= core::kPluto) {
            EXPECT_EQ(a.motion, ephem::aspect_motion(natal.longitude, 0.0, transit.longitude,
                                                     transit.travel, harmonic));
        }
        if (!a.perfects) continue;
        ++dated;
        EXPECT_GE(a.hit.day_number, year.clock.start_day_number);
        EXPECT_LE(a.hit.day_number, year.clock.start_day_number + year.days);
        // At the hit's hour the transit body stands exact, within the half
        // hour the hour is rounded to.
        int16_t mover = a.second_body;
        double natal_longitude = timed[a.first_body].longitude;
        // The South Node is worked out from the North Node, and the half circle is taken off the
        // natal side instead. With natal at 100 and the South Node at 190, the North Node is at 10
        // and natal becomes -80: still 90 apart.
        if (mover == core::kSouthNode) {
            mover = core::kNorthNode;
            natal_longitude -= ephem::kPi;
        }
        // Indexed by body number, so it has room for the whole range although one body is
        // requested.
        core::BodyRecord at[core::kBodyLimit]{};
        ephem::precise_movers(ephem::centuries_of(a.hit.day_number, a.hit.hour),
                              core::record.zodiac, &mover, 1, at);
        const double d = std::fabs(
            std::remainder(ephem::rad_to_deg(at[mover].longitude - natal_longitude), 360.0));
        // Daily travel divided by 48 is half an hour's motion, with 0.01 degrees to spare. A Moon
        // moving 13.2 degrees a day may be 0.285 off, while a slow planet has little more than the
        // 0.01.
        const double tolerance = std::fabs(ephem::rad_to_deg(at[mover].travel)) / 48.0 + 0.01;
        EXPECT_NEAR(d, ephem::exact_separation(d, harmonic), tolerance)
            << a.first_body << " " << a.second_body;
    }
    EXPECT_GT(dated, 10);

    // A time-line body's date is the earliest hit of the pair's time lines.
    ASSERT_EQ(ephem::calc_time_lines(0, year), 1);
    int compared = 0;
    for (const ephem::DetailAspect& a : found.aspects) {
        // Inside this loop the flag hides the array of the same name. It records that a time line
        // exists for the pair and aspect, even one without hits.
        bool timed = false;
        const ephem::ExactHit* earliest = nullptr;
        for (const ephem::TimeLine& line : year.lines) {
            if (line.mover != a.second_body || line.natal != a.first_body || line.kind != a.kind)
                continue;
            timed = true;
            for (int h = 0; h < line.hit_count; ++h)
                if (earliest == nullptr || line.hits[h].day_number * 24 + line.hits[h].hour <
                                               earliest->day_number * 24 + earliest->hour)
                    earliest = &line.hits[h];
        }
        if (!timed) continue;
        // A time line without a hit means that the aspect must carry no date; a pair with no time
        // line at all was skipped above.
        ASSERT_EQ(a.perfects, earliest != nullptr) << a.first_body << " " << a.second_body;
        if (earliest == nullptr) continue;
        EXPECT_EQ(a.hit.day_number, earliest->day_number);
        EXPECT_EQ(a.hit.hour, earliest->hour);
        EXPECT_EQ(a.hit.retrograde, earliest->retrograde);
        ++compared;
    }
    // Guards against a comparison that passes because no aspect had a matching time line.
    EXPECT_GT(compared, 5);
}

}  // namespace
