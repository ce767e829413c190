// The sect of a chart, day or night, and the Part of Fortune it gives.
#pragma once

#include "core/core_record.h"

namespace ephem {

// A night chart has the Sun below the horizon: in houses 1-6 of the chart's
// house system (its house as placed), or, where the chart has no houses
// (a pole), below by its altitude.
bool is_night_chart(const core::BodyRecord& sun, const core::ChartMoment& moment);

// Fortune's longitude in radians, 0 .. 2 pi: by day the Ascendant plus the
// Moon less the Sun, by night the Ascendant plus the Sun less the Moon.
double fortune_longitude(double ascendant, double sun, double moon, bool night);

}  // namespace ephem
