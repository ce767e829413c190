// The groups lie contiguously in the packed record, in the order of the
// group structs, so each moves as one block of bytes; only the offset
// remainder of a time lies elsewhere.
#include "input/record_groups.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace input {

// The six leading int16_t fields of TimeGroup, 12 bytes, are what is copied as a block.
constexpr std::size_t kTimeBlockBytes = offsetof(TimeGroup, offset_remainder);
// These checks stop the build if a group and the record drift apart. They compare distances
// between fields: zone is the sixth int16_t of a time, hence 10 bytes after hour, and longitude
// follows 40 characters and a 2-byte latitude, hence 42.
static_assert(sizeof(DateGroup) == 6 && kTimeBlockBytes == 12);
static_assert(offsetof(core::ChartInput, month) == offsetof(core::ChartInput, year) + 2);
static_assert(offsetof(core::ChartInput, day) == offsetof(core::ChartInput, year) + 4);
static_assert(offsetof(core::ChartInput, zone) == offsetof(core::ChartInput, hour) + 10);
static_assert(offsetof(core::ChartInput, longitude) == offsetof(core::ChartInput, place) + 42);
static_assert(offsetof(core::CoreRecord, event_day) == offsetof(core::CoreRecord, event_year) + 4);
static_assert(offsetof(core::CoreRecord, event_zone) ==
              offsetof(core::CoreRecord, event_hour) + 10);

namespace {

// Where a group's bytes lie in a chart and in the event moment.
struct GroupBytes {
    std::size_t in_chart;
    std::size_t in_event;  // a place has none there
    std::size_t count;
};
// The general form is empty and would copy 0 bytes, so a new group type needs its own
// specialisation.
template <typename Group>
constexpr GroupBytes kGroupBytes = {};
template <>
constexpr GroupBytes kGroupBytes<DateGroup> = {
    offsetof(core::ChartInput, year), offsetof(core::CoreRecord, event_year), sizeof(DateGroup)};
template <>
constexpr GroupBytes kGroupBytes<TimeGroup> = {
    offsetof(core::ChartInput, hour), offsetof(core::CoreRecord, event_hour), kTimeBlockBytes};
template <>
constexpr GroupBytes kGroupBytes<PlaceGroup> = {offsetof(core::ChartInput, place), 0,
                                                sizeof(PlaceGroup)};

// A slot other than kEventMoment counts whole charts: slot 1 lies one sizeof(ChartInput) past slot
// 0. The slot is not checked against the number of charts, and PlaceGroup must not be combined
// with kEventMoment.
template <typename Group>
std::size_t offset_in_record(int16_t slot) {
    return slot == kEventMoment ? kGroupBytes<Group>.in_event
                                : offsetof(core::CoreRecord, chart_input) +
                                      static_cast<std::size_t>(slot) * sizeof(core::ChartInput) +
                                      kGroupBytes<Group>.in_chart;
}

}  // namespace

template <typename Group>
Group load_group(const core::CoreRecord& record, int16_t slot) {
    Group group{};
    // Copying bytes avoids reading packed fields through a pointer to the group type, which could
    // be misaligned.
    std::memcpy(&group, reinterpret_cast<const char*>(&record) + offset_in_record<Group>(slot),
                kGroupBytes<Group>.count);
    // Decided at compile time, because the other groups have no offset_remainder member.
    if constexpr (std::is_same_v<Group, TimeGroup>)
        group.offset_remainder =
            slot == kEventMoment ? record.event_offset_remainder : record.offset_remainder[slot];
    return group;
}

// Writes the whole group back, so fields the handler left alone must still hold what load_group
// put there.
template <typename Group>
void store_group(core::CoreRecord& record, int16_t slot, const Group& group) {
    std::memcpy(reinterpret_cast<char*>(&record) + offset_in_record<Group>(slot), &group,
                kGroupBytes<Group>.count);
    if constexpr (std::is_same_v<Group, TimeGroup>) {
        if (slot == kEventMoment)
            record.event_offset_remainder = group.offset_remainder;
        else
            record.offset_remainder[slot] = group.offset_remainder;
    }
}

// The header only declares these templates, so each group type used elsewhere has to be
// instantiated here, for loading and for storing.
template DateGroup load_group(const core::CoreRecord&, int16_t);
template TimeGroup load_group(const core::CoreRecord&, int16_t);
template PlaceGroup load_group(const core::CoreRecord&, int16_t);
template void store_group(core::CoreRecord&, int16_t, const DateGroup&);
template void store_group(core::CoreRecord&, int16_t, const TimeGroup&);
template void store_group(core::CoreRecord&, int16_t, const PlaceGroup&);

}  // namespace input
