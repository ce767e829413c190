/*
 * Opens a framed window over the screen and later puts back what it covered. open_window saves the
 * cells and the cursor while it unrolls the frame downwards, and close_window rolls it up again in
 * reverse order. The caller owns the returned window and hands it once to either close_window or
 * discard_window, which frees it.
 */
#include "input/help_window.h"

#include <cstdlib>

#include "screen/video.h"

namespace input {

// The cells are a separate allocation owned by the window, so both blocks must be freed.
struct SavedWindow {
    uint8_t attribute;
    int top;
    int left;
    int bottom;
    int right;
    int cursor_row;
    int cursor_column;
    uint16_t* cells;  // rows x columns, row by row
};

namespace {

constexpr uint8_t kTopLeft = 0xC9;
constexpr uint8_t kTopRight = 0xBB;
constexpr uint8_t kBottomLeft = 0xC8;
constexpr uint8_t kBottomRight = 0xBC;
constexpr uint8_t kHorizontal = 0xCD;
constexpr uint8_t kVertical = 0xBA;

int columns_of(const SavedWindow& window) {
    return window.right - window.left + 1;
}

uint16_t* saved_row(SavedWindow& window, int i) {
    return window.cells + i * columns_of(window);
}

}  // namespace

// Returns null when either allocation fails, before anything on the screen has changed.
SavedWindow* open_window(uint8_t attribute, int top, int left, int bottom, int right) {
    const int rows = bottom - top + 1;
    const int columns = right - left + 1;
    auto* window = static_cast<SavedWindow*>(std::malloc(sizeof(SavedWindow)));
    if (window == nullptr) return nullptr;
    window->cells = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * rows * columns));
    if (window->cells == nullptr) {
        std::free(window);
        return nullptr;
    }
    *window = {attribute, top, left, bottom, right, 0, 0, window->cells};
    // Taken before the drawing below moves the cursor.
    screen::get_cursor(window->cursor_row, window->cursor_column);
    for (int i = 0; i < rows; ++i) {
        uint16_t* cells = saved_row(*window, i);
        // Each row is saved just before the step that first covers it; step i touches nothing
        // below top + i.
        for (int column = 0; column < columns; ++column)
            cells[column] = screen::read_cell(top + i, left + column);
        if (i == 0) {
            screen::set_cursor(top, left);
            // The first two steps draw the top and bottom lines directly under each other, a frame
            // without contents.
            screen::draw_line(attribute, 1, columns, kTopLeft, kHorizontal, kTopRight);
        } else if (i == 1) {
            screen::set_cursor(top + 1, left);
            screen::draw_line(attribute, 1, columns, kBottomLeft, kHorizontal, kBottomRight);
        } else {
            // Pushes the bottom line from row top + i - 1 to top + i and opens a blank row under
            // the top line, which then gets its two sides.
            screen::scroll_window_down(attribute, top + 1, left, top + i, right);
            screen::set_cursor(top + 1, left);
            screen::put_char(attribute, kVertical);
            screen::set_cursor(top + 1, right);
            screen::put_char(attribute, kVertical);
        }
    }
    return window;
}

void close_window(SavedWindow* window) {
    const int rows = window->bottom - window->top + 1;
    for (int i = rows - 1; i >= 0; --i) {
        // Pulls the bottom line up one row before row i is restored. At rows 1 and 0 only the
        // frame lines remain, and the saved cells simply overwrite them.
        if (i > 1)
            screen::scroll_window_up(window->attribute, window->top + 1, window->left,
                                     window->top + i, window->right);
        const uint16_t* cells = saved_row(*window, i);
        for (int column = 0; column < columns_of(*window); ++column)
            screen::write_cell(window->top + i, window->left + column, cells[column]);
    }
    screen::set_cursor(window->cursor_row, window->cursor_column);
    discard_window(window);
}

void discard_window(SavedWindow* window) {
    // The cells go first, since their pointer lives in the window block. The screen is not
    // touched.
    std::free(window->cells);
    std::free(window);
}

}  // namespace input
