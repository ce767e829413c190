// Points derived from other bodies: the Part of Fortune and the solar-arc
// angles of a progressed chart.
#pragma once

#include "core/core_record.h"

namespace ephem {

// Body 16 from the Sun, the Moon and the Ascendant as they stand, by the
// day formula or the night one.
void calc_fortune(core::BodyRecord* bodies, bool night = false);
// The Ascendant, Vertex and East Point of the moment's sidereal time.
void solar_arc_horizon_angles(const core::ChartMoment& moment, core::BodyRecord* bodies);
// Moves the natal Midheaven by the solar arc into the progressed slot, takes
// the moment's sidereal time from it and recomputes the other three angles
// with horizon_angles.
void apply_solar_arc(core::ChartMoment& moment, const core::BodyRecord* natal,
                     core::BodyRecord* progressed,
                     void (*horizon_angles)(const core::ChartMoment&,
                                            core::BodyRecord*) = solar_arc_horizon_angles);
double longitude_to_right_ascension(double longitude, double obliquity, double offset);

}  // namespace ephem
