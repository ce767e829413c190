// The atlas browser: the user types the start of a place's name and picks
// the place from the list, which narrows at each key.
#pragma once

#include <cstdint>

#include "core/atlas_file.h"

namespace input {

constexpr int32_t kNoAtlasPlace = -1;

// The index of the chosen place, or kNoAtlasPlace when the user left by ESC
// or F1.
int32_t atlas_select(const core::Atlas& atlas);

}  // namespace input
