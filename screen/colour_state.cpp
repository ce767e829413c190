// The library's colour state and the output routines that use it.
#include "core/core_record.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace screen {

// Everything is 0 until apply_colours or the setters below fill it in.
ColourState colour_state = {0, 0, 0, 0};
void (*after_apply_colours)() = nullptr;

namespace {
// The record's colours are 16-bit words; only the low byte is an attribute.
uint8_t category_attribute(int category) {
    return static_cast<uint8_t>(core::record.colours[category] & 0xFF);
}
}  // namespace

uint8_t colour_of(int category) {
    // A category outside the record's table gives attribute 0 instead of reading past the colours.
    if (category < 0 || category >= core::kColourCategories) return 0;
    return category_attribute(category);
}

// Copies the record's colours into colour_state, so a change to the record does not reach the
// routines that read colour_state until this is called again.
void apply_colours() {
    colour_state.window = category_attribute(core::kBackground);
    colour_state.text = category_attribute(core::kNormalText);
    colour_state.highlight = category_attribute(core::kHighlightedText);
    colour_state.box = category_attribute(core::kBoxes);
    // The hook runs last, so that it sees the new colours and can override them.
    if (after_apply_colours != nullptr) after_apply_colours();
}

// Leaves the box attribute as it was and does not run the after_apply_colours hook; the next
// apply_colours replaces what is set here.
void set_colours(uint8_t window, uint8_t text, uint8_t highlight) {
    colour_state.window = window;
    colour_state.text = text;
    colour_state.highlight = highlight;
}

void set_box_attribute(uint8_t attribute) {
    colour_state.box = attribute;
}

void clear_area(int top, int left, int bottom, int right) {
    clear_window(colour_state.window, top, left, bottom, right);
}

void scroll_area_up(int top, int left, int bottom, int right) {
    scroll_window_up(colour_state.window, top, left, bottom, right);
}

void scroll_area_down(int top, int left, int bottom, int right) {
    scroll_window_down(colour_state.window, top, left, bottom, right);
}

void print_at(int row, int column, const char* text) {
    set_cursor(row, column);
    put_string(colour_state.text, text);
}

void print_highlighted_at(int row, int column, const char* text) {
    set_cursor(row, column);
    put_string(colour_state.highlight, text);
}

void print_coloured(int row, int column, int category, const char* text) {
    set_cursor(row, column);
    // Looks the category up in the record at each call, so unlike print_at it does not depend on
    // colour_state.
    put_string(colour_of(category), text);
}

void put_char_keep(uint8_t character) {
    put_char(0, character);
}

void put_char_at(int row, int column, uint8_t character) {
    set_cursor(row, column);
    put_char_keep(character);
}

}  // namespace screen
