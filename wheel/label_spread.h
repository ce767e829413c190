// Spreading labels round a circle: each label wants to stand at its own
// angle; neighbours that would come closer than a gap are pushed apart as a
// group, centred on where they want to be.
#pragma once

namespace wheel {

// Angles in degrees; placed[i] is where label i goes, in 0 .. 360. When the
// labels cannot all keep the gap, the gap shrinks to share the circle.
void spread_on_circle(const double* wanted, int count, double gap, double* placed);

}  // namespace wheel
