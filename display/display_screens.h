// What the display screens share: the state of one display run, the key
// test, the separator and command lines, chart names and the error display.
#pragma once

#include <cstdint>

#include "ephem/aspects_midpoints.h"
#include "screen/video.h"

namespace display {

constexpr int kSeparatorBytes = 73;  // 72 characters and the terminator

struct DisplayState {
    const char* separator_line;
    screen::KeyCode current_command;              // upper-case letter or digit of the screen shown
    ephem::AspectCell cells[ephem::kMatrixSide];  // one aspect row, for the triple below
    bool cells_filled;
    int16_t cells_slot;
    int16_t cells_list_slot;
    int16_t cells_body;
};

// Screens: each returns the key that chose the next screen, or 0 to end.
screen::KeyCode run_cusp_screen(DisplayState& state, int16_t slot);
screen::KeyCode run_planet_screen(DisplayState& state, int16_t slot);
// Returns when the user leaves it (Esc) or its calculation failed.
void run_aspect_screen(DisplayState& state, int16_t slot, int16_t body);

// The chart type the texts are chosen by: a type outside the four known ones
// is shown as a natal chart (its calculation fails with "Chart type error").
int16_t shown_chart_type();
// current_slot bounded to a slot.
int16_t selected_slot();
// "Natal", "Transit", "Progressed", "Chart A" or "Chart B".
const char* chart_name(int16_t slot);

void fill_separator_line(char* line);
void draw_separator_line(const DisplayState& state);
// Rows 19-21 of the cusp and planet screens; returns the next free row.
int draw_command_lines();

screen::KeyCode upper_case_key(screen::KeyCode key);
// Whether a key leads from a cusp or planet screen to another screen.
bool key_passes(const DisplayState& state, screen::KeyCode key);
// Keys through the function-key handler until one passes the key test.
screen::KeyCode read_command_key(const DisplayState& state);

// W (or w) writes the wheel of the charts on screen to NAME.SVG, D (or d)
// their PDF to NAME.PDF, and says on the message line where it went;
// answers whether the key was one of them.
bool handle_chart_file_key(screen::KeyCode key);

// The text of calc_status, a blank and the context, on the message line.
void show_calc_error(const char* context);

// In the top edge of the work window, which ephemeris computes the charts
// (the precise one only).
void draw_ephemeris_mark();
// Whether the slot's house system is undefined for its chart.
bool houses_undefined(int16_t slot);
// On the message line, why the slot's houses are not those of its system.
void show_undefined_houses(int16_t slot);
// The same, or else why an extra point of the slot's chart is left out.
void show_chart_notices(int16_t slot);

}  // namespace display
