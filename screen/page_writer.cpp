#include "screen/page_writer.h"

#include <array>
#include <cstring>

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

bool same_cell(const Cell& a, const Cell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}

// Bytes on their way to the terminal, or only counted while the routes to a
// cell are compared.
struct Sink {
    std::string* out;  // null: count only
    std::size_t length;

    void put(const char* bytes, std::size_t count) {
        length += count;
        if (out != nullptr) out->append(bytes, count);
    }
    void put(char byte) {
        ++length;
        if (out != nullptr) out->push_back(byte);
    }
};

void put_number(Sink& sink, int value) {
    if (sink.out == nullptr) {
        int count = 1;
        for (int rest = value / 10; rest > 0; rest /= 10) ++count;
        sink.length += static_cast<std::size_t>(count);
        return;
    }
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) sink.put(digits[--count]);
}

void put_control(Sink& sink, int count, char final) {
    sink.put("\x1b[", 2);
    if (count != 1) put_number(sink, count);
    sink.put(final);
}

void put_position(Sink& sink, int row, int column) {
    sink.put("\x1b[", 2);
    if (row != 0 || column != 0) put_number(sink, row + 1);
    if (column != 0) {
        sink.put(';');
        put_number(sink, column + 1);
    }
    sink.put('H');
}

// Down by count rows in the same column: line feeds (raw output, so no
// carriage return with them; never from the last row, so no scrolling) or
// CUD, whichever is shorter.
void put_down(Sink& sink, int count) {
    if (count <= 3) {
        for (int feed = 0; feed < count; ++feed) sink.put('\n');
    } else {
        put_control(sink, count, 'B');
    }
}

void put_vertical(Sink& sink, int down) {
    if (down > 0) put_down(sink, down);
    if (down < 0) put_control(sink, -down, 'A');
}

void put_across(Sink& sink, int from, int to) {
    if (to > from) put_control(sink, to - from, 'C');
    if (to < from) put_control(sink, from - to, 'D');
}

void put_sgr(Sink& sink, const SgrText& text) {
    sink.put(text.bytes, static_cast<std::size_t>(text.length));
}

// The terminal's bytes for each character of the page, worked out once:
// a whole screen is 2,000 of them.
struct CharacterBytes {
    char bytes[3];
    uint8_t length;
};

std::array<CharacterBytes, 256> all_character_bytes() {
    std::array<CharacterBytes, 256> table{};
    for (int character = 0; character < 256; ++character) {
        CharacterBytes& entry = table[static_cast<std::size_t>(character)];
        entry.length = static_cast<uint8_t>(
            core::utf8_bytes(core::cp437_to_unicode(static_cast<uint8_t>(character)), entry.bytes));
    }
    return table;
}

const std::array<CharacterBytes, 256> kCharacterBytes = all_character_bytes();

const CharacterBytes& character_bytes(uint8_t character) {
    return kCharacterBytes[character];
}

void put_character(Sink& sink, uint8_t character) {
    const CharacterBytes& entry = character_bytes(character);
    sink.put(entry.bytes, entry.length);
}

// One way of reaching a cell: from where the route starts, and whether the
// cells on the way are rewritten (they already show what the page holds, so
// rewriting them only moves the cursor) instead of jumped.
enum class RouteStart { kAbsolute, kRowStart, kSameColumn };
struct Route {
    RouteStart start;
    bool bridged;
};

// Rewriting more cells than this never beats a cursor move.
constexpr int kLongestBridge = 8;

// The moves that begin a route; returns the column it goes on from.
int put_route_start(Sink& sink, const TerminalView& view, const Route& route, int row, int column) {
    switch (route.start) {
        case RouteStart::kAbsolute:
            put_position(sink, row, column);
            return column;
        case RouteStart::kRowStart:
            sink.put('\r');
            put_vertical(sink, row - view.cursor_row);
            return 0;
        case RouteStart::kSameColumn:
            put_vertical(sink, row - view.cursor_row);
            return view.cursor_column;
    }
    return column;
}

