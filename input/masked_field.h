// The masked editor for fixed-format values, and the pattern every masked
// field handler shares: edit with the mask until a leave key arrives while
// the value parses as valid. A refused value or character sounds the alarm
// and says why on the message line.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace input {

// The mask in the attribute with each "?" replaced by the next value
// character; also the display-only form of a masked field.
void draw_mask_text(uint8_t attribute, int row, int column, const char* mask, const char* value);

// value is zero-terminated; each "?" of mask shows one value character.
// Edits until a key it does not consume arrives and returns that key.
uint16_t mask_edit(int row, int column, uint16_t& cursor, const char* allowed, const char* mask,
                   char* value);

// Parses the value text and stores it; nullptr when it is valid, else why it
// is refused, for the message line.
using ParseAndStore = const char* (*)(const char* value, void* target);

enum class SidewaysKeys : uint8_t { kStay, kLeave };  // Left/Right at the mask's ends

screen::KeyCode edit_masked_field(int row, int column, const char* allowed, const char* mask,
                                  char* value, SidewaysKeys sideways, ParseAndStore parse,
                                  void* target);

}  // namespace input
