// Groups of the record that one field handler edits. The record is packed,
// so the handlers work on these copies; one load and one store move them in
// and out of a chart or the event moment.
#pragma once

#include <cstdint>

#include "core/core_record.h"
#include "screen/video.h"

namespace input {

struct DateGroup {
    int16_t year;
    int16_t month;
    int16_t day;
};

struct TimeGroup {
    int16_t hour;
    int16_t minute;
    int16_t second;
    int16_t ampm;
    int16_t gmt_offset;
    int16_t zone;
    // Kept apart from the fields above in the record: seconds beyond the
    // whole hours of gmt_offset, with its sign.
    int16_t offset_remainder;
};

struct PlaceGroup {
    char place[40];     // no terminator when all 40 are used
    int16_t latitude;   // minutes of arc, north positive
    int16_t longitude;  // minutes of arc, west positive
};
static_assert(sizeof(PlaceGroup) == 44);

// Where a group lies: in the chart of a slot, or for a date or a time, in
// the event moment.
constexpr int16_t kEventMoment = -1;

template <typename Group>
Group load_group(const core::CoreRecord& record, int16_t slot);
template <typename Group>
void store_group(core::CoreRecord& record, int16_t slot, const Group& group);

// The group a field handler edits or shows.
template <typename Group>
Group group_of(screen::KeyCode (*handler)(int row, int column, Group& group));
template <typename Group>
Group group_of(void (*show)(int row, int column, const Group& group));

// A field handler run on a copy of the record's group, which goes back into
// the record.
template <auto Handler>
screen::KeyCode edit_record_group(int16_t slot, int row, int column) {
    auto group = load_group<decltype(group_of(Handler))>(core::record, slot);
    const screen::KeyCode key = Handler(row, column, group);
    store_group(core::record, slot, group);
    return key;
}
template <auto Show>
void show_record_group(int16_t slot, int row, int column) {
    Show(row, column, load_group<decltype(group_of(Show))>(core::record, slot));
}

}  // namespace input
