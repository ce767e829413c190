/*
 * Builds the aspect and pattern lists of one chart or of a pair of charts. build_aspect_detail
 * first collects the aspects, sorted by orb, then adds exact hits when transit timing is given,
 * and last looks for patterns among a smaller set of bodies. The aspect step reads both the places
 * and the motions of a DetailChart, so measure_motions has to fill the motions from finished
 * bodies beforehand. Natal orbs apply within a chart, and the chosen orb column between two
 * charts.
 */
#include "ephem/aspect_detail.h"

#include <algorithm>

#include "ephem/angles.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/extra_points.h"
#include "ephem/moments.h"
#include "ephem/precise_ephemeris.h"

namespace ephem {

namespace {

// The patterns are looked for among the Sun to Pluto and the Moon, and the
// points after Fortune when the chart has them.
constexpr int16_t kPatternBodies[] = {core::kSun,     core::kMercury, core::kVenus, core::kMars,
                                      core::kJupiter, core::kSaturn,  core::kUranus,
                                      core::kNeptune, core::kPluto,   core::kMoon,
                                      17,             18};

// The nodes of one chart are always opposite each other, so their aspect would say nothing.
bool node_pair(int16_t a, int16_t b) {
    return (a == core::kNorthNode && b == core::kSouthNode) ||
           (a == core::kSouthNode && b == core::kNorthNode);
}

// 0 stands for no aspect, which find_aspect marks with a negative kind.
int16_t harmonic_of(const ChartSettings& settings, const AspectCell& cell) {
    return cell.kind >= 0 ? settings.aspect_kinds[cell.kind].harmonic : int16_t{0};
}

// A transit body's exact hit: the south node is the north node's opposite point.
bool transit_hit(const ChartSettings& pair, const TransitTiming& timing, const DetailAspect& aspect,
                 ExactHit& hit) {
    int16_t mover = aspect.second_body;
    double natal_longitude = timing.natal[aspect.first_body].longitude;
    if (mover == core::kSouthNode) {
        mover = core::kNorthNode;
        // An aspect of the south node to a place is the same aspect of the north node to the place
        // half a turn away. The target can drop below zero: 1.0 becomes about -2.14.
        natal_longitude -= kPi;
    }
    // Other bodies get no search, and the function answers false without touching hit.
    const bool moves = (mover >= core::kSun && mover <= core::kMoon) || mover == core::kNorthNode;
    return moves && next_exact_hit(pair, mover, natal_longitude, aspect.kind, *timing.year, hit);
}

void find_detail_aspects(const ChartSettings& pair, const DetailChart& first,
                         const DetailChart& second, bool same_chart, int16_t body_count,
                         AspectDetail& detail) {
    for (int16_t i = 0; i < body_count; ++i) {
        // Within one chart each pair is taken once and no body meets itself; between two charts
        // the full grid is needed, as body i of the first and j of the second differ from j and i.
        // Three bodies give 3 pairs in one chart and 9 between two.
        for (int16_t j = same_chart ? i + 1 : 0; j < body_count; ++j) {
            if (same_chart && node_pair(i, j)) continue;
            AspectCell cell{};
            find_aspect(pair, first.bodies[i], second.bodies[j], cell);
            if (cell.kind < 0) continue;
            DetailAspect aspect{};
            aspect.first_body = i;
            aspect.second_body = j;
            aspect.kind = cell.kind;
            aspect.orb = cell.orb;
            aspect.motion = aspect_motion(first.bodies[i].longitude, first.motions[i],
                                          second.bodies[j].longitude, second.motions[j],
                                          harmonic_of(pair, cell));
            detail.aspects.push_back(aspect);
        }
    }
    // A stable sort keeps aspects of equal orb in body order.
    std::stable_sort(detail.aspects.begin(), detail.aspects.end(),
                     [](const DetailAspect& a, const DetailAspect& b) { return a.orb < b.orb; });
}

void find_detail_patterns(const ChartSettings& settings, const ChartSettings& pair,
                          const DetailChart& first, const DetailChart& second, bool same_chart,
                          int16_t body_count, AspectDetail& detail) {
    const DetailChart* charts[2] = {&first, &second};
    // For a single chart only the first is read, or each point would enter twice. Left-out bodies
    // are skipped here, so a point's index is not its body number.
    for (int c = 0; c < (same_chart ? 1 : 2); ++c)
        for (int16_t body : kPatternBodies)
            if (body < body_count && !left_out(charts[c]->bodies[body]))
                detail.points.push_back({static_cast<int16_t>(c), body,
                                         charts[c]->bodies[body].longitude});
    // Points beyond the limit stay in detail.points but take no part in the search.
    const int n = std::min(static_cast<int>(detail.points.size()), kMostPatternPoints);
    std::vector<int16_t> harmonics(n * n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const PatternPoint& a = detail.points[i];
            const PatternPoint& b = detail.points[j];
            AspectCell cell{};
            // Two points of the same chart are measured with the natal orbs, points of different
            // charts with the pair's.
            find_aspect(a.chart == b.chart ? settings : pair, charts[a.chart]->bodies[a.body],
                        charts[b.chart]->bodies[b.body], cell);
            harmonics[n * i + j] = harmonic_of(settings, cell);
        }
    }
    for (const AspectPattern& pattern : find_patterns(detail.points.data(), n, harmonics.data())) {
        bool charts_in[2] = {false, false};
        // Pattern members are indexes into detail.points, so that list must keep its order as long
        // as the patterns are used.
        for (int m = 0; m < pattern.count; ++m) charts_in[detail.points[pattern.members[m]].chart] = true;
        // In a pair, a pattern lying wholly in one chart is dropped, as it says nothing about the
        // two together.
        if (same_chart || (charts_in[0] && charts_in[1])) detail.patterns.push_back(pattern);
    }
}

}  // namespace

