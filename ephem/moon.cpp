#include "ephem/moon.h"

#include "ephem/angles.h"
#include "ephem/ecliptic_point.h"
#include "ephem/math_layer.h"
#include "ephem/stage_abort.h"

namespace {

// Coefficient in seconds of arc times the sine of
// l * mean_anomaly + sun * sun_anomaly + f * latitude_argument + d * elongation.
struct LunarTerm {
    double coefficient;
    int l, sun, f, d;
};

constexpr LunarTerm kLongitudeTerms[] = {
    {+22639.6, 1, 0, 0, 0},  {-4586.4, 1, 0, 0, -2}, {+2369.9, 0, 0, 0, 2},
    {+769.0, 2, 0, 0, 0},    {-669.0, 0, 1, 0, 0},   {-411.6, 0, 0, 2, 0},
    {-212.0, 2, 0, 0, -2},   {-206.0, 1, 1, 0, -2},  {+192.0, 1, 0, 0, 2},
    {-165.0, 0, 1, 0, -2},   {+148.0, 1, -1, 0, 0},  {-125.0, 0, 0, 0, 1},
    {-110.0, 1, 1, 0, 0},    {-55.0, 0, 0, 2, -2},   {-45.0, 1, 0, 2, 0},
    {+40.0, 1, 0, -2, 0},
};

constexpr LunarTerm kLatitudeTerms[] = {
    {+18461.5, 0, 0, 1, 0}, {+1010.0, 1, 0, 1, 0}, {-999.0, -1, 0, 1, 0},
    {-624.0, 0, 0, 1, -2},  {+199.0, -1, 0, 1, 2}, {-167.0, 1, 0, 1, -2},
    {+117.0, 0, 0, 1, 2},   {+62.0, 2, 0, 1, 0},   {-33.0, -1, 0, 1, -2},
    {-32.0, -2, 0, 1, 0},   {-30.0, 0, 1, 1, -2},
};

struct LunarArguments {
    double mean_longitude;   // L'
    double mean_anomaly;     // l
    double sun_anomaly;      // l'
    double latitude_argument;   // F
    double elongation;       // D
};

// Seconds of arc to radians, not reduced to one turn.
double from_arc_seconds(double seconds)
{
    return deg_to_rad(seconds / 3600.0);
}

LunarArguments lunar_arguments(double t, double node)
{
    const double t2 = t * t;
    const double mean_longitude = from_arc_seconds(973563.0 + 1732564379.0 * t - 4.0 * t2);
    const double sun_perigee = from_arc_seconds(1012395.0 + 6189.0 * t);
    const double moon_perigee = from_arc_seconds(1203586.0 + 14648523.0 * t - 37.0 * t2);
    const double elongation = from_arc_seconds(1262655.0 + 1602961611.0 * t - 5.0 * t2);
    return {mean_longitude, mean_longitude - moon_perigee,
            (mean_longitude - elongation) - sun_perigee, mean_longitude - node, elongation};
}

template <int N>
double series_sum(const LunarTerm (&terms)[N], const LunarArguments& a)
{
    double sum = 0.0;
    for (const LunarTerm& term : terms) {
        const double argument = term.l * a.mean_anomaly + term.sun * a.sun_anomaly +
                                term.f * a.latitude_argument + term.d * a.elongation;
        sum += term.coefficient * math_sin(argument);
    }
    return sum;
}

}  // namespace

void calc_moon_and_nodes(const ChartMoment& moment, BodyRecord* bodies)
{
    core.calc_word_2 = 3;
    const LunarArguments a = lunar_arguments(moment.centuries, moment.lunar_node);
    BodyRecord& moon = bodies[kMoon];
    moon.longitude = normalize_radians(
        (moment.sidereal_offset + from_arc_seconds(series_sum(kLongitudeTerms, a))) +
        a.mean_longitude);
    double latitude = normalize_radians(from_arc_seconds(series_sum(kLatitudeTerms, a)));
    if (latitude > kPi)
        latitude -= kPi * 2.0;
    moon.latitude = latitude;
    moon.travel = 0.0;
    set_ecliptic_point(bodies[kNorthNode], normalize_radians(moment.lunar_node + moment.sidereal_offset));
    set_ecliptic_point(bodies[kSouthNode],
              normalize_radians(moment.lunar_node + moment.sidereal_offset + kPi));
    calc_progress_step();
}
