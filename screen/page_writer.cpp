#include "screen/page_writer.h"

#include "core/cp437.h"

namespace {

constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";
constexpr const char* kClearWhole = "\x1b[0m\x1b[H\x1b[2J";

void move_cursor(TerminalView& view, std::string& out, int row, int column) {
    if (view.cursor_row == row && view.cursor_column == column) return;
    out += "\x1b[";
    out += std::to_string(row + 1);
    if (column != 0) {
        out += ';';
        out += std::to_string(column + 1);
    }
    out += 'H';
    view.cursor_row = row;
    view.cursor_column = column;
}

void hide_cursor(TerminalView& view, std::string& out) {
    if (!view.cursor_visible) return;
    out += kHideCursor;
    view.cursor_visible = false;
}

void send_cell(TerminalView& view, std::string& out, int row, int column, const Cell& cell) {
    hide_cursor(view, out);
    move_cursor(view, out, row, column);
    if (view.attribute != cell.attribute) {
        append_sgr(out, cell.attribute, view.colour_mode);
        view.attribute = cell.attribute;
    }
    append_cp437_as_utf8(out, cell.character);
    // After the last column the terminal's wrap is pending: position unknown.
    if (column + 1 < kScreenColumns || view.columns > kScreenColumns) {
        view.cursor_column = column + 1;
    } else {
        view.cursor_row = -1;
    }
}

void write_size_notice(VideoPage& page, TerminalView& view, std::string& out) {
    hide_cursor(view, out);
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

void place_cursor(const VideoPage& page, TerminalView& view, std::string& out) {
    if (page.cursor_row >= view.rows) {
        hide_cursor(view, out);
        return;
    }
    move_cursor(view, out, page.cursor_row, page.cursor_column);
    if (!view.cursor_visible) {
        out += kShowCursor;
        view.cursor_visible = true;
    }
}

}  // namespace

TerminalView fresh_terminal_view(int rows, int columns, ColourMode mode) {
    return TerminalView{rows, columns, mode, -1, -1, -1, true, false};
}

void forget_terminal_contents(VideoPage& page, TerminalView& view) {
    page.shown_valid = 0;
    view.cursor_row = -1;
    view.attribute = -1;
    view.notice_shown = false;  // a notice still needed is written again at the new size
}

void write_page_changes(VideoPage& page, TerminalView& view, std::string& out) {
    if (view.rows < kMinimumRows || view.columns < kScreenColumns) {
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
            if (!whole && shown.character == cell.character && shown.attribute == cell.attribute) {
                continue;
            }
            send_cell(view, out, row, column, cell);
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
