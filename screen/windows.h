// The shared screen layout of the working programs: frame, banners, work
// window, message line, key line, yes/no question and the progress line.
#pragma once

#include <cstdint>

namespace screen {

// Colour state and plain output (colour_state.cpp); the colours are all 0
// until set.
struct ColourState {
    uint8_t window;
    uint8_t text;
    uint8_t highlight;
    uint8_t box;
};
extern ColourState colour_state;

// Called at the end of apply_colours; the input program hangs its editor
// attributes on it. Empty in the other programs.
extern void (*after_apply_colours)();

void apply_colours();
// The attribute of colour category 0-7 of the core record (0 for others).
uint8_t colour_of(int category);
void set_colours(uint8_t window, uint8_t text, uint8_t highlight);
void set_box_attribute(uint8_t attribute);
void clear_area(int top, int left, int bottom, int right);
void scroll_area_up(int top, int left, int bottom, int right);
void scroll_area_down(int top, int left, int bottom, int right);
void print_at(int row, int column, const char* text);
void print_highlighted_at(int row, int column, const char* text);
void print_coloured(int row, int column, int category, const char* text);
void put_char_keep(uint8_t character);
void put_char_at(int row, int column, uint8_t character);

// Boxes (boxes.cpp)
void draw_single_box(int top, int left, int bottom, int right);
void draw_double_box(int top, int left, int bottom, int right);

// Screen parts (screen_layout.cpp)
void draw_title_screen();
void draw_work_window();
void clear_screen();
void draw_program_banner();
void show_linking();
// 0 blank, 1 function keys, 2 cancel printing, 3 the display screens' keys
void show_key_line(int mode);
void draw_chart_banner();

// Message line, yes/no question and progress line (message_line.cpp)
void show_message(uint8_t attribute, const char* text);
void message(const char* text);
void error_message(const char* text);
void clear_message();
bool ask_yes_no(const char* text);

void progress_begin(int steps, const char* text);
void progress_step();
void progress_end();
// Forget a progress line left open (a fresh headless screen in tests).
void reset_progress_line();

}  // namespace screen
