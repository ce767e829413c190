// The atlas browser: the user types the start of a place's name and picks
// the place from the list, which narrows at each key.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/atlas_file.h"

namespace input {

constexpr int32_t kNoAtlasPlace = -1;

// The index of the chosen place, or kNoAtlasPlace when the user left by ESC
// or F1. The search starts with the name the place text begins with (up to
// its first comma), size bytes at most, which the user edits further.
int32_t atlas_select(const core::Atlas& atlas, const char* place, std::size_t size);

}  // namespace input
