#include "screen/page_writer.h"

#include "core/cp437.h"

namespace screen {

namespace {

constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";
constexpr const char* kClearWhole = "\x1b[0m\x1b[H\x1b[2J";
// After a write into the last column the terminal's wrap is pending: a
// carriage return still brings the cursor back to the row's start, nothing
// else is sure.
constexpr int kWrapPending = kScreenColumns;
// Rewriting more cells than this never beats a cursor move.
constexpr int kLongestBridge = 8;

bool same_cell(const Cell& a, const Cell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}

void append_control(std::string& out, int count, char final) {
    out += "\x1b[";
    if (count != 1) out += std::to_string(count);
    out += final;
}

void append_position(std::string& out, int row, int column) {
    out += "\x1b[";
    if (row != 0 || column != 0) out += std::to_string(row + 1);
    if (column != 0) {
        out += ';';
        out += std::to_string(column + 1);
    }
    out += 'H';
}

// Down by count rows in the same column: line feeds (raw output, so no
// carriage return with them; never from the last row, so no scrolling) or
// CUD, whichever is shorter.
void append_down(std::string& out, int count) {
    if (count <= 3)
        out.append(static_cast<std::size_t>(count), '\n');
    else
        append_control(out, count, 'B');
}

void append_vertical(std::string& out, int down) {
    if (down > 0) append_down(out, down);
    if (down < 0) append_control(out, -down, 'A');
}

void append_across(std::string& out, int from, int to) {
    if (to > from) append_control(out, to - from, 'C');
    if (to < from) append_control(out, from - to, 'D');
}

// One way of reaching a cell, with the attribute the terminal is left in.
struct Route {
    std::string bytes;
    int attribute;
};

// Rewrites the cells of row between from and to (exclusive); they already
// show what the page holds, so rewriting them only moves the cursor.
Route bridge(const VideoPage& page, const TerminalView& view, int row, int from, int to) {
    Route route{"", view.attribute};
    for (int column = from; column < to; ++column) {
        const Cell& cell = page.cells[row][column];
        append_sgr_change(route.bytes, route.attribute, cell.attribute, view.colour_mode);
        route.attribute = cell.attribute;
        core::append_cp437_as_utf8(route.bytes, cell.character);
    }
    return route;
}

void keep_shorter(Route& best, Route candidate, uint8_t attribute, ColourMode mode) {
    append_sgr_change(candidate.bytes, candidate.attribute, attribute, mode);
    candidate.attribute = attribute;
    if (best.bytes.empty() || candidate.bytes.size() < best.bytes.size())
        best = std::move(candidate);
}

// Along the target row from column from (the cursor already on that row):
// a cursor move, or rewriting the cells in between.
void try_along_row(Route& best, const VideoPage& page, const TerminalView& view,
                   const std::string& start, int row, int from, int column, uint8_t attribute) {
    Route moved{start, view.attribute};
    append_across(moved.bytes, from, column);
    keep_shorter(best, moved, attribute, view.colour_mode);
    if (column > from && column - from <= kLongestBridge) {
        Route bridged = bridge(page, view, row, from, column);
        bridged.bytes.insert(0, start);
        keep_shorter(best, bridged, attribute, view.colour_mode);
    }
}

// The shortest bytes that put the cursor on (row, column) with the terminal
// in attribute: an absolute move, relative moves (CR, LF, CUF, CUB, CUD, CUU)
// or the cells in between rewritten.
Route route_to(const VideoPage& page, const TerminalView& view, int row, int column,
               uint8_t attribute) {
    Route best{"", view.attribute};
    Route absolute{"", view.attribute};
    append_position(absolute.bytes, row, column);
    keep_shorter(best, absolute, attribute, view.colour_mode);
    if (view.cursor_row < 0) return best;
    const int down = row - view.cursor_row;
    std::string to_row_start = "\r";
    append_vertical(to_row_start, down);
    try_along_row(best, page, view, to_row_start, row, 0, column, attribute);
    if (view.cursor_column != kWrapPending) {
        std::string same_column;
        append_vertical(same_column, down);
        try_along_row(best, page, view, same_column, row, view.cursor_column, column, attribute);
    }
    return best;
}

void go_to(const VideoPage& page, TerminalView& view, std::string& out, int row, int column,
           uint8_t attribute) {
    if (view.cursor_row == row && view.cursor_column == column && view.attribute == attribute)
        return;
    const Route route = route_to(page, view, row, column, attribute);
    out += route.bytes;
    view.cursor_row = row;
    view.cursor_column = column;
    view.attribute = route.attribute;
}

void send_cell(const VideoPage& page, TerminalView& view, std::string& out, int row, int column,
               const Cell& cell) {
    go_to(page, view, out, row, column, cell.attribute);
    core::append_cp437_as_utf8(out, cell.character);
    view.cursor_column =
        column + 1 < kScreenColumns || view.columns > kScreenColumns ? column + 1 : kWrapPending;
}

void write_size_notice(VideoPage& page, TerminalView& view, std::string& out) {
    if (view.cursor_visible) {
        out += kHideCursor;
        view.cursor_visible = false;
    }
    out += kClearWhole;
    // Short lines, so that even a narrow terminal breaks it between words.
    out += "Vornel needs a terminal\r\nof at least 80 columns\r\nand 24 rows.\r\nThis one has ";
    out += std::to_string(view.columns);
    out += " x ";
    out += std::to_string(view.rows);
    out += ":\r\nplease enlarge it.";
    view.cursor_row = -1;
    view.attribute = -1;
    view.notice_shown = true;
    page.shown_valid = 0;
}

// The cursor shows where the page has it, hidden only while that is a row
// the terminal does not have.
void place_cursor(const VideoPage& page, TerminalView& view, std::string& out) {
    const bool shown = page.cursor_row < view.rows;
    if (shown && (view.cursor_row != page.cursor_row || view.cursor_column != page.cursor_column)) {
        // Only the move counts: the attribute is left as it is, or taken
        // from the cell when the terminal's is not known.
        const uint8_t attribute = view.attribute >= 0
                                      ? static_cast<uint8_t>(view.attribute)
                                      : page.cells[page.cursor_row][page.cursor_column].attribute;
        go_to(page, view, out, page.cursor_row, page.cursor_column, attribute);
    }
    if (shown != view.cursor_visible) {
        out += shown ? kShowCursor : kHideCursor;
        view.cursor_visible = shown;
    }
}

}  // namespace

TerminalView fresh_terminal_view(int rows, int columns, ColourMode mode) {
    return TerminalView{rows, columns, mode, -1, -1, -1, true, false};
}

bool view_too_small(const TerminalView& view) {
    return view.rows < kMinimumRows || view.columns < kScreenColumns;
}

void forget_terminal_contents(VideoPage& page, TerminalView& view) {
    page.shown_valid = 0;
    view.cursor_row = -1;
    view.attribute = -1;
    view.notice_shown = false;  // a notice still needed is written again at the new size
}

void write_page_changes(VideoPage& page, TerminalView& view, std::string& out) {
    if (view_too_small(view)) {
        if (!view.notice_shown) write_size_notice(page, view, out);
        return;
    }
    view.notice_shown = false;
    const bool whole =
        page.shown_valid == 0 || page.shown_rows != view.rows || page.shown_columns != view.columns;
    if (whole) {
        out += kClearWhole;
        view.cursor_row = 0;
        view.cursor_column = 0;
        view.attribute = -1;
    }
    const int visible_rows = view.rows < kScreenRows ? view.rows : kScreenRows;
    for (int row = 0; row < visible_rows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const Cell& cell = page.cells[row][column];
            Cell& shown = page.shown[row][column];
            if (!whole && same_cell(shown, cell)) continue;
            send_cell(page, view, out, row, column, cell);
            shown = cell;
        }
    }
    page.shown_valid = 1;
    page.shown_rows = view.rows;
    page.shown_columns = view.columns;
    place_cursor(page, view, out);
}

void write_terminal_reset(TerminalView& view, std::string& out) {
    out += "\x1b[0m";
    view.attribute = -1;
    if (!view.cursor_visible) {
        out += kShowCursor;
        view.cursor_visible = true;
    }
}

}  // namespace screen
