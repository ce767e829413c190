/*
 * Shows the help topic of the current context in a pop-up window and lets the user move through it
 * until ESC. show_help places and opens the window, creates a temporary store and passes both on
 * to show_topic, which has load_help_topic fill the store, draws the first page and runs browse.
 * Lines are read back from the store one by one as they come into view, so a HelpView holds no
 * text itself. The context is a single value kept here, read when the topic is loaded, so a screen
 * has to set it before its keys are read.
 */
#include "input/help_viewer.h"

#include <cstdio>
#include <cstring>

#include "core/core_record.h"
#include "core/files.h"
#include "input/help_topics.h"
#include "input/virtual_array.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

// Zero until a screen sets its own.
int16_t help_context = 0;

constexpr int kPageLines = 8;
// Counted from the left border: the indicator's three cells take offsets 55 to 57 and leave the
// corner at offset 60 alone.
constexpr int kIndicatorOffset = 55;
constexpr uint8_t kBorder = 0xCD;
constexpr uint8_t kArrowUp = 0x18;
constexpr uint8_t kArrowDown = 0x19;

// top and left are the corner of the frame; the text area begins one cell inside it. line_count is
// what load_help_topic returned and so can be -1.
struct HelpView {
    uint8_t attribute;
    int top;
    int left;
    VirtualArray* store;
    int line_count;
};

int text_top(const HelpView& view) {
    return view.top + 1;
}
// Fits the frame only while kHelpWindowRows is kPageLines + 2: with top 15 the text takes rows 16
// to 23 and the bottom border row 24.
int text_bottom(const HelpView& view) {
    return view.top + kPageLines;
}
int text_left(const HelpView& view) {
    return view.left + 1;
}
// With 61 columns this leaves 59 text cells, as many as kHelpLineLimit allows a line.
int text_right(const HelpView& view) {
    return view.left + kHelpWindowColumns - 2;
}

// Keeps the window off the cursor's row: a cursor on row 11 or above puts it on rows 15 to 24, a
// lower one on rows 2 to 11. The columns are 15 to 75 or 5 to 65.
void place_window(HelpView& view) {
    int row, column;
    screen::get_cursor(row, column);
    view.top = row <= 11 ? 15 : 2;
    view.left = column <= 39 ? 15 : 5;
}

void write_at(const HelpView& view, int row, int column, const char* text) {
    screen::set_cursor(row, column);
    screen::put_string(view.attribute, text);
}

// Without an arrow the three cells get the border character again, which wipes an arrow drawn
// earlier.
void draw_indicator(const HelpView& view, int row, bool shown, uint8_t arrow) {
    screen::set_cursor(row, view.left + kIndicatorOffset);
    screen::put_char(view.attribute, shown ? '[' : kBorder);
    screen::put_char(view.attribute, shown ? arrow : kBorder);
    screen::put_char(view.attribute, shown ? ']' : kBorder);
}

void show_window_message(const HelpView& view, const char* text) {
    screen::clear_window(view.attribute, text_top(view), text_left(view), text_bottom(view),
                         text_right(view));
    write_at(view, view.top + 2, view.left + 5, text);
    write_at(view, view.top + 4, view.left + 5, "Press [ESC] to continue...");
    // Keys other than ESC are read and dropped.
    while (screen::read_key() != screen::kKeyEsc) {
    }
}

// False when the line cannot be read back from the store.
bool write_line(const HelpView& view, int index, int row) {
    char element[kHelpLineSize];
    if (varray_get(view.store, index, element) < 0) return false;
    char line[kHelpLineLimit + 1];
    // The precision cuts the text at 59 characters, so it cannot run over the right border.
    std::snprintf(line, sizeof line, "%.*s", kHelpLineLimit, element);
    write_at(view, row, text_left(view), line);
    return true;
}

void scroll_text_up(const HelpView& view) {
    screen::scroll_window_up(view.attribute, text_top(view), text_left(view), text_bottom(view),
                             text_right(view));
}

void scroll_text_down(const HelpView& view) {
    screen::scroll_window_down(view.attribute, text_top(view), text_left(view), text_bottom(view),
                               text_right(view));
}

// Rolls the text in from below, writing each line on the bottom row. The scrolling goes on after
// the last line, so a topic of three lines is carried to the top row by five empty steps.
void show_first_page(const HelpView& view) {
    for (int index = 0; index < kPageLines; ++index) {
        scroll_text_up(view);
        if (index < view.line_count && !write_line(view, index, text_bottom(view))) {
            show_window_message(view, "Error accessing temporary file.");
            return;
        }
    }
}