void measure_motions(const core::ChartMoment& moment, int16_t zodiac, DetailChart& chart) {
    // Bodies that none of the steps below covers keep a motion of 0.
    std::fill(std::begin(chart.motions), std::end(chart.motions), 0.0);
    for (int16_t body = core::kSun; body < core::kMoon; ++body)
        chart.motions[body] = chart.bodies[body].travel;
    for (int16_t body = core::kFortune + 1; body < core::kBodySlots; ++body)
        chart.motions[body] = chart.bodies[body].travel;
    // The built-in series give the Moon's place only: its motion is the
    // precise library's, as the time lines take it.
    const int16_t moon = core::kMoon;
    core::BodyRecord moved[core::kBodyLimit]{};
    // Only the travel is taken from this result; the Moon's place in chart.bodies stays as it was.
    precise_movers(centuries_of(moment.day_number, moment.gmt_hours), zodiac, &moon, 1, moved);
    chart.motions[moon] = moved[moon].travel;
}

AspectDetail build_aspect_detail(const ChartSettings& settings, const DetailChart& first,
                                 const DetailChart& second, bool same_chart, OrbColumn column,
                                 const TransitTiming* timing) {
    AspectDetail detail;
    detail.pair = !same_chart;
    const ChartSettings natal = with_orbs(settings, kNatalOrbs);
    // For a single chart the column argument is ignored and both settings carry natal orbs.
    const ChartSettings pair = with_orbs(settings, same_chart ? kNatalOrbs : column);
    const int16_t count = bounded_body_count(settings);
    find_detail_aspects(pair, first, second, same_chart, count, detail);
    // The hits are searched with the same orb settings that found the aspects. Without timing this
    // step is skipped.
    if (timing != nullptr)
        for (DetailAspect& aspect : detail.aspects)
            aspect.perfects = transit_hit(pair, *timing, aspect, aspect.hit);
    find_detail_patterns(natal, pair, first, second, same_chart, count, detail);
    return detail;
}

}  // namespace ephem
