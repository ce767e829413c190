/*
 * Fills the body entries from core::kDesignBodies on with the points the settings choose, and
 * words the reason when one has no position. Calculation and notices both find an entry's point
 * through core::extra_point_at, so they must be given the same points value.
 */
#include "ephem/extra_points.h"

#include <cstdio>

#include "core/chart_settings.h"
#include "ephem/precise_ephemeris.h"

namespace ephem {

void calc_extra_points(const EphemerisTheory& ephemeris, const ChartSettings& settings,
                       const core::ChartMoment& moment, core::BodyRecord* bodies) {
    const int16_t count = bounded_body_count(settings);
    for (int16_t body = core::kDesignBodies; body < count; ++body) {
        switch (core::extra_point_at(settings.points, body)) {
            case core::kChiron:
                library_chiron(moment, bodies[body]);
                break;
            case core::kLilith:
                // Cleared first, so that a left-out flag from an earlier Chiron in this entry
                // cannot hide Lilith.
                bodies[body] = {};
                ephemeris.mean_apogee(moment, bodies[body]);
                break;
            default:
                break;
        }
    }
}

bool left_out_notice(const core::BodyRecord& body, int16_t points, int16_t index, char* out,
                     std::size_t size) {
    const int16_t point = core::extra_point_at(points, index);
    // The kNoPoint test has to come before the point indexes the name table.
    if (!left_out(body) || point == core::kNoPoint) return false;
    const char* name = core::kPointNames[point];
    const char* why = (body.flags & core::kFlagOutsideYears) != 0
                          ? "seas_18.se1 covers 1800-2399 only"
                          : "seas_18.se1 not found or unreadable";
    std::snprintf(out, size, "%s left out: %s", name, why);
    return true;
}

bool chart_left_out_notice(const core::BodyRecord* bodies, int16_t body_count, int16_t points,
                           char* out, std::size_t size) {
    // A count of core::kDesignBodies or less gives false and leaves out unwritten.
    for (int16_t body = core::kDesignBodies; body < body_count; ++body)
        if (left_out_notice(bodies[body], points, body, out, size)) return true;
    return false;
}

}  // namespace ephem
