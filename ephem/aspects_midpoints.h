// Aspects between bodies, their midpoints, and the full matrix of two charts,
// by the aspect kinds and body count of the settings.
#pragma once

#include <cstdint>

#include "core/core_record.h"
#include "ephem/aspect_matrix.h"
#include "ephem/chart_engine.h"

namespace ephem {

void find_aspect(const ChartSettings& settings, const core::BodyRecord& a,
                 const core::BodyRecord& b, AspectCell& cell);
void find_midpoint(const core::BodyRecord& a, const core::BodyRecord& b, AspectCell& cell);
int16_t aspects_of_body(const ChartSettings& settings, const core::BodyRecord& body,
                        const core::BodyRecord* bodies, AspectCell* cells);
int16_t build_aspect_matrix(const ChartSettings& settings, const core::BodyRecord* first,
                            const core::BodyRecord* second, AspectMatrix& m);

}  // namespace ephem
