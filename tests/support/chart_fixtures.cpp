/*
 * Fills the global record with ready-made charts and copies 12-hour clock times into and out of
 * records. The loaders build on the natal one, which resets the whole record, so each calls it
 * before setting anything of its own, and a later load wipes out an earlier one. `set_polar_chart`
 * resets nothing and only replaces the chart in slot 0, so it belongs after a loader. The clock
 * functions share one pair of copy routines, which a layout tells where the fields lie.
 */
#include "tests/support/chart_fixtures.h"

#include <cstddef>
#include <cstring>

#include "core/core_file.h"

namespace {

void fill_input(core::ChartInput& input, const char* name, const char* place, int16_t year,
                int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
                int16_t ampm, int16_t gmt_offset, int16_t latitude, int16_t longitude) {
    // Clears the whole struct first, so that fields not set below, and any padding, hold zero and
    // not what an earlier chart left.
    std::memset(&input, 0, sizeof input);
    // Copies at most 40 characters whatever the size of the array. A text that reaches its limit
    // gets no terminator from strncpy, so fixture names and places must stay shorter.
    std::strncpy(input.name, name, 40);
    std::strncpy(input.place, place, sizeof input.place);
    input.year = year;
    input.month = month;
    input.day = day;
    input.hour = hour;
    input.minute = minute;
    input.second = second;
    input.ampm = ampm;
    input.gmt_offset = gmt_offset;
    input.latitude = latitude;
    input.longitude = longitude;
}

void mark_slot_entered(int16_t slot) {
    core::record.slot_empty[slot] = 0;
    core::record.slot_valid[slot] = 1;
}

void load_event_fixture(int16_t chart_type) {
    // Has to come first, because it rebuilds the record and would undo the chart type and event
    // set below.
    load_natal_fixture();
    core::record.chart_type = chart_type;
    core::record.event_year = kFixtureEventYear;
    core::record.event_month = kFixtureEventMonth;
    core::record.event_day = kFixtureEventDay;
    core::record.event_hour = 9;
    core::record.event_minute = 0;
    core::record.event_second = 0;
    core::record.event_ampm = 0;
    core::record.event_gmt_offset = 5;
}

}  // namespace

void fill_chart_a_input(core::ChartInput& input) {
    fill_input(input, "Maria Delgado", "New York", 1986, 4, 15, 10, 30, 0, 0, 5, 2445, 4439);
}

void fill_chart_b_input(core::ChartInput& input) {
    // West and positive go together for longitude and offset alike, so Paris has both negative:
    // 2°21'E is -(120 + 21) = -141 minutes. The latitude is 2880 + 51 = 2931.
    fill_input(input, "Jean Moreau", "Paris", 1990, 11, 3, 7, 15, 30, 1, -1, 48 * 60 + 51,
               -(2 * 60 + 21));
}

namespace {

// A chart's clock and the event moment's lie alike in the record: the
// date, the hour and minute 6 bytes on, AM/PM 12 bytes on.
struct ClockLayout {
    std::size_t date, time, ampm;
};
constexpr ClockLayout kChartClock = {offsetof(core::ChartInput, year),
                                     offsetof(core::ChartInput, hour),
                                     offsetof(core::ChartInput, ampm)};
constexpr ClockLayout kEventClock = {offsetof(core::CoreRecord, event_year),
                                     offsetof(core::CoreRecord, event_hour),
                                     offsetof(core::CoreRecord, event_ampm)};

void write_clock(void* base, ClockLayout layout, const TypedClock& clock) {
    char* bytes = static_cast<char*>(base);
    // Copies year, month and day in one go, and hour and minute in the next, so these fields must
    // stay adjacent and in this order in TypedClock. The seconds and the offset are not touched.
    std::memcpy(bytes + layout.date, &clock.year, 3 * sizeof(int16_t));
    std::memcpy(bytes + layout.time, &clock.hour, 2 * sizeof(int16_t));
    std::memcpy(bytes + layout.ampm, &clock.ampm, sizeof(int16_t));
}

TypedClock read_clock(const void* base, ClockLayout layout) {
    const char* bytes = static_cast<const char*>(base);
    TypedClock clock{};
    std::memcpy(&clock.year, bytes + layout.date, 3 * sizeof(int16_t));
    std::memcpy(&clock.hour, bytes + layout.time, 2 * sizeof(int16_t));
    std::memcpy(&clock.ampm, bytes + layout.ampm, sizeof(int16_t));
    return clock;
}

}  // namespace

void set_chart_clock(core::ChartInput& input, const TypedClock& clock) {
    write_clock(&input, kChartClock, clock);
}
void set_event_clock(core::CoreRecord& record, const TypedClock& clock) {
    write_clock(&record, kEventClock, clock);
}
TypedClock chart_clock_of(const core::ChartInput& input) {
    return read_clock(&input, kChartClock);
}
TypedClock event_clock_of(const core::CoreRecord& record) {
    return read_clock(&record, kEventClock);
}

// GoogleTest finds this by the argument's type and uses it to print a clock in a failure message,
// in place of raw bytes.
void PrintTo(const TypedClock& clock, std::ostream* out) {
    *out << clock.year << "-" << clock.month << "-" << clock.day << " " << clock.hour << ":"
         << clock.minute << (clock.ampm != 0 ? " PM" : " AM");
}

void load_natal_fixture() {
    build_default_record(core::record);
    core::record.chart_type = core::kNatal;
    core::record.current_slot = 0;
    fill_chart_a_input(core::record.chart_input[0]);
    mark_slot_entered(0);
}

void set_polar_chart(int16_t latitude) {
    fill_input(core::record.chart_input[0], "Polar Client", "Polar Place", 2000, 6, 21, 2, 0, 0, 1,
               -2, latitude, -(18 * 60 + 57));
    mark_slot_entered(0);
    // The slot now holds another chart, so its moment must count as not yet calculated.
    core::record.moment_done[0] = 0;
}

void load_transit_fixture() {
    load_event_fixture(core::kTransit);
}

void load_progressed_fixture(int16_t progression_type) {
    load_event_fixture(core::kProgressed);
    core::record.progression_type = progression_type;
}

void load_comparative_fixture() {
    load_natal_fixture();
    core::record.chart_type = core::kComparative;
    fill_chart_b_input(core::record.chart_input[1]);
    mark_slot_entered(1);
}
