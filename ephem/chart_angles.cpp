/*
 * Works out the ecliptic longitudes of the Ascendant, Midheaven, Vertex and East Point from
 * sidereal time, obliquity and latitude, and stores them in a chart's body records. Angles are in
 * radians throughout. The sidereal offset is added after the trigonometry, which needs longitudes
 * counted from the equinox, and the sum is then normalized.
 */
#include <cmath>

#include "ephem/angles.h"
#include "ephem/ecliptic_point.h"
#include "ephem/error_log.h"
#include "ephem/houses.h"
#include "ephem/math_layer.h"

namespace ephem {

namespace {

// The ecliptic point whose quadrant is given by (c, d); when d vanishes, a
// quarter turn on the side of c (a meridian at 180 degrees on the equator
// rises 270 degrees, not 90).
double angle_or_quarter(double c, double d) {
    if (std::fabs(d) >= kHalfArcSecond) return quadrant_angle(c, d);
    return c < 0.0 ? kPi + kHalfPi : kHalfPi;
}

}  // namespace

double midheaven_of(double r, double obliquity, double offset) {
    // The conversion below divides by this cosine.
    if (std::fabs(math_cos(obliquity)) < kHalfArcSecond) report_calc_error("COS(OB) TOO SMALL");
    return normalize_radians(ecliptic_of_right_ascension(r, obliquity) + offset);
}

double ecliptic_of_right_ascension(double r, double obliquity) {
    // The arctangent yields only -90 to 90 degrees, so the two tests restore the half circle. With
    // obliquity 23.44, r = 120 gives about -62.1, raised to 117.9; r = 300 has the same tangent
    // but a negative sine, and ends at 297.9.
    double a = math_atan(math_tan(r) / math_cos(obliquity));
    if (a < 0.0) a += kPi;
    if (math_sin(r) < 0.0) a += kPi;
    return a;
}

double ascendant_of(double r, double obliquity, double latitude, double offset) {
    const double c = math_cos(r);
    const double d =
        -(math_sin(r) * math_cos(obliquity) + math_tan(latitude) * math_sin(obliquity));
    return normalize_radians(angle_or_quarter(c, d) + offset);
}

double vertex_of(double r, double obliquity, double latitude, double offset) {
    // This is the Ascendant's formula taken half a turn on and for the co-latitude, whose tangent
    // is 1 / t. At the equator that has no value, so the angle stays 0 and the result is the
    // offset alone.
    const double t = math_tan(latitude);
    double a = 0.0;
    if (std::fabs(t) > kHalfArcSecond) {
        const double c = math_cos(r + kPi);
        const double d = -(math_sin(r + kPi) * math_cos(obliquity) + math_sin(obliquity) / t);
        a = quadrant_angle(c, d);
    }
    return normalize_radians(a + offset);
}

double east_point_of(double r, double obliquity, double offset) {
    const double c = math_cos(r);
    // The Ascendant's formula at latitude 0, where the tangent term drops out.
    const double d = -math_sin(r) * math_cos(obliquity);
    return normalize_radians(angle_or_quarter(c, d) + offset);
}

void calc_angles(const core::ChartMoment& moment, core::BodyRecord* bodies) {
    const double r = moment.sidereal_time;
    const double e = moment.obliquity;
    const double phi = moment.latitude;
    const double off = moment.sidereal_offset;
    set_ecliptic_point(bodies[core::kAscendant], ascendant_of(r, e, phi, off));
    set_ecliptic_point(bodies[core::kMidheaven], midheaven_of(r, e, off));
    set_ecliptic_point(bodies[core::kVertex], vertex_of(r, e, phi, off));
    set_ecliptic_point(bodies[core::kEastPoint], east_point_of(r, e, off));
}

}  // namespace ephem
