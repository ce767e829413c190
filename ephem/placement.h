// House placement, essential dignities and mutual receptions, of the body
// and dignity counts of the settings.
#pragma once

#include <cstdint>

#include "core/core_record.h"
#include "ephem/aspects_midpoints.h"

namespace ephem {

int16_t sign_of(const core::BodyRecord& body);
void place_in_houses(const ChartSettings& settings, const double* cusps, core::BodyRecord* bodies);
void mark_dignities(const ChartSettings& settings, core::BodyRecord* bodies);
void mark_receptions(const ChartSettings& settings, int16_t same_chart, core::BodyRecord* first,
                     core::BodyRecord* second, AspectMatrix* matrix);

}  // namespace ephem
