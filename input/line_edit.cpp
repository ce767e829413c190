/*
 * Edits one text field of fixed width in the caller's own buffer. line_edit reads keys in a loop,
 * changes the buffer through delete_at and insert_at, redraws the field after a change and returns
 * the first key it has no use for. Its cursor argument holds the position and, in high bits, the
 * flags for drawing and for a suggested text.
 */
#include "input/line_edit.h"

#include <cstring>

#include "input/editor_state.h"
#include "screen/text_helpers.h"
#include "screen/video.h"

namespace input {

namespace {

// A full field has no terminator; the search then ends at width and width is the length.
int text_length(const char* text, int width) {
    const void* end = std::memchr(text, 0, static_cast<std::size_t>(width));
    return end ? static_cast<int>(static_cast<const char*>(end) - text) : width;
}

void set_length(char* text, int width, int length) {
    if (length < width) text[length] = 0;
}

void delete_at(char* text, int width, int position) {
    int length = text_length(text, width);
    if (position >= length) return;
    std::memmove(text + position, text + position + 1,
                 static_cast<std::size_t>(length - position - 1));
    set_length(text, width, length - 1);
    editor.modified = true;
}

// Needs position < width. A gap between the end of the text and position is filled with blanks,
// and a full field loses its last character: with width 5, x at position 1 of abcde gives axbcd.
void insert_at(char* text, int width, int position, char character) {
    int length = text_length(text, width);
    for (; length < position; ++length) text[length] = ' ';
    int kept = length < width ? length : width - 1;
    std::memmove(text + position + 1, text + position, static_cast<std::size_t>(kept - position));
    text[position] = character;
    set_length(text, width, kept + 1);
    editor.modified = true;
}

}  // namespace

void draw_text_cells(uint8_t attribute, int row, int column, int width, const char* text) {
    screen::set_cursor(row, column);
    bool ended = false;
    for (int i = 0; i < width; ++i) {
        ended = ended || text[i] == 0;
        screen::put_char(attribute, static_cast<uint8_t>(ended ? ' ' : text[i]));
    }
}

uint16_t line_edit(int row, int column, int width, uint16_t& cursor, bool insert_mode,
                   const char* allowed, char* text) {
    if (cursor & kDrawField) {
        cursor &= static_cast<uint16_t>(~kDrawField);
        draw_text_cells(editor.edit_attribute, row, column, width, text);
    }
    bool suggestion = (cursor & kReplaceSuggestion) != 0;
    cursor &= static_cast<uint16_t>(~kReplaceSuggestion);
    // Both flag bits must be gone by now, or they would count as part of the position.
    if (cursor > width) cursor = static_cast<uint16_t>(width);
    for (;;) {
        screen::set_cursor(row, column + cursor);
        screen::KeyCode key = screen::read_key();
        const bool typed = key != 0 && (key & 0xFF00) == 0 &&
                           screen::contains_char(allowed, static_cast<char>(key));
        // A typed character clears the text and is then inserted at 0 below; for Backspace the
        // clearing is the whole work.
        if (suggestion && (typed || key == screen::kKeyBackspace)) {
            std::memset(text, 0, static_cast<std::size_t>(width));
            cursor = 0;
            editor.modified = true;
            suggestion = false;
            if (!typed) {
                draw_text_cells(editor.edit_attribute, row, column, width, text);
                continue;
            }
        }
        const bool taken = typed || key == screen::kKeyHome || key == screen::kKeyEnd ||
                           key == screen::kKeyLeft || key == screen::kKeyRight ||
                           key == screen::kKeyDel || key == screen::kKeyBackspace;
        if (!taken) {
            // Puts the bit back, so a later call with the same cursor still takes the text as a
            // suggestion.
            if (suggestion) cursor |= kReplaceSuggestion;
            return key;
        }
        suggestion = false;
        switch (key) {
            case screen::kKeyHome:
                cursor = 0;
                continue;
            case screen::kKeyEnd:
                cursor = static_cast<uint16_t>(text_length(text, width));
                continue;
            case screen::kKeyLeft:
                if (cursor > 0) --cursor;
                continue;
            case screen::kKeyRight:
                // The cursor may pass the end of the text and rest at width, one past the last
                // cell, where typing is ignored.
                if (cursor < width) ++cursor;
                continue;
            case screen::kKeyBackspace:
                if (cursor == 0) continue;
                --cursor;
                delete_at(text, width, cursor);
                break;
            case screen::kKeyDel:
                delete_at(text, width, cursor);
                break;
            default:
                if (cursor >= width) continue;
                // Overwriting is a deletion and an insertion, so the rest keeps its place: x over
                // b in abcd goes through acd to axcd.
                if (!insert_mode) delete_at(text, width, cursor);
                insert_at(text, width, cursor, static_cast<char>(key));
                ++cursor;
                break;
        }
        draw_text_cells(editor.edit_attribute, row, column, width, text);
    }
}

}  // namespace input
