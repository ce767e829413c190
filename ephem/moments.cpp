/*
 * Turns a chart's date, clock and offset, or a bare Julian day, into the time values the body
 * calculations start from. Each make_ function first settles the day number and Greenwich hours,
 * then calls complete_moment, which derives the rest from those two. Greenwich hours may run below
 * 0 or past 24 without a change of day number, because centuries_of adds days and hours into one
 * sum.
 */
#include "ephem/moments.h"

#include <cmath>

#include "core/calendar.h"
#include "core/clock_convention.h"
#include "core/utc_offset.h"
#include "ephem/angles.h"
#include "ephem/ayanamsas.h"
#include "ephem/math_layer.h"

namespace ephem {

// The day number of 1970-01-01.
constexpr int32_t kDayNumberOf1970 = 2440588;

// A year below 1 counts as year 1; month and day are passed on unchecked.
int32_t day_number_of(int16_t year, int16_t month, int16_t day) {
    return static_cast<int32_t>(core::days_from_civil(year < 1 ? 1 : year, month, day) +
                                kDayNumberOf1970);
}

// The 64-bit constant widens the subtraction, which could overflow in 32 bits for a very negative
// day number. The year must fit 16 bits.
CalendarDate calendar_date_of(int32_t day_number) {
    const core::CivilDate date = core::civil_from_days(day_number - int64_t{kDayNumberOf1970});
    return {static_cast<int16_t>(date.year), static_cast<int16_t>(date.month),
            static_cast<int16_t>(date.day)};
}

double local_hours_of(int16_t hour, int16_t minute, int16_t second, int16_t ampm,
                      int16_t time_convention) {
    return core::clock_hours_of(hour, ampm, time_convention) + minute / 60.0 + second / 3600.0;
}

double centuries_of(int32_t day_number, double gmt_hours) {
    const int32_t days = day_number - 2415020;
    // A Julian day begins at noon, so 0h lies half a day before the day number. Day 2451545 at 12
    // hours gives (36525 + 0.5 - 0.5) / 36525 = 1.0.
    return (days + gmt_hours / 24.0 - 0.5) / kDaysPerCentury;
}

void set_julian_day(core::ChartMoment& moment, double julian_day) {
    // Adding a half moves the start of the day from noon to midnight: 2451545.25 gives 2451545.75,
    // hence day 2451545 and 0.75 * 24 = 18 hours.
    const double day = std::floor(julian_day + 0.5);
    moment.day_number = static_cast<int32_t>(day);
    moment.gmt_hours = (julian_day + 0.5 - day) * 24.0;
}

// Newcomb's Greenwich sidereal time at 0h; T already holds g / 24, so adding
// g itself gives the sidereal rate.
double local_sidereal_time(double centuries, double gmt_hours, double west_longitude) {
    const double t = centuries;
    const double s = t * t * 2.58e-05 + t * 2400.0513 + 6.6460656;
    // The sum is in hours, and 15 degrees make an hour. West longitude is then subtracted, so a
    // place 75 degrees west runs 5 sidereal hours behind Greenwich.
    const double a = normalize_degrees((s + gmt_hours) * 15.0);
    return normalize_radians(deg_to_rad(a) - west_longitude);
}

double obliquity_of(double centuries) {
    return deg_to_rad(23.452294 - 0.0130125 * centuries);
}

double mean_lunar_node(double centuries) {
    const double t = centuries;
    // The large negative rate in seconds of arc carries the node backwards through the zodiac, one
    // turn in about 18.6 years. The derivative in lunar_argument_rates (moon.cpp) must follow a
    // change here.
    return deg_to_rad(normalize_degrees((7.5 * (t * t) - 6962911.0 * t + 933060.0) / 3600.0));
}

// Minus the precession from the sidereal epoch, with the two main nutation
// terms; in seconds of arc until the last step.
double sidereal_offset_of(double centuries, double node) {
    const double t = centuries;
    const double twice_sun = deg_to_rad(normalize_degrees((259205536.0 * t + 2013816.0) / 3600.0));
    const double a = 17.23 * math_sin(node) - (1.11 * t + 5025.64) * t + 1.27 * math_sin(twice_sun);
    // The negative arc is wrapped into one turn: without nutation, T = 0 gives -23.34 degrees,
    // stored as 336.66. Adding it to a tropical longitude therefore takes the ayanamsa away.
    return deg_to_rad(normalize_degrees((a - 84038.27) / 3600.0));
}

namespace {

// Steps 5-8 of every moment, from the day number and Greenwich time.
void complete_moment(core::ChartMoment& moment, double west_longitude, int16_t zodiac) {
    moment.centuries = centuries_of(moment.day_number, moment.gmt_hours);
    moment.sidereal_time = local_sidereal_time(moment.centuries, moment.gmt_hours, west_longitude);
    moment.obliquity = obliquity_of(moment.centuries);
    moment.lunar_node = mean_lunar_node(moment.centuries);
    // Set before the tropical return, so that calc_moon_and_nodes can add it whatever the zodiac
    // and a reused moment keeps no old value.
    moment.sidereal_offset = 0.0;
    if (zodiac == 0) return;
    moment.sidereal_offset = sidereal_offset_of(moment.centuries, moment.lunar_node);
    // Another ayanamsa than Fagan/Bradley's lies a constant arc below it.
    if (ayanamsa_of_zodiac(zodiac) != 0)
        moment.sidereal_offset = normalize_radians(moment.sidereal_offset + ayanamsa_shift(zodiac));
}

// The record holds minutes of arc: 2430 is 40.5 degrees.
double latitude_of(const core::ChartInput& input) {
    return deg_to_rad(input.latitude / 60.0);
}

// Also in minutes of arc, with west positive, as local_sidereal_time subtracts it: 4500 is 75
// degrees west.
double west_longitude_of(const core::ChartInput& input) {
    return deg_to_rad(input.longitude / 60.0);
}

// The whole offset in hours; exactly gmt_offset when there is no remainder.
double offset_hours(int16_t gmt_offset, ClockRules rules) {
    return core::whole_offset_seconds(gmt_offset, rules.offset_remainder) / 3600.0;
}

// Steps 1-4 of the natal moment.
void start_natal_moment(const core::ChartInput& input, core::ChartMoment& moment,
                        ClockRules rules) {
    // A calendar value other than kJulian is read as Gregorian.
    const core::Calendar calendar =
        rules.calendar == core::kJulian ? core::kJulian : core::kGregorian;
    moment.day_number = static_cast<int32_t>(
        core::days_from_date(calendar, input.year < 1 ? 1 : input.year, input.month, input.day) +
        kDayNumberOf1970);
    moment.local_hours =
        local_hours_of(input.hour, input.minute, input.second, input.ampm, rules.time_convention);
    // The offset is added, so it is positive west of Greenwich: 20.5 local hours with an offset of
    // 5 give 25.5, still under the local day number.
    moment.gmt_hours = offset_hours(input.gmt_offset, rules) + moment.local_hours;
    moment.latitude = latitude_of(input);
}

}  // namespace

void make_natal_moment(const core::ChartInput& input, core::ChartMoment& moment, int16_t zodiac,
                       ClockRules rules) {
    start_natal_moment(input, moment, rules);
    complete_moment(moment, west_longitude_of(input), zodiac);
}

void make_progressed_moment(const core::ChartInput& natal, CalendarDate date,
                            core::ChartMoment& moment, int16_t zodiac, ClockRules rules,
                            double year_days) {
    start_natal_moment(natal, moment, rules);
    const int32_t days = day_number_of(date.year, date.month, date.day) - moment.day_number;
    // With the default year, a date 487 days after birth gives 487 / 365.25 = 1.3333 days: the day
    // number rises by 1 and 8 hours are added to the birth's Greenwich time. The local hours stay
    // those of birth.
    const double progressed = moment.day_number + days / year_days;
    moment.day_number = static_cast<int32_t>(progressed);
    moment.gmt_hours = (progressed - moment.day_number) * 24.0 + moment.gmt_hours;
    complete_moment(moment, west_longitude_of(natal), zodiac);
}

void make_moment_at(double julian_day, core::ChartMoment& moment, int16_t zodiac) {
    set_julian_day(moment, julian_day);
    moment.local_hours = moment.gmt_hours;
    moment.latitude = 0.0;
    complete_moment(moment, 0.0, zodiac);
}

void make_transit_moment(const core::ChartInput& natal, CalendarDate date, ClockTime time,
                         core::ChartMoment& moment, int16_t zodiac, ClockRules rules) {
    // The date is read as Gregorian whatever rules.calendar says; only the remainder and time
    // convention of the rules are used here.
    moment.day_number = day_number_of(date.year, date.month, date.day);
    moment.local_hours =
        local_hours_of(time.hour, time.minute, time.second, time.ampm, rules.time_convention);
    moment.gmt_hours = offset_hours(time.gmt_offset, rules) + moment.local_hours;
    moment.latitude = latitude_of(natal);
    complete_moment(moment, west_longitude_of(natal), zodiac);
}

}  // namespace ephem
