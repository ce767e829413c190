// A menu of items placed on the screen, moved through with the arrow keys
// and chosen by Enter or an item's hotkey.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace input {

struct MenuItem {
    int16_t row;
    int16_t column;
    int16_t up;
    int16_t down;
    int16_t left;
    int16_t right;
    int16_t hotkey;  // 0 for a line that is only shown
    const char* text;
};

// Shows the highlighted item's hotkey character and reads one key.
using MenuPrompt = screen::KeyCode (*)(screen::KeyCode hotkey);

// Edits until a key it does not consume arrives and returns that key (the
// hotkey of the item Enter chose).
screen::KeyCode menu_select(int count, int& current, const MenuItem* items, MenuPrompt prompt);
// The menus' prompt: the hotkey character in Highlighted Text at (row, column),
// the cursor just after it, then one key.
screen::KeyCode show_answer_and_read_key(int row, int column, screen::KeyCode hotkey);

}  // namespace input
