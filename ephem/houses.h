// The four chart angles and the Koch, Placidus and Equal house cusps.
// R sidereal time, e obliquity, phi latitude, off sidereal offset (radians).
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace ephem {

enum HouseSystem : int16_t { kKoch = 0, kPlacidus = 1, kEqual = 2 };

double midheaven_of(double r, double obliquity, double offset);
double ascendant_of(double r, double obliquity, double latitude, double offset);
double vertex_of(double r, double obliquity, double latitude, double offset);
double east_point_of(double r, double obliquity, double offset);
// The ecliptic longitude (without offset) of a right ascension, in its quadrant.
double ecliptic_of_right_ascension(double r, double obliquity);

// Bodies 10-13 of the moment.
void calc_angles(const core::ChartMoment& moment, core::BodyRecord* bodies);
// The angles, then the twelve cusps of a system 0-9 (house_systems.h) with
// a progress step after each;
// returns 0, 1 when a maths error met on the way leaves the system undefined
// for the moment (Koch's arcsine and Placidus' arccosines beyond the polar
// circles), or -1 for an unknown system, whose cusps stay untouched.
int16_t calc_house_cusps(const core::ChartMoment& moment, double* cusps, core::BodyRecord* bodies,
                         int16_t system);
void koch_cusps(const core::ChartMoment& moment, double* cusps);
void placidus_cusps(const core::ChartMoment& moment, double* cusps);
void equal_cusps(const core::ChartMoment& moment, double* cusps);

}  // namespace ephem
