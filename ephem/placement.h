// House placement, essential dignities and mutual receptions.
#pragma once

#include <cstdint>

#include "core/core_record.h"
#include "ephem/aspects_midpoints.h"

int16_t sign_of(const BodyRecord& body);
void place_in_houses(const double* cusps, BodyRecord* bodies);
void mark_dignities(BodyRecord* bodies);
void mark_receptions(int16_t same_chart, BodyRecord* first, BodyRecord* second,
                     AspectMatrix* matrix);
