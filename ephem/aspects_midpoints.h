// Aspects between bodies, their midpoints, and the full matrix of two charts.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace ephem {

#pragma pack(push, 1)
struct AspectCell {
    int16_t kind;  // index into aspect_kinds, -1 when none matched
    uint16_t reception;
    double orb;       // degrees
    double midpoint;  // radians
};
#pragma pack(pop)
static_assert(sizeof(AspectCell) == 20);

constexpr int kMatrixSide = 17;
struct AspectMatrix {
    AspectCell cells[kMatrixSide * kMatrixSide];  // cell 17*i + j
};

void find_aspect(const core::BodyRecord& a, const core::BodyRecord& b, AspectCell& cell);
void find_midpoint(const core::BodyRecord& a, const core::BodyRecord& b, AspectCell& cell);
int16_t aspects_of_body(const core::BodyRecord& body, const core::BodyRecord* bodies,
                        AspectCell* cells);
int16_t build_aspect_matrix(const core::BodyRecord* first, const core::BodyRecord* second,
                            AspectMatrix& m);

}  // namespace ephem
