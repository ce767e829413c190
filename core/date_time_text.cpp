/*
 * Formats dates and times as fixed-width texts and reads the local clock. The formatters fill the
 * caller's buffer and return it. Each function that needs the clock reads it once, so its values
 * belong to one moment.
 */
#include "core/date_time_text.h"

#include <cstdio>
#include <ctime>

namespace core {

namespace {

std::tm local_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

unsigned raised(int value) {
    // Meant for 0 to 89: 7 becomes 17 here and "07" once the tens digit is lowered. The modulo
    // keeps other values to two characters, so the text cannot outgrow its buffer.
    return static_cast<unsigned>(value + 10) % 100u;
}

}  // namespace

// Each two-digit value is raised by 10 so that "%2d" always prints two
// digits; lowering the tens digit afterwards leaves a leading zero.
char* date_text_of(char* buffer, int year, int month, int day) {
    // The modulo holds the year to four characters; one below 1000 is padded with blanks.
    std::snprintf(buffer, kDateTextBytes, "%2u/%2u/%4u", raised(month), raised(day),
                  static_cast<unsigned>(year) % 10000u);
    buffer[0] = static_cast<char>(buffer[0] - 1);
    buffer[3] = static_cast<char>(buffer[3] - 1);
    return buffer;
}

char* time_text_of(char* buffer, int hour, int minute, int second) {
    std::snprintf(buffer, kTimeTextBytes, "%2u:%2u:%2u", raised(hour), raised(minute),
                  raised(second));
    buffer[0] = static_cast<char>(buffer[0] - 1);
    buffer[3] = static_cast<char>(buffer[3] - 1);
    buffer[6] = static_cast<char>(buffer[6] - 1);
    return buffer;
}

LocalClock local_clock_now() {
    const std::tm now = local_now();
    // The C library counts years from 1900 and months from 0. Its offset is east positive, hence
    // the sign change: five hours west is -18000 there and 18000 here.
    return {now.tm_year + 1900,
            now.tm_mon + 1,
            now.tm_mday,
            now.tm_hour,
            now.tm_min,
            now.tm_sec,
            static_cast<int32_t>(-now.tm_gmtoff)};
}

char* today_text(char* buffer) {
    const std::tm now = local_now();
    return date_text_of(buffer, now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

char* now_text(char* buffer) {
    const std::tm now = local_now();
    return time_text_of(buffer, now.tm_hour, now.tm_min, now.tm_sec);
}

void today_and_now_texts(char* date_buffer, char* time_buffer) {
    const std::tm now = local_now();
    date_text_of(date_buffer, now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    time_text_of(time_buffer, now.tm_hour, now.tm_min, now.tm_sec);
}

}  // namespace core
