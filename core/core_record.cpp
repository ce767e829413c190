/*
 * Holds the program's one record and resets a single chart slot of it to the state of a chart not
 * yet entered.
 */
#include "core/core_record.h"

#include <cstring>

#include "core/calendar.h"

namespace core {

CoreRecord record;

void empty_slot(CoreRecord& record, int16_t slot) {
    // A number other than 1 falls to slot 0, so no write leaves the arrays.
    slot = bounded_slot(slot);
    std::memset(&record.chart_input[slot], 0, sizeof record.chart_input[slot]);
    std::memset(&record.chart_moment[slot], 0, sizeof record.chart_moment[slot]);
    record.offset_remainder[slot] = 0;
    record.atlas_zone[slot] = 0;
    record.chart_made_by[slot] = kTypedChart;
    record.calendar[slot] = kGregorian;
    record.slot_empty[slot] = 1;
    record.slot_valid[slot] = 0;
    record.moment_done[slot] = 0;
    record.positions_done[slot] = 0;
    record.analysis_done[slot] = 0;
}

}  // namespace core
