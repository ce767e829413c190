/*
 * Draws a palette of attributes and lets the user assign one to each colour category. The loop in
 * colour_screen shows the selection, reads a key, hides the markers and then either moves the
 * selection or stores it in the record. select_category takes the blink bit off the stored value
 * when a category is entered, and every way out passes through the store that puts it back. The
 * screen keeps to its fixed colours and switches to the user's only around the message line.
 */
#include "input/colour_screen.h"

#include <cstdio>

#include "core/core_record.h"
#include "input/help_contexts.h"
#include "input/help_viewer.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

// The screen draws itself in these so that it stays legible whatever the
// user picks.
constexpr uint8_t kFixedWindow = 0x07;
constexpr uint8_t kFixedText = 0x07;
constexpr uint8_t kFixedHighlight = 0x70;
constexpr uint8_t kBlinkBit = 0x80;

constexpr int kPaletteTop = 5;
constexpr int kPaletteLeft = 7;
constexpr int kLastPaletteRow = 15;
constexpr int kLastPaletteColumn = 7;
constexpr int kNameColumn = 50;
constexpr int kMarkerColumn = 46;

constexpr const char* kCategoryNames[core::kColourCategories] = {
    "Background",     "Boxes",          "Normal Text", "Highlighted Text",
    "Selected Items", "Error Messages", "Help Screen", "Edit Fields",
};

// A fixed help line and the screen row it is printed on.
struct Instruction {
    int row;
    const char* text;
};
constexpr Instruction kInstructions[] = {
    {14, "Use [PgUp] and [PgDn] to select"},
    {15, "  the color category"},
    {17, "Use arrow keys to change colors"},
    {18, "Press [ENTER] or [ESC] to return"},
    {19, "  to MAIN MENU"},
};

// The user's colours as they were on entry, kept so that messages look the same while the record
// is being changed.
struct UserColours {
    uint8_t window;
    uint8_t text;
    uint8_t highlight;
};

// The palette cell: column = attribute div 16, row = attribute mod 16.
struct Selection {
    int column;
    int row;
    bool blink;
    // Column 4 and row 15 give 4 * 16 + 15 = 79, or 0x4F. With both at their limits the result is
    // 0x7F, so the blink bit is never part of it.
    uint8_t attribute() const { return static_cast<uint8_t>(column * 16 + row); }
};

int cell_row(const Selection& selection) {
    return kPaletteTop + selection.row;
}
int cell_column(const Selection& selection) {
    // Each cell takes four columns: two hex digits and room on either side for the markers of
    // show_selection.
    return kPaletteLeft + 4 * selection.column;
}

void use_user_colours(const UserColours& user) {
    screen::set_colours(user.window, user.text, user.highlight);
}

void use_fixed_colours() {
    screen::set_colours(kFixedWindow, kFixedText, kFixedHighlight);
}

void draw_screen() {
    screen::draw_work_window();
    screen::show_key_line(0);
    use_fixed_colours();
    screen::clear_area(5, 6, 22, 75);
    // Attribute 0 is left blank because it cannot be chosen, and the values stop at 127 because
    // the bit above is blink. Attribute 0x4F lands on row 5 + 15 = 20, column 7 + 4 * 4 = 23.
    for (int attribute = 1; attribute < 128; ++attribute) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", attribute);
        screen::set_cursor(kPaletteTop + attribute % 16, kPaletteLeft + 4 * (attribute / 16));
        screen::put_string(static_cast<uint8_t>(attribute), digits);
    }
    for (int category = 0; category < core::kColourCategories; ++category)
        screen::print_at(kPaletteTop + category, kNameColumn, kCategoryNames[category]);
    for (const Instruction& line : kInstructions) screen::print_at(line.row, 41, line.text);
}

// The choice in force is the highlighted one; both are redrawn so that the other loses its
// highlight.
void show_blink_choice(bool blink) {
    if (blink) {
        screen::print_highlighted_at(22, 10, "<B>link    ");
        screen::print_at(22, 22, "<N>on-blink");
    } else {
        screen::print_at(22, 10, "<B>link    ");
        screen::print_highlighted_at(22, 22, "<N>on-blink");
    }
}

void show_selection(const Selection& selection) {
    screen::print_at(cell_row(selection), cell_column(selection) - 1, "<");
    screen::print_at(cell_row(selection), cell_column(selection) + 2, ">");
    // Attribute 0 would keep the cells' colours, so the empty cell's sample
    // is plain blanks.
    const uint8_t attribute = selection.attribute();
    screen::set_cursor(21, 50);
    if (attribute == 0)
        screen::put_string(0x07, "      ");
    else
        screen::put_string(static_cast<uint8_t>(attribute | (selection.blink ? kBlinkBit : 0)),
                           "SAMPLE");
}

