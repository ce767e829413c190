#include "ephem/aspect_motion.h"

#include <cmath>

#include "ephem/angles.h"

namespace ephem {

double exact_separation(double d, int16_t harmonic) {
    if (harmonic <= 0) return 0.0;
    const double raw = d * harmonic - 360.0;
    if (raw > 180.0) return 720.0 / harmonic;
    if (raw < -180.0) return 0.0;
    return 360.0 / harmonic;
}

AspectMotion aspect_motion(double longitude_a, double motion_a, double longitude_b,
                           double motion_b, int16_t harmonic) {
    // b's place seen from a, in -180 .. 180 degrees, and how fast it moves.
    const double raw = rad_to_deg(longitude_b - longitude_a);
    const double signed_separation = raw - 360.0 * std::floor((raw + 180.0) / 360.0);
    const double relative = rad_to_deg(motion_b - motion_a);
    if (!(relative != 0.0)) return AspectMotion::kStill;
    const double d = std::fabs(signed_separation);
    // How fast the separation grows; at 0 and at 180 it can only grow and
    // only shrink.
    double growth = signed_separation >= 0.0 ? relative : -relative;
    if (d == 0.0) growth = std::fabs(relative);
    if (d >= 180.0) growth = -std::fabs(relative);
    const double from_exact = d - exact_separation(d, harmonic);
    if (from_exact == 0.0) return AspectMotion::kSeparating;
    return (from_exact > 0.0) == (growth < 0.0) ? AspectMotion::kApplying
                                                 : AspectMotion::kSeparating;
}

}  // namespace ephem
