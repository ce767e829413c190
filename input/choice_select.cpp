/*
 * Lets the user cycle through a table of choices with the left and right arrows, wrapping at both
 * ends. The whole list stands from row 20 with the current entry highlighted, while the field
 * itself shows that entry's text. The caller's value is written once, when a leave key arrives.
 */
#include "input/choice_select.h"

#include <cstring>

#include "core/core_record.h"
#include "input/editor_state.h"
#include "input/field_keys.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

constexpr int kChoiceRow = 20;
constexpr int kChoiceColumn = 9;
// The list runs on to the next row where the window ends (column 75).
constexpr int kChoiceWidth = 75 - kChoiceColumn + 1;

// Entry texts are copied out terminated.
struct EntryText {
    char text[sizeof ChoiceEntry::text + 1];
};

EntryText entry_text(const ChoiceEntry& entry) {
    EntryText shown{};
    std::memcpy(shown.text, entry.text, sizeof entry.text);
    return shown;
}

void draw_in_list(const ChoiceEntry* table, int index, int step, int category) {
    // The last entry of a row needs no two-column gap, hence the + 2. Thirteen-character texts
    // give step 15 and (67 + 2) / 15 = 4 per row, so index 5 lands on row 21, column 24.
    const int per_row = (kChoiceWidth + 2) / step;
    screen::print_coloured(kChoiceRow + index / per_row, kChoiceColumn + index % per_row * step,
                           category, entry_text(table[index]).text);
}

}  // namespace

screen::KeyCode choice_select(int row, int column, int count, int16_t& value,
                              const ChoiceEntry* table, ChoiceChanged on_change) {
    // The first text sets the spacing for all, so a table's texts should be padded to one length.
    // The table must not be empty.
    int step = static_cast<int>(std::strlen(entry_text(table[0]).text)) + 2;
    int current = 0;
    for (int i = 0; i < count; ++i) {
        draw_in_list(table, i, step, core::kNormalText);
        if (table[i].value == value) current = i;
    }
    for (;;) {
        screen::set_cursor(row, column);
        screen::put_string(editor.edit_attribute, entry_text(table[current]).text);
        if (on_change) on_change(row, column, table[current].value);
        draw_in_list(table, current, step, core::kSelectedItems);
        screen::KeyCode key = screen::read_key();
        draw_in_list(table, current, step, core::kNormalText);
        if (key == screen::kKeyLeft) {
            current = current == 0 ? count - 1 : current - 1;
        } else if (key == screen::kKeyRight) {
            current = current == count - 1 ? 0 : current + 1;
        } else if (is_leave_key(key)) {
            // A value that matched no entry leaves as the first entry's, even if no arrow was
            // pressed.
            value = table[current].value;
            return key;
        } else {
            screen::sound_alarm(0);
        }
    }
}

}  // namespace input