// The bytes of a route to (row, column), ending with the terminal in
// attribute; direct is the change to it from the terminal's attribute.
void put_route(Sink& sink, const VideoPage& page, const TerminalView& view, const Route& route,
               int row, int column, uint8_t attribute, const SgrText& direct) {
    const int from = put_route_start(sink, view, route, row, column);
    if (!route.bridged) {
        put_across(sink, from, column);
        put_sgr(sink, direct);
        return;
    }
    int shown_attribute = view.attribute;
    for (int cell_column = from; cell_column < column; ++cell_column) {
        const Cell& cell = page.cells[row][cell_column];
        put_sgr(sink, sgr_change(shown_attribute, cell.attribute, view.colour_mode));
        shown_attribute = cell.attribute;
        put_character(sink, cell.character);
    }
    put_sgr(sink, sgr_change(shown_attribute, attribute, view.colour_mode));
}

// No fewer bytes than its moves and one byte for each cell it rewrites.
std::size_t least_bridge_length(const TerminalView& view, const Route& route, int row, int column) {
    Sink counter{nullptr, 0};
    const int from = put_route_start(counter, view, route, row, column);
    return counter.length + static_cast<std::size_t>(column - from);
}

// The shortest bytes that put the cursor on (row, column) with the terminal
// in attribute: an absolute move, relative moves (CR, LF, CUF, CUB, CUD, CUU)
// or the cells in between rewritten. Of routes equally short, the first.
void go_to(const VideoPage& page, TerminalView& view, std::string& out, int row, int column,
           uint8_t attribute) {
    if (view.cursor_row == row && view.cursor_column == column && view.attribute == attribute)
        return;
    const SgrText direct = sgr_change(view.attribute, attribute, view.colour_mode);
    Sink sink{&out, 0};
    // Already there: every other route moves the cursor away and back.
    if (view.cursor_row == row && view.cursor_column == column) {
        put_sgr(sink, direct);
        view.attribute = attribute;
        return;
    }
    Route routes[5];
    int count = 0;
    routes[count++] = {RouteStart::kAbsolute, false};
    if (view.cursor_row >= 0) {
        routes[count++] = {RouteStart::kRowStart, false};
        if (column > 0 && column <= kLongestBridge) routes[count++] = {RouteStart::kRowStart, true};
        if (view.cursor_column != kWrapPending) {
            routes[count++] = {RouteStart::kSameColumn, false};
            if (column > view.cursor_column && column - view.cursor_column <= kLongestBridge)
                routes[count++] = {RouteStart::kSameColumn, true};
        }
    }
    int best = 0;
    std::size_t best_length = 0;
    for (int candidate = 0; candidate < count; ++candidate) {
        const Route& route = routes[candidate];
        // A bridge that cannot be shorter is not worked out cell by cell.
        if (candidate > 0 && route.bridged &&
            least_bridge_length(view, route, row, column) >= best_length)
            continue;
        Sink counter{nullptr, 0};
        put_route(counter, page, view, route, row, column, attribute, direct);
        if (candidate == 0 || counter.length < best_length) {
            best = candidate;
            best_length = counter.length;
        }
    }
    put_route(sink, page, view, routes[best], row, column, attribute, direct);
    view.cursor_row = row;
    view.cursor_column = column;
    view.attribute = attribute;
}

