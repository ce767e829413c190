// A chart's local date, clock and offset for an instant at its place, as
// its zone's clocks showed it: the zone database's offset at that instant,
// the local mean time of the place's longitude before the zone kept
// standard time, or Greenwich time for a place of no known zone.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace ephem {

enum class ClockSource : uint8_t { kZone, kMeanTime, kGreenwich };

// Sets date, hour, minute, second and AM/PM under the time convention, the
// INT zone and the whole offset (gmt_offset and its remainder) of a chart
// whose longitude is set, for a Julian day of universal time rounded to the
// second. zone is a zone database name; null, or one the database does not
// know, gives Greenwich time.
ClockSource set_clock_at_instant(core::ChartInput& chart, int16_t& offset_remainder,
                                 int16_t time_convention, double julian_day, const char* zone);

// The Julian day (universal time) of a chart's date, clock and offset.
double chart_julian_day(const core::ChartInput& chart, int16_t offset_remainder,
                        int16_t time_convention);

}  // namespace ephem
