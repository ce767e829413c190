/*
 * Plays bytes into a grid of cells as a terminal would, keeping cursor, colours and scroll margins
 * between calls. `feed` takes one character or escape sequence at a time, and its local helpers
 * scroll, move and recolour the shared state. Output may be fed in pieces, but each must end on a
 * whole sequence, because the start of a cut one is not kept. Unknown input is noted in `faults`
 * and skipped, while a sequence cut off in its parameters ends the call.
 */
#include "tests/support/terminal_model.h"

#include "core/cp437.h"

namespace {

// ANSI counts red as 1 and blue as 4, the PC the other way round, so the lowest and highest of the
// three bits change places: 3 becomes 6 and 4 becomes 1.
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The UTF-8 sequence at bytes[at], advancing at; 0xFFFD for a broken one.
char32_t decode_utf8(const std::string& bytes, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(bytes[at++]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. For E2 82 AC that gives 2, then 130, then 8364, which is U+20AC.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (at >= bytes.size()) return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(bytes[at++]) & 0x3F);
    }
    return code;
}

std::vector<int> parameters_of(const std::string& text) {
    std::vector<int> values;
    // Here -1 stands for a parameter left out, so an empty text gives one -1 and the result always
    // has a first element. The text may hold only digits and semicolons, which `feed` sees to.
    int value = -1;
    for (char c : text) {
        if (c == ';') {
            values.push_back(value);
            value = -1;
        } else {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        }
    }
    values.push_back(value);
    return values;
}

int first_or(const std::vector<int>& values, int fallback) {
    // A parameter of 0 counts as left out.
    return values.empty() || values[0] <= 0 ? fallback : values[0];
}

}  // namespace

TerminalModel::TerminalModel(int row_count, int column_count)
    : rows(row_count),
      columns(column_count),
      cells(static_cast<std::size_t>(row_count * column_count), ModelCell{U' ', -1}),
      bottom_margin(row_count - 1) {}

int TerminalModel::attribute() const {
    if (foreground < 0 || background < 0) return -1;
    // Foreground 15 on background 1 with blink gives 15 + 16 + 128 = 159.
    return foreground | (background << 4) | (blink ? 0x80 : 0);
}

std::string TerminalModel::text() const {
    std::string all;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) core::append_utf8(all, at(r, c).character);
        all += '\n';
    }
    return all;
}

void TerminalModel::feed(const std::string& bytes) {
    auto scroll_up = [&] {
        // Goes from the top down so that each row is read before it is overwritten; scrolling down
        // has to go the other way. The freed row gets the default colours, not the current ones.
        for (int r = top_margin; r < bottom_margin; ++r)
            for (int c = 0; c < columns; ++c) at(r, c) = at(r + 1, c);
        for (int c = 0; c < columns; ++c) at(bottom_margin, c) = ModelCell{U' ', -1};
    };
    auto scroll_down = [&] {
        for (int r = bottom_margin; r > top_margin; --r)
            for (int c = 0; c < columns; ++c) at(r, c) = at(r - 1, c);
        for (int c = 0; c < columns; ++c) at(top_margin, c) = ModelCell{U' ', -1};
    };
    auto line_feed = [&] {
        if (wrap_pending) faults.push_back("line feed while a wrap is pending");
        wrap_pending = false;
        // Only the bottom margin scrolls. On the last row below that margin the cursor stays where
        // it is.
        if (row == bottom_margin)
            scroll_up();
        else if (row < rows - 1)
            ++row;
    };
    auto clamp = [&] {
        row = row < 0 ? 0 : row >= rows ? rows - 1 : row;
        column = column < 0 ? 0 : column >= columns ? columns - 1 : column;
        wrap_pending = false;
    };
    auto set_graphics = [&](const std::vector<int>& values) {
        for (int value : values) {
            // An empty parameter arrives as -1 and resets just as 0 does.
            if (value <= 0) {
                foreground = background = -1;
                blink = false;
            } else if (value >= 30 && value <= 37) {
                foreground = kAnsiToPc[value - 30];
            } else if (value >= 90 && value <= 97) {
                // Adding 8 makes the colour bright: 94 becomes 1 | 8 = 9.
                foreground = kAnsiToPc[value - 90] | 8;
            } else if (value >= 40 && value <= 47) {
                background = kAnsiToPc[value - 40];
            } else if (value == 5 || value == 25) {
                blink = value == 5;
            } else {
                faults.push_back("SGR " + std::to_string(value));
            }
        }
    };
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == '\r') {
            column = 0;
            wrap_pending = false;
            ++i;
        } else if (c == '\n') {
            line_feed();
            ++i;
        } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == 'M') {
            wrap_pending = false;
            // The mirror image of a line feed: the cursor goes up, and only at the top margin do
            // the rows move down.
            if (row == top_margin)
                scroll_down();
            else if (row > 0)
                --row;
            i += 2;
        } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            std::size_t end = i + 2;
            const bool private_mode = end < bytes.size() && bytes[end] == '?';
            if (private_mode) ++end;
            const std::size_t first = end;
            while (end < bytes.size() &&
                   ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
                ++end;
            if (end >= bytes.size()) {
                faults.push_back("cut-off sequence");
                return;
            }
            const std::vector<int> values = parameters_of(bytes.substr(first, end - first));
            const char final = bytes[end];
            const int count = first_or(values, 1);
            if (private_mode && (final == 'h' || final == 'l') && values[0] == 25) {
                cursor_visible = final == 'h';
            } else if (private_mode) {
                faults.push_back(std::string("private mode ") + final);
            } else if (final == 'H') {
                // Positions are sent counting from 1 and stored from 0, so "2;5" means row 1,
                // column 4.
                row = first_or(values, 1) - 1;
                column = (values.size() > 1 && values[1] > 0 ? values[1] : 1) - 1;
                clamp();
            } else if (final == 'A' || final == 'B' || final == 'C' || final == 'D') {
                if (final == 'A') row -= count;
                if (final == 'B') row += count;
                if (final == 'C') column += count;
                if (final == 'D') column -= count;
                clamp();
            } else if (final == 'm') {
                set_graphics(values);
            } else if (final == 'J' && values[0] == 2) {
                // Cleared cells take the current colours, and the cursor does not move.
                for (ModelCell& cell : cells) cell = ModelCell{U' ', attribute()};
            } else if (final == 'r') {
                top_margin = first_or(values, 1) - 1;
                // Without parameters the margins return to the whole screen. Setting them also
                // sends the cursor to the top left.
                bottom_margin = (values.size() > 1 && values[1] > 0 ? values[1] : rows) - 1;
                row = column = 0;
                wrap_pending = false;
            } else {
                faults.push_back(std::string("CSI ") + final);
            }
            i = end + 1;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
            // The test above casts to unsigned because a plain char may be signed, and UTF-8 bytes
            // would then look like control bytes.
            faults.push_back("control byte " + std::to_string(static_cast<unsigned char>(c)));
            ++i;
        } else {
            const char32_t character = decode_utf8(bytes, i);
            if (wrap_pending) {
                column = 0;
                // Cleared before the line feed, which would otherwise record this automatic wrap
                // as a fault.
                wrap_pending = false;
                line_feed();
            }
            at(row, column) = ModelCell{character, attribute()};
            // After the last column the cursor stays put and only the next character wraps, so
            // filling the bottom row to its end does not scroll the screen.
            if (column == columns - 1)
                wrap_pending = true;
            else
                ++column;
        }
    }
}
