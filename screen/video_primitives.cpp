// The screen primitives over the video page.
#include <algorithm>
#include <cstring>

#include "screen/video.h"
#include "screen/video_page.h"

namespace screen {

namespace {

// Neither moves nor checks the cursor, which must already be inside the page, as set_cursor leaves
// it. Attribute 0 keeps the colour the cell has.
void write_at_cursor(uint8_t attribute, uint8_t character) {
    Cell& cell = video_page->cells[video_page->cursor_row][video_page->cursor_column];
    cell.character = character;
    if (attribute != 0) cell.attribute = attribute;
}

struct Rectangle {
    int top, left, bottom, right;  // 0-based, inclusive
};

// Clamps each edge by itself, so (1, 1, 0, 0) becomes 0, 0, 24, 79, the whole page. Edges in the
// wrong order are not swapped; the callers treat such an area as empty.
Rectangle clamp_rectangle(int top, int left, int bottom, int right) {
    return Rectangle{page_row(top), page_column(left), page_row(bottom), page_column(right)};
}

void blank_cell(Cell& cell, uint8_t attribute) {
    cell.character = ' ';
    if (attribute != 0) cell.attribute = attribute;
}

void blank_row(const Rectangle& area, int row, uint8_t attribute) {
    // clear_window leaves the column check to this line.
    if (area.left > area.right) return;
    Cell* const first = &video_page->cells[row][area.left];
    Cell* const end = &video_page->cells[row][area.right] + 1;
    // With a set attribute the cells all become equal and can be filled in one go; with 0 each
    // must keep its own colour.
    if (attribute != 0) {
        std::fill(first, end, Cell{' ', attribute});
        return;
    }
    for (Cell* cell = first; cell < end; ++cell) blank_cell(*cell, attribute);
}

// Needs left <= right, which both scroll functions check first: a negative width would reach
// memcpy as a huge size. The two rows must differ, since memcpy does not allow overlap.
void copy_row(const Rectangle& area, int from, int to) {
    std::memcpy(&video_page->cells[to][area.left], &video_page->cells[from][area.left],
                sizeof(Cell) * (area.right - area.left + 1));
}

}  // namespace

void set_cursor(int row, int column) {
    video_page->cursor_row = page_row(row);
    video_page->cursor_column = page_column(column);
}

void get_cursor(int& row, int& column) {
    row = video_page->cursor_row + 1;
    column = video_page->cursor_column + 1;
}

void clear_window(uint8_t attribute, int top, int left, int bottom, int right) {
    const Rectangle area = clamp_rectangle(top, left, bottom, right);
    for (int row = area.top; row <= area.bottom; ++row) blank_row(area, row, attribute);
}

void scroll_window_up(uint8_t attribute, int top, int left, int bottom, int right) {
    const Rectangle area = clamp_rectangle(top, left, bottom, right);
    if (area.top > area.bottom || area.left > area.right) return;
    // Runs from the top down, so that each row is read before it is overwritten. The other way
    // round would repeat the bottom row through the whole area.
    for (int row = area.top; row < area.bottom; ++row) copy_row(area, row + 1, row);
    blank_row(area, area.bottom, attribute);
}

void scroll_window_down(uint8_t attribute, int top, int left, int bottom, int right) {
    const Rectangle area = clamp_rectangle(top, left, bottom, right);
    if (area.top > area.bottom || area.left > area.right) return;
    // Runs from the bottom up, again to read each row before it is overwritten.
    for (int row = area.bottom; row > area.top; --row) copy_row(area, row - 1, row);
    blank_row(area, area.top, attribute);
}

void put_char(uint8_t attribute, uint8_t character) {
    write_at_cursor(attribute, character);
    // The cursor stops in column 80 and does not wrap, so the rest of an overlong string
    // overwrites that one cell.
    if (video_page->cursor_column < kScreenColumns - 1) ++video_page->cursor_column;
}

void put_string(uint8_t attribute, const char* text) {
    for (; *text != '\0'; ++text) put_char(attribute, static_cast<uint8_t>(*text));
}

// The length counts both ends: 5 puts first, three times middle, then last. Direction 1 runs to
// the right, any other value down, and both start at the cursor and stop at the page's edge.
void draw_line(uint8_t attribute, int direction, int length, uint8_t first, uint8_t middle,
               uint8_t last) {
    auto put = [&](uint8_t character) {
        if (direction == 1) {
            put_char(attribute, character);
            return;
        }
        write_at_cursor(attribute, character);
        if (video_page->cursor_row < kScreenRows - 1) ++video_page->cursor_row;
    };
    put(first);
    for (int i = 0; i < length - 2; ++i) put(middle);
    put(last);
}

void save_screen(uint8_t* buffer) {
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const Cell& cell = video_page->cells[row][column];
            *buffer++ = cell.character;
            *buffer++ = cell.attribute;
        }
    }
    // The cursor ends at row 25, column 80, and its old position is not in the buffer; a caller
    // that needs it must call get_cursor before.
    set_cursor(kScreenRows, kScreenColumns);
}

void restore_screen(const uint8_t* buffer) {
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            Cell& cell = video_page->cells[row][column];
            cell.character = *buffer++;
            cell.attribute = *buffer++;
        }
    }
    set_cursor(kScreenRows, kScreenColumns);
}

// Moves the cursor to the cell it reads. Attribute 0x1E with character 0x41 gives 0x1E41.
uint16_t read_cell(int row, int column) {
    set_cursor(row, column);
    const Cell& cell = video_page->cells[video_page->cursor_row][video_page->cursor_column];
    return static_cast<uint16_t>(cell.attribute << 8 | cell.character);
}

// Also leaves the cursor on the cell. Unlike in put_char, an attribute of 0 is stored as it is.
void write_cell(int row, int column, uint16_t cell_value) {
    set_cursor(row, column);
    Cell& cell = video_page->cells[video_page->cursor_row][video_page->cursor_column];
    cell.character = static_cast<uint8_t>(cell_value & 0xFF);
    cell.attribute = static_cast<uint8_t>(cell_value >> 8);
}

}  // namespace screen
