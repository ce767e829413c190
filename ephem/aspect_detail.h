// The aspect detail of a chart, or of two charts: every aspect in order of
// orb, whether it is applying or separating, for a transit the moment it
// perfects within the year, and the patterns among the planets.
#pragma once

#include <cstdint>
#include <vector>

#include "core/core_record.h"
#include "ephem/aspect_motion.h"
#include "ephem/aspect_orbs.h"
#include "ephem/aspect_patterns.h"
#include "ephem/time_lines.h"

namespace ephem {

struct DetailAspect {
    int16_t first_body;   // body of the first chart
    int16_t second_body;  // body of the second chart (the same chart for one chart)
    int16_t kind;         // index into the aspect table
    double orb;           // degrees from exact
    AspectMotion motion;
    bool perfects;  // a transit that is exact within the year, at hit
    ExactHit hit;
};

struct AspectDetail {
    bool pair;  // two charts: the first body is the first chart's
    std::vector<DetailAspect> aspects;
    // Patterns among points, whose chart is 0 for the first and 1 for the
    // second; a pair's patterns each take bodies of both charts.
    std::vector<PatternPoint> points;
    std::vector<AspectPattern> patterns;
};

// A chart's bodies with their daily motions in radians (0 for a body held
// still).
struct DetailChart {
    const core::BodyRecord* bodies;
    double motions[core::kBodySlots];
};

// The motions of a chart's bodies at its moment: the planets' travel, the
// Moon's from the precise library; the angles, the nodes and Fortune are
// held still.
void measure_motions(const core::ChartMoment& moment, int16_t zodiac, DetailChart& chart);

// What a transit's exact hits are found by: its year, with the clock and
// calendar set, and the natal bodies they are timed against.
struct TransitTiming {
    const TimeLineYear* year;
    const core::BodyRecord* natal;
};

// The detail of one chart (second is first, same_chart) or of two, with the
// orbs of the column for two charts, over the settings' bodies and aspect
// kinds; the node pair of one chart, always opposed, is left out. With a
// transit's timing each aspect of a moving body of the second chart to the
// first gets its next exact hit.
AspectDetail build_aspect_detail(const ChartSettings& settings, const DetailChart& first,
                                 const DetailChart& second, bool same_chart, OrbColumn column,
                                 const TransitTiming* timing);

}  // namespace ephem
