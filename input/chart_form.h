// The chart form: the birth data of one slot, edited in place in the record.
#pragma once

#include <cstdint>

namespace input {

void chart_form(int16_t slot);
void draw_chart_form(int16_t slot);
// Clears the slot for a new chart, asking first when it holds one; false
// when the user declines.
bool erase_chart(int16_t slot);
bool chart_is_valid(int16_t slot);
// After the user changed the date, time or AM/PM of the slot's chart:
// everything that follows from the local clock time is worked out again.
void date_or_time_changed(int16_t slot);

}  // namespace input
