/*
 * Two constant tables hold the engine's ephemeris-dependent steps, and the chart's setting picks
 * the one a caller works through. The small adapters above the tables give the built-in theory's
 * functions the signatures the table asks for, while the precise functions fit it directly.
 */
#include "ephem/ephemeris_choice.h"

#include "ephem/angles.h"
#include "ephem/derived_points.h"
#include "ephem/houses.h"
#include "ephem/lunar_points.h"
#include "ephem/moon.h"
#include "ephem/planets.h"
#include "ephem/precise_ephemeris.h"

namespace ephem {

namespace {

// The moment makers already work the built-in theory's moment.
void keep_moment(core::ChartMoment&, int16_t, int16_t) {}

void builtin_bodies(const core::ChartMoment& moment, core::BodyRecord* bodies) {
    calc_planets(moment, bodies);
    calc_moon_and_nodes(moment, bodies);
}

// Stays tropical as the table demands, so no sidereal offset is added, unlike in the mean apogee
// below.
double builtin_true_node(const core::ChartMoment& moment) {
    return true_lunar_node(moment.centuries, moment.lunar_node);
}

void builtin_mean_apogee(const core::ChartMoment& moment, core::BodyRecord& body) {
    mean_lunar_apogee(moment.centuries, moment.lunar_node, body);
    body.longitude = normalize_radians(body.longitude + moment.sidereal_offset);
}

// The initialisers go by position. Angles, horizon angles and bodies share one signature, so
// swapping them would still compile.
constexpr EphemerisTheory kBuiltin = {
    keep_moment,    calc_house_cusps,  calc_angles,         solar_arc_horizon_angles,
    builtin_bodies, builtin_true_node, builtin_moon_motion, builtin_mean_apogee};
constexpr EphemerisTheory kPrecise = {
    precise_moment, precise_house_cusps, precise_angles,      precise_horizon_angles,
    precise_bodies, precise_true_node,   precise_moon_motion, precise_mean_apogee};

}  // namespace

const EphemerisTheory& ephemeris_theory(int16_t ephemeris) {
    return ephemeris == core::kPreciseEphemeris ? kPrecise : kBuiltin;
}

}  // namespace ephem
