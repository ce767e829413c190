// The chart selection menu: chart type and working slot, with the transit
// and progressed moment screens it leads to.
#pragma once

namespace input {

void select_chart();
void verify_transit();
void verify_progressed();

}  // namespace input
