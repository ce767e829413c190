// The groups lie contiguously in the packed record, in the order of the
// group structs, so each moves as one block of bytes.
#include <cstddef>
#include <cstring>

#include "input/editor.h"

static_assert(sizeof(DateGroup) == 6 && sizeof(TimeGroup) == 12);
static_assert(offsetof(ChartInput, month) == offsetof(ChartInput, year) + 2);
static_assert(offsetof(ChartInput, day) == offsetof(ChartInput, year) + 4);
static_assert(offsetof(ChartInput, zone) == offsetof(ChartInput, hour) + 10);
static_assert(offsetof(ChartInput, longitude) == offsetof(ChartInput, place) + 42);
static_assert(offsetof(CoreRecord, event_day) == offsetof(CoreRecord, event_year) + 4);
static_assert(offsetof(CoreRecord, event_zone) == offsetof(CoreRecord, event_hour) + 10);

namespace {

template <typename Group, typename Record>
Group load_group(const Record& record, std::size_t offset) {
    Group group;
    std::memcpy(&group, reinterpret_cast<const char*>(&record) + offset, sizeof group);
    return group;
}

template <typename Group, typename Record>
void store_group(Record& record, std::size_t offset, const Group& group) {
    std::memcpy(reinterpret_cast<char*>(&record) + offset, &group, sizeof group);
}

}  // namespace

DateGroup load_date(const ChartInput& chart) {
    return load_group<DateGroup>(chart, offsetof(ChartInput, year));
}
void store_date(ChartInput& chart, const DateGroup& date) {
    store_group(chart, offsetof(ChartInput, year), date);
}
TimeGroup load_time(const ChartInput& chart) {
    return load_group<TimeGroup>(chart, offsetof(ChartInput, hour));
}
void store_time(ChartInput& chart, const TimeGroup& time) {
    store_group(chart, offsetof(ChartInput, hour), time);
}
PlaceGroup load_place(const ChartInput& chart) {
    return load_group<PlaceGroup>(chart, offsetof(ChartInput, place));
}
void store_place(ChartInput& chart, const PlaceGroup& place) {
    store_group(chart, offsetof(ChartInput, place), place);
}
DateGroup load_event_date(const CoreRecord& record) {
    return load_group<DateGroup>(record, offsetof(CoreRecord, event_year));
}
void store_event_date(CoreRecord& record, const DateGroup& date) {
    store_group(record, offsetof(CoreRecord, event_year), date);
}
TimeGroup load_event_time(const CoreRecord& record) {
    return load_group<TimeGroup>(record, offsetof(CoreRecord, event_hour));
}
void store_event_time(CoreRecord& record, const TimeGroup& time) {
    store_group(record, offsetof(CoreRecord, event_hour), time);
}