// The text from line first on, a page at once; false when a line cannot be
// read back.
bool write_page(const HelpView& view, int first) {
    screen::clear_window(view.attribute, text_top(view), text_left(view), text_bottom(view),
                         text_right(view));
    for (int row = 0; row < kPageLines && first + row < view.line_count; ++row)
        if (!write_line(view, first + row, text_top(view) + row)) return false;
    return true;
}

// Where PgUp, PgDn, Home and End move the first shown line; first itself for
// any other key.
int jumped_first(const HelpView& view, int first, screen::KeyCode key) {
    // Keeps the last page full: with 20 lines this is 12, so PgDn goes from 0 to 8 and then to 12,
    // not 16. With eight lines or fewer it is 0 and nothing moves.
    const int last_first = view.line_count > kPageLines ? view.line_count - kPageLines : 0;
    switch (key) {
        case screen::kKeyPgUp:
            return first > kPageLines ? first - kPageLines : 0;
        case screen::kKeyPgDn:
            return first + kPageLines < last_first ? first + kPageLines : last_first;
        case screen::kKeyHome:
            return 0;
        case screen::kKeyEnd:
            return last_first;
        default:
            return first;
    }
}

// first is the index of the line on the top text row. A step of one line scrolls the area and
// writes just the uncovered row; a jump redraws the page.
void browse(const HelpView& view) {
    int first = 0;
    for (;;) {
        draw_indicator(view, view.top, first > 0, kArrowUp);
        draw_indicator(view, view.top + kHelpWindowRows - 1, first + kPageLines < view.line_count,
                       kArrowDown);
        const screen::KeyCode key = screen::read_key();
        bool readable = true;
        if (key == screen::kKeyEsc) return;
        if (key == screen::kKeyUp && first > 0) {
            --first;
            scroll_text_down(view);
            readable = write_line(view, first, text_top(view));
        } else if (key == screen::kKeyDown && first + kPageLines < view.line_count) {
            scroll_text_up(view);
            // first still has its old value here: from 0 the new bottom line is index 8, the
            // ninth.
            readable = write_line(view, first + kPageLines, text_bottom(view));
            ++first;
        } else if (const int target = jumped_first(view, first, key); target != first) {
            first = target;
            readable = write_page(view, first);
        }
        if (!readable) {
            show_window_message(view, "Error accessing temporary file.");
            return;
        }
    }
}

void show_topic(HelpView& view, std::FILE*& help_file) {
    view.line_count = load_help_topic(view.store, help_context, help_file);
    if (view.line_count > 0) {
        show_first_page(view);
        browse(view);
    } else {
        // A help file that could not be opened also gives 0, so this text then appears along with
        // the reason on the message line.
        show_window_message(view, view.line_count == 0 ? "No help found for this situation."
                                                       : "Error reading help file.");
    }
}

}  // namespace

int16_t set_help_context(int16_t number) {
    const int16_t previous = help_context;
    help_context = number;
    return previous;
}

bool show_help() {
    HelpView view{};
    place_window(view);
    core::remove_own_file(kHelpStoreName);
    view.attribute = static_cast<uint8_t>(core::record.colours[core::kHelpScreen]);
    SavedWindow* window =
        open_window(view.attribute, view.top, view.left, view.top + kHelpWindowRows - 1,
                    view.left + kHelpWindowColumns - 1);
    if (window == nullptr) {
        screen::error_message("Cannot allocate enough memory");
        return false;
    }
    view.store = varray_create(kHelpStoreName, kHelpLineSize, kHelpStoreSlots);
    if (view.store == nullptr) {
        close_window(window);
        screen::error_message("Cannot open temporary file.");
        return false;
    }
    // Opened inside load_help_topic and passed back by reference, so that both ways out below can
    // close it.
    std::FILE* help_file = nullptr;
    try {
        show_topic(view, help_file);
    } catch (...) {
        // Leaving by an exception (a test's key queue running dry) gives
        // back what the viewer holds and leaves the screen as it stands.
        if (help_file != nullptr) std::fclose(help_file);
        varray_close(view.store);
        discard_window(window);
        core::remove_own_file(kHelpStoreName);
        throw;
    }
    if (help_file != nullptr) std::fclose(help_file);
    if (varray_close(view.store) != 0) screen::error_message("Array close error");
    close_window(window);
    core::remove_own_file(kHelpStoreName);
    return true;
}

}  // namespace input
