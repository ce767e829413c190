/*
 * Converts between calendar dates and a count of days from 1970-01-01, for the Gregorian and
 * Julian calendars, and splits clock seconds into days. Both calendars meet in that one day
 * number, so a date changes calendar by going through it: days_from_julian(1582, 10, 4) gives
 * -141428, and civil_from_days turns the next number into 15 October 1582. The work is done in
 * integers with years counted from March. Division truncates toward zero, so the Gregorian and
 * clock functions shift a negative dividend first to round down.
 */
#include "core/calendar.h"

#include <cmath>

namespace core {

namespace {

bool is_leap_year(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Years counted from March, so that the leap day ends a year: 400 years of
// 146097 days each, from 0000-03-01.
constexpr int64_t kDaysPerEra = 146097;
constexpr int64_t kEraStartTo1970 = 719468;

}  // namespace

int64_t days_from_civil(int64_t year, int month, int day) {
    year -= month <= 2;
    // Without the 399, year -1 would fall in era 0 with year_of_era -1; with it the era is -1 and
    // year_of_era 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t year_of_era = year - era * 400;
    // (153 * m + 2) / 5 gives the days before month m from March: 0, 31 and 61 for March, April
    // and May.
    const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * kDaysPerEra + day_of_era - kEraStartTo1970;
}

CivilDate civil_from_days(int64_t days) {
    days += kEraStartTo1970;
    const int64_t era = (days >= 0 ? days : days - (kDaysPerEra - 1)) / kDaysPerEra;
    const int64_t day_of_era = days - era * kDaysPerEra;
    // Taking out the leap days leaves years of 365 days. Day 1460 is the leap day ending the
    // fourth year: (1460 - 1) / 365 = 3, where 1460 / 365 would give 4.
    const int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int64_t month_from_march = (5 * day_of_year + 2) / 153;
    const int day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    const int month =
        static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    return {year_of_era + era * 400 + (month <= 2), month, day};
}

int64_t days_from_julian(int64_t year, int month, int day) {
    // Years from March of year -4800, four of them 1461 days; the Julian
    // day number of the date, less that of 1970-01-01.
    const int64_t a = (14 - month) / 12;
    const int64_t y = year + 4800 - a;
    const int64_t m = month + 12 * a - 3;
    const int64_t julian_day_number = day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
    return julian_day_number - 2440588;
}

int64_t days_from_date(Calendar calendar, int64_t year, int month, int day) {
    return calendar == kJulian ? days_from_julian(year, month, day)
                               : days_from_civil(year, month, day);
}

CivilDate date_from_days(Calendar calendar, int64_t days) {
    if (calendar != kJulian) return civil_from_days(days);
    // The inverse of days_from_julian: whole four-year cycles of 1461 days
    // from March of year -4800.
    const int64_t c = days + 2440588 + 32082;
    const int64_t d = (4 * c + 3) / 1461;
    // The product is divided as a whole; 1461 * (d / 4) would lose the single years within a
    // cycle.
    const int64_t e = c - 1461 * d / 4;
    const int64_t m = (5 * e + 2) / 153;
    const int day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    const int month = static_cast<int>(m + 3 - 12 * (m / 10));
    return {d - 4800 + m / 10, month, day};
}

int days_in_calendar_month(Calendar calendar, int64_t year, int month) {
    if (calendar != kJulian || month != 2) return days_in_month(year, month);
    return year % 4 == 0 ? 29 : 28;
}

bool before_gregorian_reform(int64_t year, int month, int day) {
    // Year, month and day packed as decimal digits compare in date order; the days of the gap
    // count as before the reform too.
    return year * 10000 + month * 100 + day < 15821015;
}

bool in_gregorian_gap(int64_t year, int month, int day) {
    const int64_t date = year * 10000 + month * 100 + day;
    return date >= 15821005 && date <= 15821014;
}

int days_in_month(int64_t year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

int64_t seconds_from_1970(double julian_day) {
    return std::llround((julian_day - kJulianDayOf1970) * kSecondsPerDay);
}

ClockDay clock_day_of(int64_t seconds_from_1970) {
    // Second -1 gives day -1 and 86399 seconds; plain division would give day 0 and -1.
    const int64_t days = (seconds_from_1970 >= 0 ? seconds_from_1970
                                                 : seconds_from_1970 - (kSecondsPerDay - 1)) /
                         kSecondsPerDay;
    return {days, static_cast<int>(seconds_from_1970 - days * kSecondsPerDay)};
}

}  // namespace core
