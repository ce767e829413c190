// The aspect and midpoint of a pair of bodies, and the matrix of every pair
// of two charts.
#pragma once

#include <cstdint>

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

}  // namespace ephem