// Must run with the same selection that show_selection drew, so before a key changes it; otherwise
// the old markers stay on the screen.
void hide_selection(const Selection& selection) {
    screen::print_at(cell_row(selection), cell_column(selection) - 1, " ");
    screen::print_at(cell_row(selection), cell_column(selection) + 2, " ");
}

// The category's stored attribute as a palette selection; the blink bit is
// taken off the stored value while the category is being chosen.
Selection select_category(int category) {
    // A stored 0x9E gives column 1, row 14 and blink on, and leaves 0x1E in the record. Row needs
    // no mask, since the blink bit is a multiple of 16.
    const uint8_t stored = static_cast<uint8_t>(core::record.colours[category] & 0xFF);
    Selection selection{(stored & 0x7F) / 16, stored % 16, (stored & kBlinkBit) != 0};
    core::record.colours[category] = static_cast<int16_t>(stored & 0x7F);
    show_blink_choice(selection.blink);
    screen::print_at(kPaletteTop + category, kMarkerColumn, "-->");
    return selection;
}

// True means that the key was an arrow, even at the palette's edge where nothing moves, so the
// caller sounds no alarm there. Only the selection changes; the record waits for a storing key.
bool moves_selection(screen::KeyCode key, Selection& selection) {
    switch (key) {
        case screen::kKeyUp:
            if (selection.row > 0) --selection.row;
            return true;
        case screen::kKeyDown:
            if (selection.row < kLastPaletteRow) ++selection.row;
            return true;
        case screen::kKeyLeft:
            if (selection.column > 0) --selection.column;
            return true;
        case screen::kKeyRight:
            if (selection.column < kLastPaletteColumn) ++selection.column;
            return true;
        default:
            return false;
    }
}

// True for the keys that end in a store. B and N also set the blink flag first; the other four
// store the selection as it stands.
bool stores_choice(screen::KeyCode key, Selection& selection) {
    switch (key) {
        case 'B':
        case 'b':
            selection.blink = true;
            return true;
        case 'N':
        case 'n':
            selection.blink = false;
            return true;
        case screen::kKeyPgUp:
        case screen::kKeyPgDn:
        case screen::kKeyEnter:
        case screen::kKeyEsc:
            return true;
        default:
            return false;
    }
}

}  // namespace

void colour_screen() {
    const UserColours user = {static_cast<uint8_t>(core::record.colours[core::kBackground]),
                              static_cast<uint8_t>(core::record.colours[core::kNormalText]),
                              static_cast<uint8_t>(core::record.colours[core::kHighlightedText])};
    draw_screen();

    int category = 0;
    Selection selection = select_category(category);
    bool message_showing = false;
    for (;;) {
        show_selection(selection);
        const screen::KeyCode key = screen::read_key();
        // A message stays up until the next key, whatever it is, and that key is then handled as
        // usual.
        if (message_showing) {
            use_user_colours(user);
            screen::clear_message();
            use_fixed_colours();
            message_showing = false;
        }
        hide_selection(selection);

        if (moves_selection(key, selection)) continue;
        if (key == screen::kKeyF2) {
            // The help context is put back afterwards so that the caller's own help is not
            // changed.
            const int16_t previous = set_help_context(kHelpColours);
            show_help();
            set_help_context(previous);
            continue;
        }
        if (!stores_choice(key, selection)) {
            screen::sound_alarm(0);
            continue;
        }

        const uint8_t attribute = selection.attribute();
        // Stored even when it is 0, so that select_category below reads the empty cell back and
        // the selection stays there, with blink off. The screen cannot be left until another cell
        // is chosen.
        core::record.colours[category] = attribute;
        if (attribute == 0) {
            use_user_colours(user);
            screen::error_message("That color is not available");
            use_fixed_colours();
            screen::sound_alarm(0);
            message_showing = true;
            selection = select_category(category);
            continue;
        }
        core::record.colours[category] =
            static_cast<int16_t>(attribute | (selection.blink ? kBlinkBit : 0));
        screen::print_at(kPaletteTop + category, kMarkerColumn, "   ");
        if (key == screen::kKeyEnter || key == screen::kKeyEsc) return;
        // Adding the count less one steps back without a negative remainder: category 0 goes to
        // the last one.
        if (key == screen::kKeyPgUp)
            category = (category + core::kColourCategories - 1) % core::kColourCategories;
        if (key == screen::kKeyPgDn) category = (category + 1) % core::kColourCategories;
        // After B or N the category is unchanged, so this rereads the value just stored and shows
        // the new blink choice.
        selection = select_category(category);
    }
}

}  // namespace input
