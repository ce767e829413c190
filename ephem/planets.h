// The Sun and the planets Mercury to Pluto: mean elements, Kepler's equation,
// rotation into the ecliptic and the periodic corrections of the outer planets.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace ephem {

// Heliocentric ecliptic velocity (AU per day) and position (AU).
struct OrbitState {
    double vx, vy, vz;
    double x, y, z;
};

// Index 0 the Earth, 1 Mercury .. 8 Pluto; the position includes the
// periodic corrections, the velocity none.
OrbitState orbit_state(int16_t index, double t, double t2);
// The turns from an orbit's plane into the ecliptic (angles in radians):
// by the perihelion in the plane, the inclination about the line of nodes,
// the node about the ecliptic's pole.
struct OrbitRotation {
    double cos_perihelion, sin_perihelion;
    double cos_inclination, sin_inclination;
    double cos_node, sin_node;
};
OrbitRotation orbit_rotation(double perihelion, double node, double inclination);
// A vector in the orbit plane (X towards perihelion) into heliocentric
// ecliptic coordinates.
void orbit_to_ecliptic(double orbit_x, double orbit_y, const OrbitRotation& rotation, double& x,
                       double& y, double& z);
// Adds the corrections of Jupiter to Pluto; nothing for other indexes.
void outer_perturbations(int16_t index, double t, double t2, double& x, double& y, double& z);
// One correction component (0 corrects y, 1 x, 2 z); 0 where there is none.
double correction_value(int16_t index, int component, double t, double t2);
void geocentric_lon_lat(double x, double y, double z, double shift, double& longitude,
                        double& latitude);
// Longitude, latitude and travel of a body from its geocentric state.
void body_from_state(const OrbitState& state, bool is_sun, double sidereal_offset,
                     core::BodyRecord& body);
// Bodies 0-8, one progress step after each.
void calc_planets(const core::ChartMoment& moment, core::BodyRecord* bodies);

}  // namespace ephem
