/*
 * Lets the user overtype a fixed-format value in place and hands the text to the caller's parser
 * when a key asks to leave. edit_masked_field runs mask_edit repeatedly on the same text and
 * cursor; mask_edit moves between the mask's cells and returns the first key it does not consume.
 * Typing replaces characters without inserting or deleting, so the value keeps its length. A
 * change is noted in editor.modified and reaches core::record once the parser accepts the text.
 */
#include "input/masked_field.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/core_record.h"
#include "input/editor_state.h"
#include "input/field_keys.h"
#include "screen/text_helpers.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

// "Only digits can be typed here", or the letters the field takes ("Only N
// or S can be typed here"); nullptr for a key that is no character.
const char* character_refusal(screen::KeyCode key, const char* allowed) {
    // The caller still sounds the alarm for such a key, but leaves the message line as it is.
    if (key < ' ' || key > '~') return nullptr;
    if (std::strpbrk(allowed, "0123456789") != nullptr) return "Only digits can be typed here";
    // Static so that the returned pointer outlives the call; the next refusal for a letter field
    // overwrites the text.
    static char refusal[48];
    std::string letters;
    for (const char* c = allowed; *c != '\0'; ++c) {
        // Skipping lower-case forms keeps the message short: an allowed set of "NSns" yields "N or
        // S".
        if (*c < 'A' || *c > 'Z') continue;
        if (!letters.empty()) letters += " or ";
        letters += *c;
    }
    std::snprintf(refusal, sizeof refusal, "Only %s can be typed here", letters.c_str());
    return refusal;
}

// Column offsets of the mask's "?" cells, one per editable value character.
int question_marks(const char* mask, int* offsets, int limit) {
    int count = 0;
    for (int i = 0; mask[i] && count < limit; ++i)
        if (mask[i] == '?') offsets[count++] = i;
    return count;
}

}  // namespace

void draw_mask_text(uint8_t attribute, int row, int column, const char* mask, const char* value) {
    screen::set_cursor(row, column);
    const char* next = value;
    for (const char* m = mask; *m; ++m) {
        char shown = *m;
        if (shown == '?') shown = *next ? *next++ : ' ';
        screen::put_char(attribute, static_cast<uint8_t>(shown));
    }
}

uint16_t mask_edit(int row, int column, uint16_t& cursor, const char* allowed, const char* mask,
                   char* value) {
    constexpr int kMaxCells = 32;
    int offsets[kMaxCells];
    int value_length = static_cast<int>(std::strlen(value));
    int cells = question_marks(mask, offsets, value_length < kMaxCells ? value_length : kMaxCells);
    // kDrawField travels inside cursor as a request for a first drawing, and must be cleared
    // before cursor serves as a cell index below.
    if (cursor & kDrawField) {
        cursor &= static_cast<uint16_t>(~kDrawField);
        draw_mask_text(editor.edit_attribute, row, column, mask, value);
    }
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
        // Backspace only steps left; it erases nothing.
        if (key == screen::kKeyLeft || key == screen::kKeyBackspace) {
            if (index == 0) break;
            --index;
            continue;
        }
        if (key == screen::kKeyRight) {
            if (index == cells - 1) break;
            ++index;
            continue;
        }
        // Tested before the cast to char below, which would drop the high byte and could make such
        // a key look like an allowed character.
        if (key & 0xFF00) break;
        if (key == 0 || !screen::contains_char(allowed, static_cast<char>(key))) break;
        value[index] = static_cast<char>(key);
        // The last cell keeps the cursor, so a further character overwrites it.
        if (index < cells - 1) ++index;
        editor.modified = true;
        draw_mask_text(editor.edit_attribute, row, column, mask, value);
    }
    cursor = static_cast<uint16_t>(index);
    return key;
}

screen::KeyCode edit_masked_field(int row, int column, const char* allowed, const char* mask,
                                  char* value, SidewaysKeys sideways, ParseAndStore parse,
                                  void* target) {
    editor.modified = false;
    drop_held_message();
    // The stored value's text, which Esc puts back over a refused one.
    const std::string stored = value;
    uint16_t cursor = kDrawField;
    bool refused = false;
    for (;;) {
        // On return cursor holds the plain cell index, so after a refusal editing goes on in the
        // cell where it stopped.
        uint16_t key = mask_edit(row, column, cursor, allowed, mask, value);
        bool is_sideways = key == screen::kKeyLeft || key == screen::kKeyRight;
        if (is_sideways && sideways == SidewaysKeys::kStay) continue;
        const char* refusal = nullptr;
        if (!is_sideways && !is_leave_key(key)) {
            refusal = character_refusal(key, allowed);
        } else if ((refusal = parse(value, target)) == nullptr) {
            if (refused) screen::clear_message();
            if (take_modified()) core::record.calc_field_changed = 1;
            return key;
        } else if (key == screen::kKeyEsc) {
            // Esc gives the refused value up: the stored one stays, and the
            // reason stays on the message line.
            std::memcpy(value, stored.c_str(), stored.size() + 1);
            draw_mask_text(editor.show_attribute, row, column, mask, value);
            // The typed text is gone, so it must not count as a change.
            editor.modified = false;
            screen::error_message(refusal);
            hold_message(refusal, true);
            screen::sound_alarm(0);
            return key;
        }
        if (refusal != nullptr) {
            screen::error_message(refusal);
            refused = true;
        }
        screen::sound_alarm(0);
    }
}

}  // namespace input
