// The two colour sets of the colour categories, in the order of
// CoreRecord::colours. Monochrome is also what a fresh record starts with.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace core {

inline constexpr int16_t kMonochromeSet[kColourCategories] = {0x07, 0x07, 0x07, 0x70,
                                                              0x70, 0xF0, 0x70, 0x09};
inline constexpr int16_t kColourSet[kColourCategories] = {0x1F, 0x1E, 0x1F, 0x71,
                                                          0x71, 0xF4, 0x71, 0x30};

}  // namespace core
