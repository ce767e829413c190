// The Moon by a short lunar series, and the mean lunar nodes.
#pragma once

#include "core/core_record.h"

namespace ephem {

// Bodies 9 (Moon), 14 (north node) and 15 (south node); one progress step.
void calc_moon_and_nodes(const core::ChartMoment& moment, core::BodyRecord* bodies);
// The Moon's motion in longitude at the moment, radians a day: the
// derivative of the series above, which the bodies' travel does not keep.
double builtin_moon_motion(const core::ChartMoment& moment);

}  // namespace ephem
