// Whether an aspect is applying (growing exact) or separating, from the two
// bodies' longitudes and daily motions.
#pragma once

#include <cstdint>

namespace ephem {

enum class AspectMotion : int8_t {
    kStill,       // neither body moves against the other
    kApplying,    // the orb is shrinking
    kSeparating,  // the orb is growing, also from exact
};

// The separation (0..180 degrees) at which the aspect test measures the orb
// of a kind of this harmonic for a separation d: 0, 360/h or 720/h, as its
// single fold chooses.
double exact_separation(double d, int16_t harmonic);

// Longitudes in radians, motions in radians per day; a body held still
// (an angle, a node, Fortune, a natal body under a transit) has motion 0,
// so the other's motion alone decides.
AspectMotion aspect_motion(double longitude_a, double motion_a, double longitude_b,
                           double motion_b, int16_t harmonic);

}  // namespace ephem
