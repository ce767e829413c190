// The groups lie contiguously in the packed record, in the order of the
// group structs, so each moves as one block of bytes; only the offset
// remainder of a time lies elsewhere.
#include "input/record_groups.h"

#include <cstddef>
#include <cstring>

namespace input {

constexpr std::size_t kTimeBlockBytes = offsetof(TimeGroup, offset_remainder);
static_assert(sizeof(DateGroup) == 6 && kTimeBlockBytes == 12);
static_assert(offsetof(core::ChartInput, month) == offsetof(core::ChartInput, year) + 2);
static_assert(offsetof(core::ChartInput, day) == offsetof(core::ChartInput, year) + 4);
static_assert(offsetof(core::ChartInput, zone) == offsetof(core::ChartInput, hour) + 10);
static_assert(offsetof(core::ChartInput, longitude) == offsetof(core::ChartInput, place) + 42);
static_assert(offsetof(core::CoreRecord, event_day) == offsetof(core::CoreRecord, event_year) + 4);
static_assert(offsetof(core::CoreRecord, event_zone) ==
              offsetof(core::CoreRecord, event_hour) + 10);

namespace {

template <typename Group, typename Record>
Group load_group(const Record& record, std::size_t offset, std::size_t bytes = sizeof(Group)) {
    Group group{};
    std::memcpy(&group, reinterpret_cast<const char*>(&record) + offset, bytes);
    return group;
}

template <typename Group, typename Record>
void store_group(Record& record, std::size_t offset, const Group& group,
                 std::size_t bytes = sizeof(Group)) {
    std::memcpy(reinterpret_cast<char*>(&record) + offset, &group, bytes);
}

}  // namespace

DateGroup load_date(const core::ChartInput& chart) {
    return load_group<DateGroup>(chart, offsetof(core::ChartInput, year));
}
void store_date(core::ChartInput& chart, const DateGroup& date) {
    store_group(chart, offsetof(core::ChartInput, year), date);
}
TimeGroup load_time(const core::CoreRecord& record, int16_t slot) {
    TimeGroup time = load_group<TimeGroup>(record.chart_input[slot],
                                           offsetof(core::ChartInput, hour), kTimeBlockBytes);
    time.offset_remainder = record.offset_remainder[slot];
    return time;
}
void store_time(core::CoreRecord& record, int16_t slot, const TimeGroup& time) {
    store_group(record.chart_input[slot], offsetof(core::ChartInput, hour), time, kTimeBlockBytes);
    record.offset_remainder[slot] = time.offset_remainder;
}
PlaceGroup load_place(const core::ChartInput& chart) {
    return load_group<PlaceGroup>(chart, offsetof(core::ChartInput, place));
}
void store_place(core::ChartInput& chart, const PlaceGroup& place) {
    store_group(chart, offsetof(core::ChartInput, place), place);
}
DateGroup load_event_date(const core::CoreRecord& record) {
    return load_group<DateGroup>(record, offsetof(core::CoreRecord, event_year));
}
void store_event_date(core::CoreRecord& record, const DateGroup& date) {
    store_group(record, offsetof(core::CoreRecord, event_year), date);
}
TimeGroup load_event_time(const core::CoreRecord& record) {
    TimeGroup time =
        load_group<TimeGroup>(record, offsetof(core::CoreRecord, event_hour), kTimeBlockBytes);
    time.offset_remainder = record.event_offset_remainder;
    return time;
}
void store_event_time(core::CoreRecord& record, const TimeGroup& time) {
    store_group(record, offsetof(core::CoreRecord, event_hour), time, kTimeBlockBytes);
    record.event_offset_remainder = time.offset_remainder;
}

}  // namespace input
