// Positions from the Swiss Ephemeris library for a chart moment: geocentric
// apparent places (true equinox of date, light-time and aberration) at the
// moment's universal time with the library's Delta T, the mean lunar node,
// the Fagan/Bradley ayanamsa for the sidereal zodiac, and the library's
// house functions for the cusps and the four angles. Its data files are
// used when they are found (VORNEL_EPHE_PATH, else Debian's data path);
// without them its analytical ephemeris, which needs none.
//
// A moment outside what the library is trusted with (a damaged record)
// ends the running stage with calc_status 2, as an engine check does.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace ephem {

// Hands back what the library holds for this thread (its data files and
// their buffers); its next use opens it again.
void close_precise_library();

// The Julian day, universal time, of a moment.
double moment_julian_day(const core::ChartMoment& moment);

// Replaces the sidereal time, obliquity, lunar node and sidereal offset of a
// moment the moment makers filled with the library's: the apparent sidereal
// time at the place, the true obliquity, the mean node, minus the ayanamsa
// (0 for the tropical zodiac).
void precise_moment(core::ChartMoment& moment, int16_t west_longitude_minutes, int16_t zodiac);

// Bodies 10-13.
void precise_angles(const core::ChartMoment& moment, core::BodyRecord* bodies);
// Bodies 10, 12 and 13 from the moment's sidereal time (solar arc).
void precise_horizon_angles(const core::ChartMoment& moment, core::BodyRecord* bodies);
// The angles and the twelve cusps of a system 0-9 (house_systems.h), with a progress step after
// each cusp. Returns 0, 1 when the library refuses the system for the moment (cusps undefined;
// their values are its substitute), or -1 for an unknown system, whose cusps stay untouched.
int16_t precise_house_cusps(const core::ChartMoment& moment, double* cusps,
                            core::BodyRecord* bodies, int16_t system);
// Bodies 0-9 (Sun to Pluto with their travel, the Moon) and the nodes 14
// and 15; a progress step after each planet and one for the Moon.
void precise_bodies(const core::ChartMoment& moment, core::BodyRecord* bodies);
// The library's true lunar node of the moment, tropical, radians.
double precise_true_node(const core::ChartMoment& moment);
// The library's motion of the Moon in longitude at the moment, radians a day.
double precise_moon_motion(const core::ChartMoment& moment);
// The library's mean lunar apogee (Black Moon Lilith) of the moment, with
// the moment's sidereal offset.
void precise_mean_apogee(const core::ChartMoment& moment, core::BodyRecord& body);
// Chiron from the library's asteroid file (seas_18.se1, 1800-2399) in
// either ephemeris, with the moment's sidereal offset. Outside the file's
// years, or without the file, the body is left out (core::kFlagLeftOut, and
// core::kFlagOutsideYears for the years) instead of guessed.
void library_chiron(const core::ChartMoment& moment, core::BodyRecord& body);
// The listed bodies of 0-9 and 14 at a moment in Julian centuries from 1900
// January 0.5, universal time; out is indexed by body.
void precise_movers(double centuries, int16_t zodiac, const int16_t* list, int count,
                    core::BodyRecord* out);

}  // namespace ephem
