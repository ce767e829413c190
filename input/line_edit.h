// The free-text line editor.
#pragma once

#include <cstdint>

namespace input {

// With this bit set in line_edit's cursor the text is a suggestion: the first
// character typed replaces it whole and a first Backspace erases it; any
// other key the field takes keeps it for editing.
constexpr uint16_t kReplaceSuggestion = 0x4000;

// width cells in the attribute: the text (bounded by width), then blanks;
// also the display-only form of a text field.
void draw_text_cells(uint8_t attribute, int row, int column, int width, const char* text);

// text holds at most width characters; it has no terminator when full.
// Edits until a key it does not consume arrives and returns that key.
uint16_t line_edit(int row, int column, int width, uint16_t& cursor, bool insert_mode,
                   const char* allowed, char* text);

}  // namespace input
