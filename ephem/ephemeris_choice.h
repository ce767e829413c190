// The two ephemerides a chart can be calculated with: the built-in theory
// and the precise library. The engine's steps take every position from the
// one the chart's settings choose, through this table.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace ephem {

struct EphemerisTheory {
    // After the moment makers: the moment's sidereal time, obliquity, node
    // and sidereal offset as this ephemeris has them.
    void (*refine_moment)(core::ChartMoment& moment, int16_t west_longitude_minutes,
                          int16_t zodiac);
    // The angles, then the cusps of the system: 0, 1 when the system is
    // undefined for the moment, -1 for an unknown system (cusps untouched).
    int16_t (*house_cusps)(const core::ChartMoment& moment, double* cusps, core::BodyRecord* bodies,
                           int16_t system);
    // Bodies 10-13.
    void (*angles)(const core::ChartMoment& moment, core::BodyRecord* bodies);
    // Bodies 10, 12 and 13 from the moment's sidereal time (solar arc).
    void (*horizon_angles)(const core::ChartMoment& moment, core::BodyRecord* bodies);
    // Bodies 0-9, 14 and 15, ten progress steps.
    void (*bodies)(const core::ChartMoment& moment, core::BodyRecord* bodies);
    // The true lunar node of the moment, tropical, radians.
    double (*true_node)(const core::ChartMoment& moment);
    // The Moon's motion in longitude at the moment, radians a day, which
    // the bodies' travel does not keep.
    double (*moon_motion)(const core::ChartMoment& moment);
    // The mean lunar apogee (Lilith) as a body, with the sidereal offset.
    void (*mean_apogee)(const core::ChartMoment& moment, core::BodyRecord& body);
};

// The ephemeris of a setting (core::Ephemeris); any other value is the built-in one.
const EphemerisTheory& ephemeris_theory(int16_t ephemeris);

}  // namespace ephem
