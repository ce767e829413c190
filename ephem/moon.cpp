/*
 * Finds the Moon by adding sine terms to its mean longitude, and sets the nodes from the moment's
 * mean node. lunar_arguments gives four basic angles, argument_of combines them for one term, and
 * series_sum adds up a table. The daily motion runs the same longitude table through the
 * derivatives of those angles, so position and motion agree. The moment must already be complete,
 * since its centuries, node and sidereal offset are read here.
 */
#include "ephem/moon.h"

#include "ephem/angles.h"
#include "ephem/ecliptic_point.h"
#include "ephem/moments.h"
#include "ephem/running_calc.h"
#include "ephem/series_trig.h"

namespace ephem {

namespace {

// These values index LunarArguments::of, so their order must match the initialisers in
// lunar_arguments and lunar_argument_rates.
enum LunarArgument : int8_t { kL, kLSun, kF, kD };  // l, l', F, D

// Multiplier times argument; a zero multiplier ends the argument.
struct ArgumentPart {
    int8_t multiplier;
    LunarArgument argument;
};

// Coefficient in seconds of arc times the sine of the argument, whose parts
// are added in the order written (l - 2D is {1, l} then {-2, D}).
struct LunarTerm {
    double coefficient;
    // Parts left out of a table entry are zero-initialised, and that zero multiplier is what stops
    // argument_of.
    ArgumentPart parts[3];
};

// Both the position and builtin_moon_motion read this table, so a changed term alters the two
// together.
constexpr LunarTerm kLongitudeTerms[] = {
    {+22639.6, {{1, kL}}},
    {-4586.4, {{1, kL}, {-2, kD}}},
    {+2369.9, {{2, kD}}},
    {+769.0, {{2, kL}}},
    {-669.0, {{1, kLSun}}},
    {-411.6, {{2, kF}}},
    {-212.0, {{2, kL}, {-2, kD}}},
    {-206.0, {{1, kL}, {1, kLSun}, {-2, kD}}},
    {+192.0, {{1, kL}, {2, kD}}},
    {-165.0, {{1, kLSun}, {-2, kD}}},
    {+148.0, {{1, kL}, {-1, kLSun}}},
    {-125.0, {{1, kD}}},
    {-110.0, {{1, kL}, {1, kLSun}}},
    {-55.0, {{2, kF}, {-2, kD}}},
    {-45.0, {{2, kF}, {1, kL}}},
    {+40.0, {{1, kL}, {-2, kF}}},
};

constexpr LunarTerm kLatitudeTerms[] = {
    {+18461.5, {{1, kF}}},
    {+1010.0, {{1, kL}, {1, kF}}},
    {-999.0, {{1, kF}, {-1, kL}}},
    {-624.0, {{1, kF}, {-2, kD}}},
    {+199.0, {{1, kF}, {2, kD}, {-1, kL}}},
    {-167.0, {{1, kL}, {1, kF}, {-2, kD}}},
    {+117.0, {{1, kF}, {2, kD}}},
    {+62.0, {{2, kL}, {1, kF}}},
    {-33.0, {{1, kF}, {-2, kD}, {-1, kL}}},
    {-32.0, {{1, kF}, {-2, kL}}},
    {-30.0, {{1, kLSun}, {1, kF}, {-2, kD}}},
};

struct LunarArguments {
    double mean_longitude;  // L'
    double of[4];           // l, l', F, D by LunarArgument
};

// Seconds of arc to radians, not reduced to one turn.
double from_arc_seconds(double seconds) {
    return deg_to_rad(seconds / 3600.0);
}

LunarArguments lunar_arguments(double t, double node) {
    const double t2 = t * t;
    const double mean_longitude = from_arc_seconds(973563.0 + 1732564379.0 * t - 4.0 * t2);
    const double sun_perigee = from_arc_seconds(1012395.0 + 6189.0 * t);
    const double moon_perigee = from_arc_seconds(1203586.0 + 14648523.0 * t - 37.0 * t2);
    const double elongation = from_arc_seconds(1262655.0 + 1602961611.0 * t - 5.0 * t2);
    // The Moon's mean longitude less its elongation is the Sun's mean longitude, so the Sun needs
    // no polynomial of its own: at T = 0, 973563 - 1262655 = -289092 seconds, or 279.7 degrees
    // after a full turn is added.
    return {mean_longitude,
            {mean_longitude - moon_perigee, (mean_longitude - elongation) - sun_perigee,
             mean_longitude - node, elongation}};
}

// The arguments' rates in radians a century: the derivatives of the
// polynomials above, and the mean node's.
LunarArguments lunar_argument_rates(double t) {
    // Rates must not be reduced to one turn: the mean longitude covers about 1336.9 turns a
    // century, and dropping the whole turns would ruin the motion.
    const double mean_longitude = from_arc_seconds(1732564379.0 - 8.0 * t);
    const double sun_perigee = from_arc_seconds(6189.0);
    const double moon_perigee = from_arc_seconds(14648523.0 - 74.0 * t);
    const double elongation = from_arc_seconds(1602961611.0 - 10.0 * t);
    const double node = from_arc_seconds(-6962911.0 + 15.0 * t);
    return {mean_longitude,
            {mean_longitude - moon_perigee, (mean_longitude - elongation) - sun_perigee,
             mean_longitude - node, elongation}};
}

// The combination is linear, so given the rates in place of the angles it returns the rate of the
// term's argument.
double argument_of(const LunarTerm& term, const LunarArguments& a) {
    double argument = term.parts[0].multiplier * a.of[term.parts[0].argument];
    for (int k = 1; k < 3 && term.parts[k].multiplier != 0; ++k)
        argument += term.parts[k].multiplier * a.of[term.parts[k].argument];
    return argument;
}

template <int N>
double series_sum(const LunarTerm (&terms)[N], const LunarArguments& a) {
    double sum = 0.0;
    for (const LunarTerm& term : terms) sum += term.coefficient * series_sine(argument_of(term, a));
    return sum;
}

}  // namespace

double builtin_moon_motion(const core::ChartMoment& moment) {
    const LunarArguments a = lunar_arguments(moment.centuries, moment.lunar_node);
    const LunarArguments rates = lunar_argument_rates(moment.centuries);
    double terms = 0.0;  // seconds of arc times radians a century
    for (const LunarTerm& term : kLongitudeTerms) {
        double cosine = 0.0, sine = 0.0;
        series_cos_sin(argument_of(term, a), cosine, sine);
        // The chain rule: c * sin(x) changes at c * cos(x) times the rate of x.
        terms += term.coefficient * cosine * argument_of(term, rates);
    }
    // Only the coefficients are still in seconds of arc, so one conversion makes the sum radians a
    // century. The mean part alone comes to about 13.18 degrees a day.
    return (rates.mean_longitude + from_arc_seconds(terms)) / kDaysPerCentury;
}

void calc_moon_and_nodes(const core::ChartMoment& moment, core::BodyRecord* bodies) {
    planet_marks(kMarkSamePlanet, kMarkMoonSeries);
    // The node goes in without the sidereal offset, because the mean longitude it is subtracted
    // from has none; the offset is added to the resulting longitudes only.
    const LunarArguments a = lunar_arguments(moment.centuries, moment.lunar_node);
    core::BodyRecord& moon = bodies[core::kMoon];
    moon.longitude = normalize_radians(
        (moment.sidereal_offset + from_arc_seconds(series_sum(kLongitudeTerms, a))) +
        a.mean_longitude);
    double latitude = normalize_radians(from_arc_seconds(series_sum(kLatitudeTerms, a)));
    // Folds the upper half turn back to a signed latitude: -5 degrees, wrapped to 355, becomes -5
    // again.
    if (latitude > kPi) latitude -= kPi * 2.0;
    moon.latitude = latitude;
    moon.travel = 0.0;
    set_ecliptic_point(bodies[core::kNorthNode],
                       normalize_radians(moment.lunar_node + moment.sidereal_offset));
    // Half a turn is added before the reduction, so a north node at 200 degrees puts this one at
    // 20, not 380.
    set_ecliptic_point(bodies[core::kSouthNode],
                       normalize_radians(moment.lunar_node + moment.sidereal_offset + kPi));
    calc_progress_step();
}

}  // namespace ephem
