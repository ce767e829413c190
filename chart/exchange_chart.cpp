/*
 * Converts between an ExchangeChart, with its 24-hour clock and east-positive offset and
 * longitude, and a slot of the core record, where both signs are reversed and the clock follows
 * the record's time convention. It also judges whether a chart's values are in range and converts
 * its moment to and from a Julian day. The functions that fill a record narrow values to 16 bits
 * without checking them, so exchange_chart_refusal belongs before them.
 */
#include "chart/exchange_chart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/calendar.h"
#include "core/clock_convention.h"
#include "core/core_file.h"
#include "core/record_ranges.h"
#include "core/utc_offset.h"

namespace chart {

namespace {

using core::kZoneInt;
// 15 October 1582 00:00 universal time, the first day of the Gregorian calendar.
constexpr double kFirstGregorianJulianDay = 2299160.5;

// Copies text into a fixed field, zero-filled; a text longer than the field
// is cut (with no terminator when cut_terminator_allowed and it fills the
// field exactly), and cut then names the field.
template <std::size_t N>
void copy_text(char (&field)[N], const std::string& text, bool fill_without_terminator,
               const char* field_name, std::string& cut) {
    // Clearing the whole field first supplies the terminator, which memcpy does not copy, and
    // leaves no bytes of an earlier, longer text behind.
    std::memset(field, 0, N);
    const std::size_t room = fill_without_terminator ? N : N - 1;
    std::memcpy(field, text.data(), std::min(room, text.size()));
    if (text.size() > room) {
        // Appends to what is there, so one string can collect the cuts of several fields.
        if (!cut.empty()) cut += ", ";
        cut += std::string(field_name) + " cut to " + std::to_string(room) + " characters";
    }
}

template <std::size_t N>
std::string text_of(const char (&field)[N]) {
    // Bounded by the field's size, because a place that fills its field has no terminator.
    return std::string(field, strnlen(field, N));
}

}  // namespace

core::Calendar default_calendar(int year, int month, int day) {
    return core::before_gregorian_reform(year, month, day) ? core::kJulian : core::kGregorian;
}

std::string exchange_chart_refusal(const ExchangeChart& chart, int16_t ephemeris) {
    const core::FieldBounds years = core::ephemeris_year_bounds(ephemeris);
    if (chart.year < years.low || chart.year > years.high)
        return "year " + std::to_string(chart.year) + ", not " + std::to_string(years.low) +
               " to " + std::to_string(years.high) +
               (ephemeris == core::kPreciseEphemeris ? "" : " (1000 to 2999 with --precise)");
    // The month is settled before the day, since the length of the month is looked up with it.
    if (chart.month < 1 || chart.month > 12) return "month " + std::to_string(chart.month);
    if (chart.day < 1 ||
        chart.day > core::days_in_calendar_month(chart.calendar, chart.year, chart.month))
        return "day " + std::to_string(chart.day) + " of month " + std::to_string(chart.month);
    // These ten days pass the test of the month's length and so need one of their own; in the
    // Julian calendar they are accepted.
    if (chart.calendar == core::kGregorian &&
        core::in_gregorian_gap(chart.year, chart.month, chart.day))
        return "5 to 14 October 1582 are no Gregorian dates";
    if (chart.hour < 0 || chart.hour > 23) return "hour " + std::to_string(chart.hour);
    if (chart.minute < 0 || chart.minute > 59) return "minute " + std::to_string(chart.minute);
    if (chart.second < 0 || chart.second > 59) return "second " + std::to_string(chart.second);
    // The limits themselves are allowed: an offset of exactly 14:00 passes.
    if (std::abs(chart.east_offset_seconds) > kLargestOffsetSeconds) return "offset beyond 14:00";
    if (std::abs(chart.latitude_minutes) > kLargestLatitudeMinutes) return "latitude beyond 90";
    if (std::abs(chart.longitude_minutes) > kLargestLongitudeMinutes) return "longitude beyond 180";
    return "";
}

void fill_chart_input(const ExchangeChart& chart, int16_t time_convention, core::ChartInput& input,
                      int16_t& offset_remainder, std::string& cut) {
    copy_text(input.name, chart.name, false, "name", cut);
    copy_text(input.place, chart.place, true, "place", cut);
    input.year = static_cast<int16_t>(chart.year);
    input.month = static_cast<int16_t>(chart.month);
    input.day = static_cast<int16_t>(chart.day);
    const core::ClockFields clock = core::clock_fields_of(chart.hour, time_convention);
    input.hour = clock.hour;
    input.ampm = clock.ampm;
    input.minute = static_cast<int16_t>(chart.minute);
    input.second = static_cast<int16_t>(chart.second);
    // The record counts west as positive: +05:30 is 19800 seconds east and is split as -19800. The
    // part that whole hours cannot hold goes back through offset_remainder, because ChartInput has
    // no field for it.
    const core::SplitOffset offset = core::split_offset(-chart.east_offset_seconds);
    input.zone = kZoneInt;
    input.gmt_offset = offset.hours;
    offset_remainder = offset.remainder_seconds;
    input.latitude = static_cast<int16_t>(chart.latitude_minutes);
    input.longitude = static_cast<int16_t>(-chart.longitude_minutes);
}

// A chart's values lie in three arrays of the record under the same slot, and all three must be
// written together, or the offset and date would be read wrongly. The slot's valid and empty flags
// are left to the caller.
void store_exchange_chart(const ExchangeChart& chart, core::CoreRecord& record, int16_t slot,
                          std::string& cut) {
    int16_t remainder = 0;
    fill_chart_input(chart, record.time_convention, record.chart_input[slot], remainder, cut);
    record.offset_remainder[slot] = remainder;
    record.calendar[slot] = chart.calendar;
}

ExchangeChart exchange_chart_of(const core::CoreRecord& record, int16_t slot) {
    const core::ChartInput& input = record.chart_input[slot];
    ExchangeChart chart;
    chart.name = text_of(input.name);
    chart.place = text_of(input.place);
    // Clock hours beyond the day (the older convention's PM) carry into the date.
    const int hours = core::clock_hours_of(input.hour, input.ampm, record.time_convention);
    // Whatever is not marked Julian counts as Gregorian.
    chart.calendar = record.calendar[slot] == core::kJulian ? core::kJulian : core::kGregorian;
    // With 25 clock hours on 31 December, 25 / 24 adds one day and 25 % 24 leaves hour 1, giving
    // 01:00 on 1 January of the next year.
    const core::CivilDate date = core::date_from_days(
        chart.calendar,
        core::days_from_date(chart.calendar, input.year, input.month, input.day) + hours / 24);
    chart.year = static_cast<int>(date.year);
    chart.month = date.month;
    chart.day = date.day;
    chart.hour = hours % 24;
    chart.minute = input.minute;
    chart.second = input.second;
    // Joins hours and remainder again and turns the sign back to east positive, undoing
    // fill_chart_input.
    chart.east_offset_seconds =
        -core::whole_offset_seconds(input.gmt_offset, record.offset_remainder[slot]);
    chart.latitude_minutes = input.latitude;
    chart.longitude_minutes = -input.longitude;
    return chart;
}

void build_natal_base(core::CoreRecord& record) {
    // Comes first, as the lines after it change what the defaults have set.
    core::build_default_record(record);
    record.time_convention = core::kConventionalTime;
    record.chart_type = core::kNatal;
    record.current_slot = 0;
    record.slot_empty[0] = 0;
    record.slot_valid[0] = 1;
}

// The base must be built before the chart is stored, because storing reads the record's time
// convention to write the clock.
void build_natal_record(const ExchangeChart& chart, core::CoreRecord& record, std::string& cut) {
    build_natal_base(record);
    store_exchange_chart(chart, record, 0, cut);
}

std::string offset_text(int32_t east_seconds) {
    // The sign is printed separately; dividing -1800 by 3600 would give 0 and lose it.
    const int32_t size = std::abs(east_seconds);
    char text[24];
    // Seconds appear only when there are some: 2396 gives "+00:39:56", and -10800 gives "-03:00".
    if (size % 60 != 0)
        std::snprintf(text, sizeof text, "%c%02d:%02d:%02d", east_seconds < 0 ? '-' : '+',
                      size / 3600, size / 60 % 60, size % 60);
    else
        std::snprintf(text, sizeof text, "%c%02d:%02d", east_seconds < 0 ? '-' : '+', size / 3600,
                      size / 60 % 60);
    return text;
}

double chart_julian_day(const ExchangeChart& chart) {
    const int64_t days = core::days_from_date(chart.calendar, chart.year, chart.month, chart.day);
    // May fall below 0 or beyond a day, which moves the result to a neighbouring day: 02:00 at
    // +05:30 gives 7200 - 19800 = -12600 seconds, about 0.146 of a day before midnight.
    const int32_t seconds =
        chart.hour * 3600 + chart.minute * 60 + chart.second - chart.east_offset_seconds;
    return core::kJulianDayOf1970 + days + static_cast<double>(seconds) / core::kSecondsPerDay;
}

// Keeps the chart's offset and expresses the moment in it, so east_offset_seconds must be set
// before the call; calendar, date and clock are all replaced.
void set_clock_from_julian_day(ExchangeChart& chart, double julian_day) {
    const core::ClockDay clock =
        core::clock_day_of(core::seconds_from_1970(julian_day) + chart.east_offset_seconds);
    // Decided by the moment in universal time, not by the local date.
    const bool julian = julian_day < kFirstGregorianJulianDay;
    chart.calendar = julian ? core::kJulian : core::kGregorian;
    const core::CivilDate date = core::date_from_days(chart.calendar, clock.days);
    chart.year = static_cast<int>(date.year);
    chart.month = date.month;
    chart.day = date.day;
    chart.hour = clock.seconds / 3600;
    chart.minute = clock.seconds / 60 % 60;
    chart.second = clock.seconds % 60;
}

}  // namespace chart
