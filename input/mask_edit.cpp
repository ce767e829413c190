/*
 * Edits a value through a mask, where each "?" cell shows one character of the value and the other
 * mask characters are stepped over. The cursor counts characters of the value, and a table of
 * offsets turns it into a screen column. Typing replaces characters, so the value keeps its
 * length. A key that can't be used here, such as an arrow at either end, goes back to the caller.
 */
#include <cstring>

#include "input/editor.h"
#include "input/field_drawing.h"
#include "screen/text_helpers.h"
#include "screen/video.h"

namespace input {

namespace {

// Column offsets of the mask's "?" cells, one per editable value character.
int question_marks(const char* mask, int* offsets, int limit) {
    int count = 0;
    for (int i = 0; mask[i] && count < limit; ++i)
        if (mask[i] == '?') offsets[count++] = i;
    return count;
}

}  // namespace

uint16_t mask_edit(int row, int column, uint16_t& cursor, const char* allowed, const char* mask,
                   char* value) {
    constexpr int kMaxCells = 32;
    int offsets[kMaxCells];
    int value_length = static_cast<int>(std::strlen(value));
    // The value's length also bounds the cells, so typing can't overwrite its zero byte: four "?"
    // with the value "12" give two cells.
    int cells = question_marks(mask, offsets, value_length < kMaxCells ? value_length : kMaxCells);
    if (cursor & kDrawField) {
        cursor &= static_cast<uint16_t>(~kDrawField);
        draw_mask_text(editor.edit_attribute, row, column, mask, value);
    }
    // With no cell the index would become -1, so this case just waits for one key and returns it.
    if (cells == 0) {
        screen::set_cursor(row, column);
        return screen::read_key();
    }
    int index = cursor >= cells ? cells - 1 : cursor;
    screen::KeyCode key;
    for (;;) {
        screen::set_cursor(row, column + offsets[index]);
        key = screen::read_key();
        if (key == screen::kKeyHome) {
            index = 0;
            continue;
        }
        if (key == screen::kKeyEnd) {
            index = cells - 1;
            continue;
        }
        if (key == screen::kKeyLeft || key == screen::kKeyBackspace) {
            // Backspace moves like Left and erases nothing; from the first cell either key leaves.
            if (index == 0) break;
            --index;
            continue;
        }
        if (key == screen::kKeyRight) {
            if (index == cells - 1) break;
            ++index;
            continue;
        }
        if (key & 0xFF00) break;
        if (key == 0 || !screen::contains_char(allowed, static_cast<char>(key))) break;
        value[index] = static_cast<char>(key);
        // On the last cell the cursor stays, and the next character replaces the one just typed.
        if (index < cells - 1) ++index;
        editor.modified = true;
        draw_mask_text(editor.edit_attribute, row, column, mask, value);
    }
    // Handed back so that another call goes on at the same cell.
    cursor = static_cast<uint16_t>(index);
    return key;
}

}  // namespace input
