/*
 * Turns an instant into the date and clock time kept at a chart's place, and such chart data back
 * into a Julian day. The zone, the longitude or Greenwich supplies an offset in seconds east,
 * which is added to the UTC seconds and then stored in the chart with its sign reversed. What the
 * hours field cannot hold goes to offset_remainder, which chart_julian_day needs back together
 * with the same time convention.
 */
#include "ephem/instant_clock.h"


#include "core/calendar.h"
#include "core/clock_convention.h"
#include "core/utc_offset.h"
#include "core/zone_offset.h"
#include "ephem/moments.h"
#include "ephem/precise_ephemeris.h"

namespace ephem {

namespace {

using core::kZoneInt;
constexpr int kSecondsPerMinuteOfLongitude = 4;

// Seconds east of Greenwich the place's clocks kept at the instant.
int32_t east_offset_at(const core::ChartInput& chart, int64_t utc_seconds, const char* zone,
                       ClockSource& source) {
    // Set before the early returns, so a null or unknown zone reports Greenwich with offset 0.
    source = ClockSource::kGreenwich;
    if (zone == nullptr) return 0;
    const core::ZoneReading reading = core::zone_offset_at(zone, utc_seconds);
    if (reading.fit == core::ZoneFit::kUnknownZone) return 0;
    if (reading.mean_time) {
        source = ClockSource::kMeanTime;
        // Longitude counts minutes west: -810, or 13°30' east, gives 3240 seconds, 54 minutes
        // ahead.
        return -chart.longitude * kSecondsPerMinuteOfLongitude;
    }
    source = ClockSource::kZone;
    return reading.east_seconds;
}

}  // namespace

ClockSource set_clock_at_instant(core::ChartInput& chart, int16_t& offset_remainder,
                                 int16_t time_convention, double julian_day, const char* zone) {
    const int64_t utc_seconds = core::seconds_from_1970(julian_day);
    ClockSource source;
    const int32_t east = east_offset_at(chart, utc_seconds, zone, source);
    // The offset goes in before the split into days, so 23:30 UTC at 3600 seconds east becomes
    // 00:30 on the next date.
    const core::ClockDay local = core::clock_day_of(utc_seconds + east);
    const CalendarDate date =
        calendar_date_of(static_cast<int32_t>(local.days + day_number_of(1970, 1, 1)));
    chart.year = date.year;
    chart.month = date.month;
    chart.day = date.day;
    const core::ClockFields clock = core::clock_fields_of(local.seconds / 3600, time_convention);
    chart.hour = clock.hour;
    chart.ampm = clock.ampm;
    chart.minute = static_cast<int16_t>(local.seconds / 60 % 60);
    chart.second = static_cast<int16_t>(local.seconds % 60);
    const core::SplitOffset split = core::split_offset(-east);
    chart.zone = kZoneInt;
    chart.gmt_offset = split.hours;
    offset_remainder = split.remainder_seconds;
    return source;
}

double chart_julian_day(const core::ChartInput& chart, int16_t offset_remainder,
                        int16_t time_convention) {
    core::ChartMoment moment{};
    make_natal_moment(chart, moment, 0, {offset_remainder, time_convention});
    return moment_julian_day(moment);
}

}  // namespace ephem
