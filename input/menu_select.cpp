#include "input/editor.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

void draw_item(const MenuItem& item, int category) {
    print_coloured(item.row, item.column, category, item.text);
}

}  // namespace

uint16_t show_answer_and_read_key(int row, int column, uint16_t hotkey) {
    char answer[2] = {static_cast<char>(hotkey), 0};
    print_coloured(row, column, kHighlightedText, answer);
    set_cursor(row, column + 1);
    return read_key();
}

uint16_t menu_select(int count, int& current, const MenuItem* items, MenuPrompt prompt) {
    for (int i = 0; i < count; ++i) draw_item(items[i], kNormalText);
    for (;;) {
        if (current < 0) current = 0;
        if (current > count - 1) current = count - 1;
        const MenuItem& item = items[current];
        draw_item(item, kSelectedItems);
        uint16_t key = prompt(static_cast<uint16_t>(item.hotkey));
        draw_item(item, kNormalText);
        switch (key) {
            case kKeyUp:
                current = item.up;
                continue;
            case kKeyDown:
                current = item.down;
                continue;
            case kKeyLeft:
                current = item.left;
                continue;
            case kKeyRight:
                current = item.right;
                continue;
            case kKeyEnter:
                return static_cast<uint16_t>(item.hotkey);
            default:
                break;
        }
        int match = -1;
        for (int i = 0; i < count; ++i)
            if (items[i].hotkey != 0 && items[i].hotkey == key) match = i;
        if (match < 0) return key;
        current = match;
    }
}
