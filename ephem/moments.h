// Chart moments: the day number, Greenwich time, Julian centuries, local
// sidereal time, obliquity, mean lunar node and sidereal offset of a chart.
#pragma once

#include <cstdint>

#include "core/calendar.h"
#include "core/core_record.h"

namespace ephem {

struct CalendarDate {
    int16_t year;
    int16_t month;
    int16_t day;
};

struct ClockTime {
    int16_t hour;
    int16_t minute;
    int16_t second;
    int16_t ampm;
    int16_t gmt_offset;
};

// What the record keeps about a date and clock time beside its fields: the
// seconds of the offset beyond its whole hours (with their sign), the
// record's time convention (0: PM adds 12 to any hour; 1: 12 AM is midnight,
// 12 PM noon, hours 13-23 are 24-hour times), and the calendar of a chart's
// date (core/calendar.h; an event's date is Gregorian).
struct ClockRules {
    int16_t offset_remainder;
    int16_t time_convention;
    int8_t calendar = core::kGregorian;
};

int32_t day_number_of(int16_t year, int16_t month, int16_t day);
// The Gregorian date of a day number (years from 1 on).
CalendarDate calendar_date_of(int32_t day_number);
double local_hours_of(int16_t hour, int16_t minute, int16_t second, int16_t ampm,
                      int16_t time_convention = 0);
// Julian centuries, of this many days, count from day 2415020.
constexpr double kDaysPerCentury = 36525.0;
double centuries_of(int32_t day_number, double gmt_hours);
// The day number and Greenwich hours of a Julian day (universal time).
void set_julian_day(core::ChartMoment& moment, double julian_day);
double local_sidereal_time(double centuries, double gmt_hours, double west_longitude);
double obliquity_of(double centuries);
double mean_lunar_node(double centuries);
double sidereal_offset_of(double centuries, double node);

// The rules are the chart's own; for a transit those of the transit time.
// zodiac: 0 tropical, else sidereal with its ayanamsa (ayanamsas.h).
void make_natal_moment(const core::ChartInput& input, core::ChartMoment& moment, int16_t zodiac,
                       ClockRules rules = {});
// Secondary progression: a day after birth for each year of life, a year
// being year_days long.
void make_progressed_moment(const core::ChartInput& natal, CalendarDate date,
                            core::ChartMoment& moment, int16_t zodiac, ClockRules rules = {},
                            double year_days = 365.25);
// The moment of a Julian day of universal time at Greenwich, on the equator:
// for the bodies alone, which do not depend on the place.
void make_moment_at(double julian_day, core::ChartMoment& moment, int16_t zodiac);
// Cast for the birth place.
void make_transit_moment(const core::ChartInput& natal, CalendarDate date, ClockTime time,
                         core::ChartMoment& moment, int16_t zodiac, ClockRules rules = {});

}  // namespace ephem
