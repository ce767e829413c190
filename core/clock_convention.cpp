#include "core/clock_convention.h"

#include <cstdint>

#include "core/calendar.h"

namespace core {

namespace {

// A date and clock of the record, worked on in a copy since the record is
// packed.
struct DatedClock {
    int16_t year;
    int16_t month;
    int16_t day;
    int16_t hour;
    int16_t ampm;
};

// Days beyond the month's end (a date stored before they were refused)
// carry into the next month, as the day number counts them.
void advance_one_day(DatedClock& clock) {
    if (clock.month < 1 || clock.month > 12 || clock.year < 1 || clock.year > 9999 ||
        clock.day < 1) {
        if (clock.day < INT16_MAX) ++clock.day;
        return;
    }
    const CivilDate next = civil_from_days(days_from_civil(clock.year, clock.month, clock.day) + 1);
    clock.year = static_cast<int16_t>(next.year);
    clock.month = static_cast<int16_t>(next.month);
    clock.day = static_cast<int16_t>(next.day);
}

// False when the clock means the same under both conventions.
bool convert_clock(DatedClock& clock) {
    // An hour outside 0-23 is left as it was stored.
    if (clock.hour < 0 || clock.hour > 23) return false;
    int hours = clock_hours_of(clock.hour, clock.ampm, kOldTimeConvention);
    if (clock_hours_of(clock.hour, clock.ampm, kConventionalTime) == hours) return false;
    // 12 PM gives 24 by the old rule and becomes 12 AM of the next day. The most possible is 23 +
    // 12 = 35, so one day is enough.
    if (hours >= 24) {
        hours -= 24;
        advance_one_day(clock);
    }
    const ClockFields fields = clock_fields_of(hours, kConventionalTime);
    clock.hour = fields.hour;
    clock.ampm = fields.ampm;
    return true;
}

}  // namespace

int clock_hours_of(int hour, int ampm, int16_t convention) {
    if (convention == kOldTimeConvention) return ampm != 0 ? hour + 12 : hour;
    if (hour > 12) return hour;
    // The remainder turns 12 into 0, so 12 AM gives 0 and 12 PM gives 12.
    return hour % 12 + (ampm != 0 ? 12 : 0);
}

ClockFields clock_fields_of(int hours, int16_t convention) {
    if (hours > 12) return {static_cast<int16_t>(hours - 12), 1};
    // Noon is 12 AM under the old convention, where PM would add another 12 hours.
    if (hours == 12) return {12, static_cast<int16_t>(convention == kOldTimeConvention ? 0 : 1)};
    if (hours == 0 && convention != kOldTimeConvention) return {12, 0};
    return {static_cast<int16_t>(hours), 0};
}

void convert_to_conventional_time(CoreRecord& record) {
    if (record.time_convention != kOldTimeConvention) {
        record.time_convention = kConventionalTime;
        return;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        ChartInput& chart = record.chart_input[slot];
        DatedClock clock{chart.year, chart.month, chart.day, chart.hour, chart.ampm};
        // An unchanged chart keeps its moment_done; a changed one has it cleared below, so that
        // its moment is calculated anew.
        if (!convert_clock(clock)) continue;
        chart.year = clock.year;
        chart.month = clock.month;
        chart.day = clock.day;
        chart.hour = clock.hour;
        chart.ampm = clock.ampm;
        record.moment_done[slot] = 0;
    }
    DatedClock event{record.event_year, record.event_month, record.event_day, record.event_hour,
                     record.event_ampm};
    if (convert_clock(event)) {
        record.event_year = event.year;
        record.event_month = event.month;
        record.event_day = event.day;
        record.event_hour = event.hour;
        record.event_ampm = event.ampm;
        // The derived slot's moment follows the event; either slot may be it.
        record.moment_done[0] = 0;
        record.moment_done[1] = 0;
    }
    record.time_convention = kConventionalTime;
}

}  // namespace core
