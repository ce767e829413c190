// House placement, essential dignities and mutual receptions.
#pragma once

#include <cstdint>

#include "core/core_record.h"
#include "ephem/aspects_midpoints.h"

namespace ephem {

int16_t sign_of(const core::BodyRecord& body);
void place_in_houses(const double* cusps, core::BodyRecord* bodies);
void mark_dignities(core::BodyRecord* bodies);
void mark_receptions(int16_t same_chart, core::BodyRecord* first, core::BodyRecord* second,
                     AspectMatrix* matrix);

}  // namespace ephem
