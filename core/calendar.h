// The Gregorian calendar (proleptic before 1582), counted in days.
#pragma once

#include <cstdint>

namespace core {

struct CivilDate {
    int64_t year;
    int month;  // 1-12
    int day;    // 1-31
};

// Days from 1970-01-01 to a date. Days and months beyond their ends (a date
// stored before such dates were refused) count on into what follows.
int64_t days_from_civil(int64_t year, int month, int day);
// The date that many days from 1970-01-01.
CivilDate civil_from_days(int64_t days);

// 0 for a month outside 1-12.
int days_in_month(int64_t year, int month);

// The calendar a chart's date is given in (CoreRecord.calendar).
enum Calendar : int8_t { kGregorian = 0, kJulian = 1 };

// Days from 1970-01-01 (Gregorian) to a date of the Julian calendar, whose
// years count from 1 January and have a leap day every fourth year.
int64_t days_from_julian(int64_t year, int month, int day);
// Days from 1970-01-01 to a date of either calendar, and the date of a day.
int64_t days_from_date(Calendar calendar, int64_t year, int month, int day);
CivilDate date_from_days(Calendar calendar, int64_t days);
// 0 for a month outside 1-12.
int days_in_calendar_month(Calendar calendar, int64_t year, int month);
// Whether a date lies before 15 October 1582, when the Gregorian calendar
// began; every date before it is taken as Julian unless told otherwise.
bool before_gregorian_reform(int64_t year, int month, int day);
// 5-14 October 1582: days the Gregorian calendar left out.
bool in_gregorian_gap(int64_t year, int month, int day);

// Julian days (universal time) on a clock: as whole seconds from 1970-01-01
// 0h Greenwich, and seconds from then (with a clock's offset added) as whole
// days from 1970-01-01, rounded down, and the seconds into the day.
constexpr double kJulianDayOf1970 = 2440587.5;
constexpr int kSecondsPerDay = 86400;
int64_t seconds_from_1970(double julian_day);
struct ClockDay {
    int64_t days;
    int seconds;  // 0-86399
};
ClockDay clock_day_of(int64_t seconds_from_1970);

}  // namespace core
