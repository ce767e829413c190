// A chart's offset from its atlas zone: the zone database's offset at the
// chart's date and local time, or the place's local mean time before the
// zone's first standard time. The chart keeps the zone in atlas_zone.
#pragma once

#include <cstdint>

#include "core/atlas_file.h"

namespace input {

// What the message line is to say about the offset taken.
struct OffsetNote {
    bool error;
    char text[70];  // empty: nothing to say
};

void show_offset_note(const OffsetNote& note);

// The chart's place, latitude, longitude and atlas zone from the place, and
// the offset when the date and time are valid; the note says which offset
// was taken, or that it follows once date and time are entered.
OffsetNote fill_from_atlas(int16_t slot, const core::Atlas& atlas, uint32_t place);
// For a place of the user's list, which keeps no zone: the zone of the
// nearest atlas place within 100 km, and the offset as fill_from_atlas
// works it out; without such a place the offset stays and the note says so.
OffsetNote zone_from_nearest_place(int16_t slot);
// After the date, time or longitude of a chart with an atlas zone was
// edited: the offset once more. An empty note for a chart without one.
OffsetNote rework_atlas_offset(int16_t slot);

}  // namespace input
