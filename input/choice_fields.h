// The choice handlers: AM/PM, the time zone with its Greenwich offset, and
// the calculation settings. Each returns the key that left the field and sets
// core::record.calc_field_changed on a change the calculation depends on; the
// show_ form draws the field without editing.
#pragma once

#include "input/record_groups.h"
#include "screen/video.h"

namespace input {

screen::KeyCode ampm_field(int row, int column, TimeGroup& time);
void show_ampm_field(int row, int column, const TimeGroup& time);
// The offset is shown at column + 6; INT left by Enter opens the offset field.
screen::KeyCode zone_field(int row, int column, TimeGroup& time);
void show_zone_field(int row, int column, const TimeGroup& time);
// These edit core::record.zodiac, house_system, progression_type and years.
screen::KeyCode zodiac_field(int row, int column);
void show_zodiac_field(int row, int column);
screen::KeyCode house_field(int row, int column);
void show_house_field(int row, int column);
screen::KeyCode progression_field(int row, int column);
void show_progression_field(int row, int column);
screen::KeyCode years_field(int row, int column);
void show_years_field(int row, int column);

}  // namespace input
