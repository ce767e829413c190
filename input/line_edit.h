// The free-text line editor.
#pragma once

#include <cstdint>

namespace input {

// text holds at most width characters; it has no terminator when full.
// Edits until a key it does not consume arrives and returns that key.
uint16_t line_edit(int row, int column, int width, uint16_t& cursor, bool insert_mode,
                   const char* allowed, char* text);

}  // namespace input
