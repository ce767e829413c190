/*
 * Writes plain and masked field contents a cell at a time after a single cursor placement, relying
 * on put_char to move on.
 */
#include "input/field_drawing.h"

#include "screen/video.h"

namespace input {

void draw_text_cells(uint8_t attribute, int row, int column, int width, const char* text) {
    screen::set_cursor(row, column);
    bool ended = false;
    for (int i = 0; i < width; ++i) {
        // Stays set once the terminator is met, so nothing behind it is read.
        ended = ended || text[i] == 0;
        screen::put_char(attribute, static_cast<uint8_t>(ended ? ' ' : text[i]));
    }
}

void draw_mask_text(uint8_t attribute, int row, int column, const char* mask, const char* value) {
    screen::set_cursor(row, column);
    const char* next = value;
    for (const char* m = mask; *m; ++m) {
        char shown = *m;
        if (shown == '?') shown = *next ? *next++ : ' ';
        screen::put_char(attribute, static_cast<uint8_t>(shown));
    }
}

}  // namespace input
