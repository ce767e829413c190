#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/extra_points.h"
#include "ephem/placement.h"

namespace ephem {

namespace {

// A body on a cusp, or up to half an arc-second before it, is in the house
// that the cusp opens.
int16_t house_of(const double (&c)[core::kCuspCount + 1], double longitude) {
    const double l = longitude + kHalfArcSecond;
    for (int16_t k = 0; k < core::kCuspCount; ++k) {
        const bool inside =
            c[k + 1] > c[k] ? (c[k] <= l && l < c[k + 1]) : (l >= c[k] || l < c[k + 1]);
        if (inside) return k;
    }
    return core::kNoHouse;
}

}  // namespace

int16_t sign_of(const core::BodyRecord& body) {
    const double x = normalize_degrees(rad_to_deg(body.longitude) + kHalfArcSecondDegrees);
    const double sign = x / 30.0;
    // Rounding can leave a full turn, and a damaged longitude no number at all.
    return sign >= 0.0 && sign < 12.0 ? static_cast<int16_t>(sign) : 0;
}

void place_in_houses(const ChartSettings& settings, const double* cusps, core::BodyRecord* bodies) {
    double c[core::kCuspCount + 1];
    for (int k = 0; k < core::kCuspCount; ++k) c[k] = cusps[k];
    c[core::kCuspCount] = c[0];
    const int16_t count = bounded_body_count(settings);
    for (int16_t i = 0; i < count; ++i)
        bodies[i].house = left_out(bodies[i]) ? core::kNoHouse : house_of(c, bodies[i].longitude);
}

}  // namespace ephem
