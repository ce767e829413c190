// Groups of the record that one field handler edits. The record is packed,
// so the handlers work on these copies; the load and store helpers move them
// in and out of a chart or the event moment.
#pragma once

#include <cstdint>

#include "core/core_record.h"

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

DateGroup load_date(const core::ChartInput& chart);
void store_date(core::ChartInput& chart, const DateGroup& date);
TimeGroup load_time(const core::CoreRecord& record, int16_t slot);
void store_time(core::CoreRecord& record, int16_t slot, const TimeGroup& time);
PlaceGroup load_place(const core::ChartInput& chart);
void store_place(core::ChartInput& chart, const PlaceGroup& place);
DateGroup load_event_date(const core::CoreRecord& record);
void store_event_date(core::CoreRecord& record, const DateGroup& date);
TimeGroup load_event_time(const core::CoreRecord& record);
void store_event_time(core::CoreRecord& record, const TimeGroup& time);

}  // namespace input
