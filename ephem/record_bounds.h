// Counts read from the core record, which comes from a file that may be
// damaged, bounded to the tables and arrays they range over.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/core_record.h"

namespace ephem {

inline int16_t bounded_body_count() {
    return std::clamp<int16_t>(core::record.body_count, 0, core::kBodyLimit);
}

inline int16_t bounded_aspect_count() {
    return std::clamp<int16_t>(core::record.aspect_count, 0, core::kAspectKindSlots);
}

// The dignity and reception tables cover the Sun to the Moon.
constexpr int16_t kDignityBodies = 10;

inline int16_t bounded_dignity_count() {
    return std::clamp<int16_t>(core::record.dignity_count, 0, kDignityBodies);
}

}  // namespace ephem
