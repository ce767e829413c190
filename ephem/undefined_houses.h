// Houses that do not exist for a chart: Koch and Placidus cusps beyond the
// polar circles, where their calculation fails, and at a pole, where the
// horizon is undefined, every system. A chart whose house system is
// undefined is placed in the Equal houses of its Ascendant, and at a pole
// in no house at all; the texts here say so.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/core_record.h"
#include "ephem/chart_engine.h"
#include "ephem/ephemeris_choice.h"

namespace ephem {

// The CoreRecord.undefined_houses bit of a house system; 0 for an unknown one.
uint8_t undefined_bit(int16_t system);
bool at_pole(const core::ChartMoment& moment);

// The angles and the cusps of the chart's system from the ephemeris given;
// where the system is undefined, the Equal cusps of the Ascendant instead.
// Returns the undefined bits found.
uint8_t chart_house_cusps(const EphemerisTheory& ephemeris, const core::ChartMoment& moment,
                          double* cusps, core::BodyRecord* bodies, int16_t system);
// The cusps of all three systems for the side-by-side table, in the order
// Koch, Placidus, Equal, and when extra_system is one of 3-9 its cusps in
// extra (untouched otherwise); returns the undefined bits.
uint8_t house_table_cusps(const EphemerisTheory& ephemeris, const core::ChartMoment& moment,
                          double* koch, double* placidus, double* equal, int16_t extra_system,
                          double* extra);

// Whether a chart's bodies have houses: not when both its system and the
// Equal houses are undefined (at a pole).
bool houses_placed(uint8_t undefined, int16_t system);
// House placement of a chart's bodies: in its cusps where houses_placed,
// otherwise no body has a house.
void place_chart_bodies(const ChartSettings& settings, const double* cusps,
                        core::BodyRecord* bodies, uint8_t undefined);

// "Koch houses are undefined at this latitude" and the like.
const char* undefined_system_text(int16_t system);
// When the chart's system is undefined, what was done instead, as one line
// of at most 69 characters: "Koch houses are undefined at this latitude;
// Equal houses used". Returns false, leaving out untouched, otherwise.
bool undefined_houses_notice(uint8_t undefined, int16_t system, char* out, std::size_t size);

// The 13-character text in place of an undefined cusp's longitude.
constexpr const char* kUndefinedCuspText = "-- --- -- -- ";

}  // namespace ephem
