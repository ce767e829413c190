/*
 * Puts the built-in theory and the precise library behind one table of function pointers, so that
 * the calculation steps run the same way with either. The built-in entries are the engine's own
 * routines, two small adapters for the bodies and an empty step for the moment.
 */
#include "ephem/ephemeris_choice.h"

#include "ephem/angles.h"
#include "ephem/derived_points.h"
#include "ephem/ecliptic_point.h"
#include "ephem/houses.h"
#include "ephem/moments.h"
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

void builtin_movers(double centuries, int16_t zodiac, const int16_t* list, int count,
                    core::BodyRecord* out) {
    const double node = mean_lunar_node(centuries);
    const double offset = zodiac != 0 ? sidereal_offset_of(centuries, node) : 0.0;
    planets_at(centuries, offset, list, count, out);
    for (int k = 0; k < count; ++k)
        if (list[k] == core::kNorthNode)
            set_ecliptic_point(out[core::kNorthNode], normalize_radians(node + offset));
}

// The entries go by position, and angles, horizon_angles and bodies share one signature, so a swap
// among them would still compile.
constexpr EphemerisTheory kBuiltin = {keep_moment,    calc_house_cusps,
                                      calc_angles,    solar_arc_horizon_angles,
                                      builtin_bodies, builtin_movers};
constexpr EphemerisTheory kPrecise = {precise_moment,         precise_house_cusps, precise_angles,
                                      precise_horizon_angles, precise_bodies,      precise_movers};

}  // namespace

// The record is read at each call; a reference kept across a change of the record still names the
// former table.
const EphemerisTheory& chosen_ephemeris() {
    return precise_ephemeris_chosen(core::record) ? kPrecise : kBuiltin;
}

}  // namespace ephem
