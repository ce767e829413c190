// The client sheet under a wheel's key: the table of the bodies (symbol,
// sign, degree and minute, house, retrograde) of each chart on the wheel,
// and beside it the aspect grid (a triangle for one chart, inner against
// outer for two), each cell the aspect's name and orb.
#pragma once

#include "wheel/drawing.h"
#include "wheel/wheel_layout.h"
#include "wheel/wheel_svg.h"

namespace wheel {

// Draws the sheet from `top` and answers its height.
double draw_client_sheet(Drawing& d, const WheelLayout& layout, const WheelInput& input,
                         const WheelTitle& title, double top);

}  // namespace wheel
