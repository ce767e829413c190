// Charts made of two charts. The Davison chart is a real moment and place:
// halfway between the two moments in universal time, at the mean of the two
// latitudes and of the two longitudes. The composite has no moment: each
// body stands at the midpoint of its two places, and its houses are those of
// the sidereal time that puts the midpoint of the two Midheavens on the
// meridian, with the mean obliquity, at the mean latitude.
#pragma once

#include "core/core_record.h"

namespace ephem {

// The midpoint of two longitudes (radians) on the shorter arc between them,
// in 0 .. 2pi; for two opposite points, one of the two.
double shorter_arc_midpoint(double a, double b);

// A place in minutes of arc, north and west positive, not yet rounded to
// the whole minutes a chart keeps.
struct PlaceMinutes {
    double latitude;
    double longitude;  // -10800 < x <= 10800
};

PlaceMinutes davison_place(PlaceMinutes a, PlaceMinutes b);

// Bodies 0-9 and 14-16 of a composite: each longitude the shorter-arc
// midpoint, each latitude and travel the mean, and the south node opposite
// the north node. The angles (10-13), house and flags are left as they are.
void composite_bodies(const core::BodyRecord* a, const core::BodyRecord* b,
                      core::BodyRecord* composite);

// The moment a composite's angles and cusps are cast for, from the two
// charts' moments and Midheavens (longitudes as the charts keep them, with
// their sidereal offsets). Its day and hours are those halfway between the
// two, which the houses do not use; it names no time of its own.
core::ChartMoment composite_moment(const core::ChartMoment& a, const core::ChartMoment& b,
                                   double midheaven_a, double midheaven_b);

}  // namespace ephem
