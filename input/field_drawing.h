// Drawing of text and masked fields, shared by the editors (edit attribute)
// and the display-only forms (show attribute).
#pragma once

#include <cstdint>

namespace input {

// width cells: the text (bounded by width), then blanks.
void draw_text_cells(uint8_t attribute, int row, int column, int width, const char* text);
// The mask with each "?" replaced by the next value character.
void draw_mask_text(uint8_t attribute, int row, int column, const char* mask, const char* value);

}  // namespace input
