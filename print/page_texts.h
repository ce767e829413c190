// Texts shared by the chart report pages: dates, 12-hour clock times, time
// zones and the names of the calculation settings.
#pragma once

#include <cstdint>

namespace print {

constexpr int kPageTextBytes = 32;

// Each name, or "" for a setting outside its table.
const char* zodiac_name(int16_t zodiac);
const char* house_system_name(int16_t house_system);
const char* progression_name(int16_t progression_type);

// "%2d / %2d / %4d" with month, day, year.
void date_text(char* out, int month, int day, int year);
// The clock time as a 12-hour value; half_day becomes "AM" or "PM".
double twelve_hour(double hours, const char*& half_day);
// A negative zone code gives the offset east of Greenwich, "(GMT%+d)" for
// whole hours, else with minutes and any seconds ("(GMT+5:30)",
// "(GMT+0:39:58)"); any other code the first zone named with it, or "" when
// none is.
void zone_text(char* out, int16_t zone, int16_t gmt_offset, int16_t offset_remainder);

// Placed on the current line: a format_hms text, and a longitude given in
// radians as a format_longitude text.
void put_hms(int16_t column, double value, int16_t style);
void put_longitude(int16_t column, double radians, int16_t retrograde);

// When the slot's house system is undefined for its chart, the line that
// says so and what the page uses instead, and a blank line.
void put_undefined_houses_notice(int16_t slot);

}  // namespace print
