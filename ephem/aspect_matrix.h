// The aspect and midpoint of a pair of bodies, and the matrix of every pair
// of two charts.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace ephem {

#pragma pack(push, 1)
struct AspectCell {
    int16_t kind;  // index into aspect_kinds, -1 when none matched, kNoPosition
    uint16_t reception;
    double orb;       // degrees
    double midpoint;  // radians
};
#pragma pack(pop)
static_assert(sizeof(AspectCell) == 20);
// The kind of a cell with a body that is left out (core::kFlagLeftOut): no
// aspect and no midpoint.
constexpr int16_t kNoPosition = -2;

// Every body a chart can have, the extra points included.
constexpr int kMatrixSide = core::kBodyLimit;
struct AspectMatrix {
    AspectCell cells[kMatrixSide * kMatrixSide];  // cell kMatrixSide * i + j
};

}  // namespace ephem
