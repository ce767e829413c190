// Spreading labels round a circle: each label wants to stand at its own
// angle; neighbours that would come closer than a gap are pushed apart as a
// group, centred on where they want to be.
#pragma once

namespace wheel {

// Angles in degrees; placed[i] is where label i goes, in 0 .. 360. When the
// labels cannot all keep the gap, the gap shrinks to share the circle.
void spread_on_circle(const double* wanted, int count, double gap, double* placed);
// The same on the arc from low to high (degrees, low <= high, each wanted
// angle within a turn after low): the labels stay within the arc, in the
// order they want, the gap shrinking when the arc is too short for them.
void spread_on_arc(const double* wanted, int count, double gap, double low, double high,
                   double* placed);

}  // namespace wheel
