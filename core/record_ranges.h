// The ranges a record's fields must keep, checked when a record comes from a
// file (setup, an environment recalled, vornel-chart): a file whose checksum
// is right may still hold values no screen can enter and no table can take.
// The fields live in one table (record_ranges.cpp); a new field gets its row
// there.
#pragma once

#include <cstddef>
#include <string>

#include "core/core_record.h"

namespace core {

// Which fields a row checks, and so which moment (0 chart A, 1 chart B, 2
// the event) an element belongs to:
//  kSetting  always; count elements, stride bytes apart, of no moment (-1);
//  kMoment   the date and clock of each moment in use: chart A and B when
//            their slot_valid is 1, the event for transit and progressed
//            charts; offset counts from the moment's year, laid out as a
//            ChartInput from its year on;
//  kSlot     a field per slot (count 2, stride apart), for a slot in use;
//  kEvent    a field of the event, for transit and progressed charts.
enum class FieldScope { kSetting, kMoment, kSlot, kEvent };

constexpr int kEventMoment = 2;

struct FieldBounds {
    int low;
    int high;
};

struct FieldRange {
    const char* name;  // as the refusal names it: "month", "colours", ...
    FieldScope scope;
    std::size_t offset;
    std::size_t width;  // 1 (int8) or 2 (int16)
    int count;          // kSetting and kSlot: elements, stride bytes apart
    std::size_t stride;
    FieldBounds bounds;
    // For a range that depends on other fields (a day on its month); when
    // set it is asked instead of bounds, with the element's moment.
    FieldBounds (*bounds_of)(const CoreRecord& record, int moment);
};

// The years a chart's date may hold: 1600-2099 for the built-in theory,
// which is not valid outside them, 1000-2999 for the precise library.
FieldBounds ephemeris_year_bounds(int16_t ephemeris);
// The same for the record's ephemeris.
FieldBounds chart_year_bounds(const CoreRecord& record);

// Empty when every field in scope keeps its range; otherwise the first that
// does not, as "chart A month is 13, not 1 to 12".
std::string record_range_fault(const CoreRecord& record);

}  // namespace core
