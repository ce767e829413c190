/*
 * Holds the blank private page that video_page points to at the start, and the bounds checks that
 * keep positions inside its 25 x 80 cells.
 */
#include "screen/video_page.h"

namespace screen {

namespace {
VideoPage private_page = [] {
    VideoPage page{};
    blank_video_page(page);
    return page;
}();
}  // namespace

VideoPage* video_page = &private_page;

void blank_video_page(VideoPage& page) {
    for (auto& row : page.cells) {
        for (Cell& cell : row) cell = Cell{' ', kBlankAttribute};
    }
    page.cursor_row = 0;
    page.cursor_column = 0;
    // Forgets what the terminal shows, so the blank page is painted whole.
    page.shown_valid = 0;
}

// Rows 1 and 25 give 0 and 24; rows 0 and 26 also give 24.
int page_row(int row) {
    return (row < 1 || row > kScreenRows) ? kScreenRows - 1 : row - 1;
}

int page_column(int column) {
    return (column < 1 || column > kScreenColumns) ? kScreenColumns - 1 : column - 1;
}

// Works on 0-based values, so it only bounds and does not shift: 24 stays, 25 or -1 becomes 24.
void bound_cursor(VideoPage& page) {
    if (page.cursor_row < 0 || page.cursor_row >= kScreenRows) page.cursor_row = kScreenRows - 1;
    if (page.cursor_column < 0 || page.cursor_column >= kScreenColumns) {
        page.cursor_column = kScreenColumns - 1;
    }
}

}  // namespace screen
