// The Moon by a short lunar series, and the mean lunar nodes.
#pragma once

#include "core/core_record.h"

namespace ephem {

// Bodies 9 (Moon), 14 (north node) and 15 (south node); one progress step.
void calc_moon_and_nodes(const core::ChartMoment& moment, core::BodyRecord* bodies);

}  // namespace ephem
