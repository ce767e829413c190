// The field handlers of module shell1: text, date, time and Greenwich
// offset. Each returns the key that left the field; the show_ form draws the
// field without editing. The text handler sets core::record.text_field_changed
// on a change, the others core::record.calc_field_changed.
#pragma once

#include "input/record_groups.h"
#include "screen/video.h"

namespace input {

screen::KeyCode text_field(int row, int column, int width, char* text);
void show_text_field(int row, int column, int width, const char* text);
screen::KeyCode date_field(int row, int column, DateGroup& date);
void show_date_field(int row, int column, const DateGroup& date);
// The same, left also by Left at its start and Right at its end.
screen::KeyCode chart_date_field(int row, int column, DateGroup& date);
screen::KeyCode time_field(int row, int column, TimeGroup& time);
void show_time_field(int row, int column, const TimeGroup& time);
// Typed as a sign, hours and minutes; an offset left as it was shown keeps
// its seconds.
screen::KeyCode gmt_offset_field(int row, int column, TimeGroup& time);
void show_gmt_offset_field(int row, int column, const TimeGroup& time);

}  // namespace input
