// The date and time texts of the record ("MM/DD/YYYY", "HH:MM:SS"), from the
// local clock or for a given date or time, and the local clock itself.
#pragma once

#include <cstdint>

namespace core {

constexpr int kDateTextBytes = 11;
constexpr int kTimeTextBytes = 9;
char* today_text(char* buffer);  // kDateTextBytes
char* now_text(char* buffer);    // kTimeTextBytes
// Both texts of one reading of the clock, so that a save just before
// midnight is not stamped with the old date and the new time.
void today_and_now_texts(char* date_buffer, char* time_buffer);
// This machine's local date and time, and its offset from Greenwich now
// (west positive, as the record keeps offsets).
struct LocalClock {
    int year, month, day, hour, minute, second;
    int32_t west_offset_seconds;
};
LocalClock local_clock_now();
char* date_text_of(char* buffer, int year, int month, int day);
char* time_text_of(char* buffer, int hour, int minute, int second);

}  // namespace core
