// Conversions between the stored values of the field handlers and the value
// texts their masks show. The to_text forms write a default text for a stored
// value out of range; the parse forms answer whether the text is valid and
// store what they read only then, so a refused value never reaches the record.
#pragma once

#include <cstdint>

#include "input/record_groups.h"

namespace input {

// The ranges the fields accept, shared with the check of a whole chart.
// A day the month has in the calendar the date takes by default (Julian
// before 15 October 1582), of a year the chosen ephemeris is valid for.
bool date_is_valid(int year, int month, int day);
// The same in a chosen calendar; 5-14 October 1582 are no Gregorian days.
bool chart_date_is_valid(int year, int month, int day, int8_t calendar);
bool time_is_valid(int hour, int minute, int second);
// An hour of 13 to 23 is a 24-hour time, which takes no AM or PM.
bool is_24_hour_time(int hour);
bool latitude_is_valid(int latitude);  // minutes of arc
bool longitude_is_valid(int longitude);

// Dates and times are typed as three groups of digits, MMDDYYYY and HHMMSS:
// the group's field each takes, how many digits, the text shown for a
// stored value out of range, and the checks.
template <typename Group>
struct DigitText {
    int16_t Group::*fields[3];  // in the order of the text
    int digits[3];
    const char* out_of_range_text;
    bool (*is_valid)(const Group& group);
    const char* (*refusal)(const char* text);
};
extern const DigitText<DateGroup> kDateText;
extern const DigitText<TimeGroup> kTimeText;
// Room for the longer of the texts and the terminator.
using DigitValue = char[9];
template <typename Group>
void digits_to_text(const DigitText<Group>& form, const Group& group, DigitValue& text);
// Only the group's fields of the text change.
template <typename Group>
bool parse_digits(const DigitText<Group>& form, const char* text, Group& group);
// Offsets are stored west-positive and shown east-positive, up to 14 hours
// either way.
constexpr int32_t kOffsetLimitSeconds = 14 * 3600;
void offset_to_text(int16_t gmt_offset, char (&text)[4]);  // sign, 2 digits of hours
// Sign, hours and minutes of a whole offset in seconds, rounded to the minute.
void offset_minutes_to_text(int32_t west_seconds, char (&text)[6]);
bool parse_offset(const char* text, int32_t& west_seconds);
// Room for the longer of the two angle texts and the terminator.
using AngleText = char[7];
void latitude_to_text(int16_t latitude, AngleText& text);  // DDMM and N/S
bool parse_latitude(const char* text, int16_t& latitude);
void longitude_to_text(int16_t longitude, AngleText& text);  // DDDMM and E/W
bool parse_longitude(const char* text, int16_t& longitude);
char north_south_letter(int16_t latitude);
char east_west_letter(int16_t longitude);
// A hemisphere letter typed over the stored value: negates it when the letter
// names the other hemisphere; false for a letter that is no hemisphere.
bool apply_north_south(char letter, int16_t& latitude);
bool apply_east_west(char letter, int16_t& longitude);

// Why a value text that its parse form refused is refused, in a few words
// for the message line ("Month must be 1 to 12"). The texts live in static
// storage, valid until the next call.
const char* date_refusal(const char* text);
const char* time_refusal(const char* text);
const char* offset_refusal(const char* text);
const char* latitude_refusal(const char* text);
const char* longitude_refusal(const char* text);

}  // namespace input
