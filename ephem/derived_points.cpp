#include "ephem/derived_points.h"

#include "ephem/angles.h"
#include "ephem/ecliptic_point.h"
#include "ephem/houses.h"
#include "ephem/math_layer.h"

void calc_fortune(BodyRecord* bodies) {
    const double fortune =
        bodies[kMoon].longitude + (bodies[kAscendant].longitude - bodies[kSun].longitude);
    set_ecliptic_point(bodies[kFortune], normalize_radians(fortune));
}

double longitude_to_right_ascension(double longitude, double obliquity, double offset) {
    const double x = normalize_radians(longitude - offset);
    double a = math_atan(math_tan(x) * math_cos(obliquity));
    if (a < 0.0) a += kPi;
    if (math_sin(x) < 0.0) a += kPi;
    return normalize_radians(a);
}

void solar_arc_horizon_angles(const ChartMoment& moment, BodyRecord* bodies) {
    const double r = moment.sidereal_time;
    const double e = moment.obliquity;
    const double off = moment.sidereal_offset;
    set_ecliptic_point(bodies[kAscendant], ascendant_of(r, e, moment.latitude, off));
    set_ecliptic_point(bodies[kVertex], vertex_of(r, e, moment.latitude, off));
    set_ecliptic_point(bodies[kEastPoint], east_point_of(r, e, off));
}

void apply_solar_arc(ChartMoment& moment, const BodyRecord* natal, BodyRecord* progressed,
                     void (*horizon_angles)(const ChartMoment&, BodyRecord*)) {
    const double minus_arc = natal[kSun].longitude - progressed[kSun].longitude;
    const double midheaven = normalize_radians(natal[kMidheaven].longitude - minus_arc);
    set_ecliptic_point(progressed[kMidheaven], midheaven);
    moment.sidereal_time =
        longitude_to_right_ascension(midheaven, moment.obliquity, moment.sidereal_offset);
    horizon_angles(moment, progressed);
}
