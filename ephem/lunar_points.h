// The lunar points of the built-in theory, from Julian centuries since 1900
// January 0.5: the true (osculating) node, the mean node plus the main
// periodic terms of its motion, and the mean apogee (Black Moon Lilith).
// Longitudes in radians, 0..2pi, tropical.
#pragma once

#include "core/core_record.h"

namespace ephem {

// mean_node: the built-in mean node of the same moment (moments.h).
double true_lunar_node(double centuries, double mean_node);

// The mean lunar apogee: the mean perigee of the lunar theory turned half a
// circle, on the Moon's mean orbit (inclined 5.145 degrees on the ecliptic at
// the mean node), as a body: longitude and latitude on the ecliptic, travel
// in radians a day.
void mean_lunar_apogee(double centuries, double mean_node, core::BodyRecord& body);

}  // namespace ephem
