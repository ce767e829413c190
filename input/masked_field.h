// The pattern every masked field handler shares: edit with the mask until a
// leave key arrives while the value parses as valid.
#pragma once

#include <cstdint>

// Parses the value text, stores it, answers whether it is valid.
using ParseAndStore = bool (*)(const char* value, void* target);

enum class SidewaysKeys : uint8_t { kStay, kLeave };  // Left/Right at the mask's ends

uint16_t edit_masked_field(int row, int column, const char* allowed, const char* mask, char* value,
                           SidewaysKeys sideways, ParseAndStore parse, void* target);
