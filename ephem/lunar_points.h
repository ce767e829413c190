// The true (osculating) lunar node in the built-in theory, from Julian
// centuries since 1900 January 0.5: the mean node plus the main periodic
// terms of its motion. Longitude in radians, 0..2pi, tropical.
#pragma once

namespace ephem {

// mean_node: the built-in mean node of the same moment (moments.h).
double true_lunar_node(double centuries, double mean_node);

}  // namespace ephem
