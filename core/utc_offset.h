#pragma once
// A chart's offset from Greenwich, west-positive as gmt_offset is: the record
// keeps the whole hours (truncated toward zero, so older readers see the
// hours they always did) in gmt_offset and the rest, with the same sign, in
// its offset remainder.

#include <cstdint>

namespace core {

// The zone a chart's offset was typed for when it is an international one
// (INT, any offset): ChartInput.zone's value for it.
constexpr int16_t kZoneInt = -1;

struct SplitOffset {
    int16_t hours;
    int16_t remainder_seconds;
};

constexpr int32_t whole_offset_seconds(int16_t hours, int16_t remainder_seconds) {
    return int32_t{hours} * 3600 + remainder_seconds;
}

constexpr SplitOffset split_offset(int32_t seconds) {
    return {static_cast<int16_t>(seconds / 3600), static_cast<int16_t>(seconds % 3600)};
}

static_assert(split_offset(-2400).hours == 0 && split_offset(-2400).remainder_seconds == -2400);
static_assert(split_offset(-19800).hours == -5 && split_offset(-19800).remainder_seconds == -1800);
static_assert(whole_offset_seconds(5, 0) == 18000);

}  // namespace core
