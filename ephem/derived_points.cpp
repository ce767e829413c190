/*
 * Derives the Part of Fortune and the solar-arc angles from bodies already calculated. For a
 * progressed chart the moved Midheaven gives a sidereal time, and from that the remaining angles
 * follow.
 */
#include "ephem/derived_points.h"

#include "ephem/angles.h"
#include "ephem/ecliptic_point.h"
#include "ephem/houses.h"
#include "ephem/math_layer.h"
#include "ephem/sect.h"

namespace ephem {

void calc_fortune(core::BodyRecord* bodies, bool night) {
    set_ecliptic_point(bodies[core::kFortune],
                       fortune_longitude(bodies[core::kAscendant].longitude,
                                         bodies[core::kSun].longitude,
                                         bodies[core::kMoon].longitude, night));
}

double longitude_to_right_ascension(double longitude, double obliquity, double offset) {
    const double x = normalize_radians(longitude - offset);
    double a = math_atan(math_tan(x) * math_cos(obliquity));
    // The arctangent loses the quadrant; these two steps restore that of x. For x = 300 degrees
    // and an obliquity near 23.4, it gives -57.8, then 122.2, then 302.2 because the sine is
    // negative.
    if (a < 0.0) a += kPi;
    if (math_sin(x) < 0.0) a += kPi;
    return normalize_radians(a);
}

void solar_arc_horizon_angles(const core::ChartMoment& moment, core::BodyRecord* bodies) {
    const double r = moment.sidereal_time;
    const double e = moment.obliquity;
    const double off = moment.sidereal_offset;
    set_ecliptic_point(bodies[core::kAscendant], ascendant_of(r, e, moment.latitude, off));
    set_ecliptic_point(bodies[core::kVertex], vertex_of(r, e, moment.latitude, off));
    set_ecliptic_point(bodies[core::kEastPoint], east_point_of(r, e, off));
}

void apply_solar_arc(core::ChartMoment& moment, const core::BodyRecord* natal,
                     core::BodyRecord* progressed,
                     void (*horizon_angles)(const core::ChartMoment&, core::BodyRecord*)) {
    // The progressed Sun must already be in place. Natal Sun 350, progressed Sun 20 and Midheaven
    // 10 degrees give 10 - 330 = -320, normalised to 40.
    const double minus_arc = natal[core::kSun].longitude - progressed[core::kSun].longitude;
    const double midheaven = normalize_radians(natal[core::kMidheaven].longitude - minus_arc);
    set_ecliptic_point(progressed[core::kMidheaven], midheaven);
    moment.sidereal_time =
        longitude_to_right_ascension(midheaven, moment.obliquity, moment.sidereal_offset);
    // The callback reads the sidereal time just stored.
    horizon_angles(moment, progressed);
}

}  // namespace ephem
