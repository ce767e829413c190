// Chiron and Black Moon Lilith, the extra points a chart's settings choose:
// body entries 17 and 18 in the order of their bits (one point chosen takes
// entry 17). Lilith is the mean lunar apogee of the chart's ephemeris;
// Chiron comes from the library's asteroid file in either ephemeris and is
// left out where the file has no position for the moment.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/core_record.h"
#include "ephem/chart_engine.h"
#include "ephem/ephemeris_choice.h"

namespace ephem {

// Fills the entries of the points the settings choose within their body count.
void calc_extra_points(const EphemerisTheory& ephemeris, const ChartSettings& settings,
                       const core::ChartMoment& moment, core::BodyRecord* bodies);

// A point with no position for its chart: placed, aspected and drawn nowhere.
constexpr bool left_out(const core::BodyRecord& body) {
    return (body.flags & core::kFlagLeftOut) != 0;
}

// Why a left-out point has no position, for the message line and the
// pages: "CHIRON left out: ..."; false when the body is not left out or
// its entry holds no point.
bool left_out_notice(const core::BodyRecord& body, int16_t points, int16_t index, char* out,
                     std::size_t size);
// The notice of the first left-out body of a chart's count.
bool chart_left_out_notice(const core::BodyRecord* bodies, int16_t body_count, int16_t points,
                           char* out, std::size_t size);

}  // namespace ephem
