// The calendar marker after a chart's date on the chart form: "G" for the
// Gregorian calendar, "J" for the Julian. Left and Right turn it, the
// letters choose it; a Gregorian 5-14 October 1582 is refused with a
// reason, those days being left out by the calendar's reform.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace input {

screen::KeyCode calendar_field(int16_t slot, int row, int column);
void show_calendar_field(int16_t slot, int row, int column);
// A changed date takes the calendar of its time: Julian before 15 October
// 1582, Gregorian from then on.
void take_default_calendar(int16_t slot);

}  // namespace input
