/*
 * Works out what Davison and composite charts take from their two source charts. Longitudes are
 * halved along the shorter arc, in radians for the zodiac and minutes of arc for places, while
 * latitudes, travel and obliquity are plain means. For a composite, composite_bodies gives the
 * planets and composite_moment the data its houses are cast from.
 */
#include "ephem/chart_midpoints.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/derived_points.h"
#include "ephem/extra_points.h"
#include "ephem/moments.h"
#include "ephem/precise_ephemeris.h"

namespace ephem {

namespace {

constexpr double kHalfTurnMinutes = 10800.0;

// The bodies a composite takes as midpoints of the two charts', the extra
// points among them (where either chart's is left out, so is the composite's).
constexpr int16_t kMidpointBodies[] = {core::kSun,          core::kMercury,         core::kVenus,
                                       core::kMars,         core::kJupiter,         core::kSaturn,
                                       core::kUranus,       core::kNeptune,         core::kPluto,
                                       core::kMoon,         core::kNorthNode,       core::kFortune,
                                       core::kDesignBodies, core::kDesignBodies + 1};

}  // namespace

// A midpoint a hair below 0 comes out of the normalisation as a full turn,
// which is 0.
double shorter_arc_midpoint(double a, double b) {
    // The remainder lies in -pi .. pi, so half of it leads from a along the shorter way: 350 and
    // 10 degrees differ by -340, which becomes 20, and 350 + 10 normalises to 0, not 180.
    const double midpoint = normalize_radians(a + 0.5 * std::remainder(b - a, 2.0 * kPi));
    return midpoint < 2.0 * kPi ? midpoint : 0.0;
}

PlaceMinutes davison_place(PlaceMinutes a, PlaceMinutes b) {
    double longitude =
        a.longitude + 0.5 * std::remainder(b.longitude - a.longitude, 2.0 * kHalfTurnMinutes);
    // The sum can pass the date line: 10700 and -10500 give 10700 + 200 = 10900, brought back to
    // -10700. A result of -10800 becomes 10800.
    if (longitude <= -kHalfTurnMinutes) longitude += 2.0 * kHalfTurnMinutes;
    if (longitude > kHalfTurnMinutes) longitude -= 2.0 * kHalfTurnMinutes;
    return {0.5 * (a.latitude + b.latitude), longitude};
}

void composite_bodies(const core::BodyRecord* a, const core::BodyRecord* b,
                      core::BodyRecord* composite) {
    for (const int16_t i : kMidpointBodies) {
        composite[i].longitude = shorter_arc_midpoint(a[i].longitude, b[i].longitude);
        composite[i].latitude = 0.5 * (a[i].latitude + b[i].latitude);
        composite[i].travel = 0.5 * (a[i].travel + b[i].travel);
        // The whole record is copied, so its left-out state comes along; b's copy wins when both
        // are left out.
        if (left_out(a[i])) composite[i] = a[i];
        if (left_out(b[i])) composite[i] = b[i];
    }
    core::BodyRecord& south = composite[core::kSouthNode];
    south = composite[core::kNorthNode];
    south.longitude = normalize_radians(composite[core::kNorthNode].longitude + kPi);
}

core::ChartMoment composite_moment(const core::ChartMoment& a, const core::ChartMoment& b,
                                   double midheaven_a, double midheaven_b) {
    core::ChartMoment moment{};
    set_julian_day(moment, 0.5 * (moment_julian_day(a) + moment_julian_day(b)));
    moment.local_hours = moment.gmt_hours;
    // Taken from the halved day and hours, so set_julian_day has to run first.
    moment.centuries = centuries_of(moment.day_number, moment.gmt_hours);
    moment.latitude = 0.5 * (a.latitude + b.latitude);
    moment.obliquity = 0.5 * (a.obliquity + b.obliquity);
    moment.lunar_node = shorter_arc_midpoint(a.lunar_node, b.lunar_node);
    moment.sidereal_offset = shorter_arc_midpoint(a.sidereal_offset, b.sidereal_offset);
    // Uses the obliquity and sidereal offset set just above, so it stays last.
    moment.sidereal_time = longitude_to_right_ascension(
        shorter_arc_midpoint(midheaven_a, midheaven_b), moment.obliquity, moment.sidereal_offset);
    return moment;
}

}  // namespace ephem
