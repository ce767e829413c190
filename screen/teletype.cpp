// Text "to standard output" while a program owns the screen: onto the page
// at the cursor, as the PC's teletype output wrote it.
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/video_page.h"

namespace screen {

namespace {

constexpr int kTabWidth = 8;

void new_line() {
    video_page->cursor_column = 0;
    if (video_page->cursor_row < kScreenRows - 1) {
        ++video_page->cursor_row;
    } else {
        scroll_window_up(kBlankAttribute, 1, 1, kScreenRows, kScreenColumns);
    }
}

void teletype_char(uint8_t character) {
    switch (character) {
        case '\n':
            new_line();
            return;
        case '\r':
            video_page->cursor_column = 0;
            return;
        case '\b':
            if (video_page->cursor_column > 0) --video_page->cursor_column;
            return;
        case '\t':
            do teletype_char(' ');
            while (video_page->cursor_column % kTabWidth != 0);
            return;
        default:
            break;
    }
    Cell& cell = video_page->cells[video_page->cursor_row][video_page->cursor_column];
    cell.character = character;
    if (video_page->cursor_column < kScreenColumns - 1) {
        ++video_page->cursor_column;
    } else {
        new_line();
    }
}

}  // namespace

void teletype_write(const char* text) {
    for (; *text != '\0'; ++text) teletype_char(static_cast<uint8_t>(*text));
}

}  // namespace screen