// Sends the changed cell at (row, column) and the changed cells that follow
// it in the same attribute: after the first, the cursor is already on each,
// so they are their characters' bytes alone, and go out in one append.
// Returns the column after the last one sent.
int send_run(VideoPage& page, TerminalView& view, std::string& out, int row, int column,
             bool row_whole) {
    const uint8_t attribute = page.cells[row][column].attribute;
    go_to(page, view, out, row, column, attribute);
    char bytes[kScreenColumns * sizeof CharacterBytes{}.bytes];
    std::size_t length = 0;
    int end = column;
    do {
        const Cell& cell = page.cells[row][end];
        const CharacterBytes& entry = character_bytes(cell.character);
        std::memcpy(bytes + length, entry.bytes, sizeof entry.bytes);
        length += entry.length;
        page.shown[row][end] = cell;
        ++end;
    } while (end < kScreenColumns && page.cells[row][end].attribute == attribute &&
             (row_whole || !same_cell(page.shown[row][end], page.cells[row][end])));
    out.append(bytes, length);
    view.cursor_column = end < kScreenColumns || view.columns > kScreenColumns ? end : kWrapPending;
    return end;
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

using Row = Cell[kScreenColumns];

bool same_row(const Row& a, const Row& b) {
    return std::memcmp(a, b, sizeof(Row)) == 0;
}

int differing_cells(const Row& a, const Row& b) {
    int count = 0;
    for (int column = 0; column < kScreenColumns; ++column)
        if (!same_cell(a[column], b[column])) ++count;
    return count;
}

// Moving rows costs a scroll region, an index and writing the row brought in
// whole: worth it only when rewriting the moved rows would cost more.
constexpr int kScrollWorthCells = kScreenColumns;

// Rows top..bottom scrolled by one inside a scroll region (a line feed on its
// last row moves them up, a reverse index on its first row down). The
// colours are reset first, as the row brought in takes the terminal's
// background; setting and clearing the region both leave the cursor at home.
void scroll_region(TerminalView& view, std::string& out, int top, int bottom, bool up) {
    Sink sink{&out, 0};
    sink.put("\x1b[0m", 4);
    sink.put("\x1b[", 2);
    put_number(sink, top + 1);
    sink.put(';');
    put_number(sink, bottom + 1);
    sink.put('r');
    if (up) {
        put_position(sink, bottom, 0);
        sink.put('\n');
    } else {
        put_position(sink, top, 0);
        sink.put("\x1bM", 2);
    }
    sink.put("\x1b[r", 3);
    view.attribute = -1;
    view.cursor_row = 0;
    view.cursor_column = 0;
}

// Runs of whole rows that the page holds one row up (or down) from where the
// terminal shows them, as a list scrolled by one line leaves them, are moved
// by the terminal itself; the row each brings in is marked to be written
// whole. For a region top..end moved up, page row r shows the terminal's row
// r + 1 for r from top to end - 1; moved down, page row r + 1 shows row r.
void scroll_moved_rows(VideoPage& page, TerminalView& view, std::string& out, int visible_rows,
                       bool up, bool (&fresh)[kScreenRows]) {
    const int page_offset = up ? 0 : 1;
    const int shown_offset = up ? 1 : 0;
    for (int top = 0; top + 1 < visible_rows;) {
        int end = top;
        int differing = 0;
        while (end + 1 < visible_rows &&
               same_row(page.cells[end + page_offset], page.shown[end + shown_offset])) {
            differing +=
                differing_cells(page.cells[end + page_offset], page.shown[end + page_offset]);
            ++end;
        }
        if (end > top && differing > kScrollWorthCells) {
            scroll_region(view, out, top, end, up);
            std::memmove(page.shown[top + page_offset], page.shown[top + shown_offset],
                         sizeof(Row) * (end - top));
            fresh[up ? end : top] = true;
        }
        top = end + 1;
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
    bool fresh[kScreenRows] = {};
    if (!whole) {
        scroll_moved_rows(page, view, out, visible_rows, true, fresh);
        scroll_moved_rows(page, view, out, visible_rows, false, fresh);
    }
    for (int row = 0; row < visible_rows; ++row) {
        const bool row_whole = whole || fresh[row];
        if (!row_whole && same_row(page.cells[row], page.shown[row])) continue;
        for (int column = 0; column < kScreenColumns;) {
            if (!row_whole && same_cell(page.shown[row][column], page.cells[row][column]))
                ++column;
            else
                column = send_run(page, view, out, row, column, row_whole);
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
