/*
 * Draws a set of menu items and moves a highlight among them until a key leaves the menu. The
 * caller's prompt reads the keys, and the neighbour numbers stored in the items decide where an
 * arrow leads.
 */
#include "input/menu_select.h"

#include "core/core_record.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

void draw_item(const MenuItem& item, int category) {
    screen::print_coloured(item.row, item.column, category, item.text);
}

}  // namespace

screen::KeyCode show_answer_and_read_key(int row, int column, screen::KeyCode hotkey) {
    // Two characters, because the printing call takes a zero-terminated string.
    char answer[2] = {static_cast<char>(hotkey), 0};
    screen::print_coloured(row, column, core::kHighlightedText, answer);
    screen::set_cursor(row, column + 1);
    return screen::read_key();
}

// count must be at least 1, as items[current] is read on every pass. current is the caller's
// variable, so it still tells the highlighted item after the return.
screen::KeyCode menu_select(int count, int& current, const MenuItem* items, MenuPrompt prompt) {
    for (int i = 0; i < count; ++i) draw_item(items[i], core::kNormalText);
    for (;;) {
        // Neighbour numbers may point outside the menu: with five items, -1 becomes 0 and 5
        // becomes 4.
        if (current < 0) current = 0;
        if (current > count - 1) current = count - 1;
        const MenuItem& item = items[current];
        draw_item(item, core::kSelectedItems);
        screen::KeyCode key = prompt(static_cast<screen::KeyCode>(item.hotkey));
        draw_item(item, core::kNormalText);
        switch (key) {
            case screen::kKeyUp:
                current = item.up;
                continue;
            case screen::kKeyDown:
                current = item.down;
                continue;
            case screen::kKeyLeft:
                current = item.left;
                continue;
            case screen::kKeyRight:
                current = item.right;
                continue;
            case screen::kKeyEnter:
                return static_cast<screen::KeyCode>(item.hotkey);
            default:
                break;
        }
        int match = -1;
        // Lines with hotkey 0 are passed over, and the last of several equal hotkeys wins. A match
        // only moves the highlight; Enter must follow to return that item's hotkey.
        for (int i = 0; i < count; ++i)
            if (items[i].hotkey != 0 && items[i].hotkey == key) match = i;
        if (match < 0) return key;
        current = match;
    }
}

}  // namespace input
