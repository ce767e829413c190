/*
 * Calculates house cusps and records, as a mask of bits, which systems do not exist at the
 * moment's latitude. A chart whose own system is undefined gets Equal cusps from its Ascendant,
 * while the side-by-side table keeps each system's cusps as calculated. The same mask must then go
 * to place_chart_bodies and undefined_houses_notice, together with the system it was made for, so
 * that placement and text agree with the cusps.
 */
#include "ephem/undefined_houses.h"

#include <cmath>
#include <cstdio>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/house_systems.h"
#include "ephem/placement.h"

namespace ephem {

namespace {

// The three systems of the side-by-side table.
constexpr int16_t kTableSystems = 3;
constexpr uint8_t kEveryTableSystem =
    core::kUndefinedKoch | core::kUndefinedPlacidus | core::kUndefinedEqual;

// Indexed by house system number, so a new system's text must stand at its number; the assertion
// below checks only the count.
const char* const kUndefinedTexts[] = {
    "Koch houses are undefined at this latitude",
    "Placidus houses are undefined at this latitude",
    "Equal houses are undefined at this latitude",
    "Whole Sign houses are undefined at this latitude",
    "Porphyry houses are undefined at this latitude",
    "Regiomontanus houses are undefined at this latitude",
    "Campanus houses are undefined at this latitude",
    "Alcabitius houses are undefined at this latitude",
    "Topocentric houses are undefined at this latitude",
    "Meridian houses are undefined at this latitude",
};
static_assert(sizeof kUndefinedTexts / sizeof kUndefinedTexts[0] == core::kHouseSystemCount);

constexpr double kSixthPi = 0.5235987755982989;

// An Ascendant of 350 degrees gives cusps at 350, 20, 50 and so on, each wrapped at the full turn.
void equal_cusps_of_ascendant(const core::BodyRecord* bodies, double* cusps) {
    const double ascendant = bodies[core::kAscendant].longitude;
    for (int j = 0; j < core::kCuspCount; ++j)
        cusps[j] = normalize_radians(j * kSixthPi + ascendant);
}

// Koch and Placidus divide the time a degree takes to rise or to culminate;
// at or beyond the polar circle some degrees of the ecliptic never rise, so
// neither system exists there, whatever the calculation gives for a moment.
bool needs_every_degree_to_rise(int16_t system) {
    return system == 0 || system == 1;
}

// With an obliquity of 23.44 degrees the circle lies at latitude 66.56, north or south.
bool at_or_beyond_polar_circle(const core::ChartMoment& moment) {
    return std::fabs(moment.latitude) >= kHalfPi - moment.obliquity;
}

// The bits of one system's calculation, the pole included.
uint8_t undefined_of(const core::ChartMoment& moment, int16_t result, int16_t system) {
    // Setting the Equal bit here, whatever the system, is what tells houses_placed that no
    // fallback is left.
    if (at_pole(moment)) return kEveryTableSystem | undefined_bit(system);
    const bool undefined =
        result > 0 || (needs_every_degree_to_rise(system) && at_or_beyond_polar_circle(moment));
    return undefined ? undefined_bit(system) : 0;
}

}  // namespace

// Systems 0, 1 and 2 give 1, 2 and 4. The extra systems share one bit, so a mask alone cannot tell
// which of them was undefined; any other number gives 0.
uint8_t undefined_bit(int16_t system) {
    if (system >= 0 && system < kTableSystems) return static_cast<uint8_t>(1u << system);
    return is_extra_system(system) ? core::kUndefinedChosenExtra : 0;
}

bool at_pole(const core::ChartMoment& moment) {
    return std::fabs(moment.latitude) >= kHalfPi - kHalfArcSecond;
}

uint8_t chart_house_cusps(const EphemerisTheory& ephemeris, const core::ChartMoment& moment,
                          double* cusps, core::BodyRecord* bodies, int16_t system) {
    const int16_t result = ephemeris.house_cusps(moment, cusps, bodies, system);
    const uint8_t undefined = undefined_of(moment, result, system);
    // This must follow the house_cusps call, which would otherwise overwrite the Equal cusps. The
    // bit stays set in the result, so the caller still learns of the substitution.
    if ((undefined & undefined_bit(system)) != 0) equal_cusps_of_ascendant(bodies, cusps);
    return undefined;
}

uint8_t house_table_cusps(const EphemerisTheory& ephemeris, const core::ChartMoment& moment,
                          double* koch, double* placidus, double* equal, int16_t extra_system,
                          double* extra) {
    double* const tables[kTableSystems] = {koch, placidus, equal};
    uint8_t undefined = 0;
    // Scratch records for the angles, as the table's callers receive only cusps and the mask.
    core::BodyRecord angles[core::kBodySlots]{};
    for (int16_t system = 0; system < kTableSystems; ++system) {
        const int16_t result = ephemeris.house_cusps(moment, tables[system], angles, system);
        undefined |= undefined_of(moment, result, system);
    }
    // When extra_system is not an extra system, extra is never used.
    if (is_extra_system(extra_system)) {
        const int16_t result = ephemeris.house_cusps(moment, extra, angles, extra_system);
        undefined |= undefined_of(moment, result, extra_system);
    }
    return undefined;
}

// Houses are lost only when both the system and its Equal fallback are undefined. Koch undefined
// beyond the polar circle still places bodies in Equal houses; at a pole both bits are set and
// nothing is placed.
bool houses_placed(uint8_t undefined, int16_t system) {
    const uint8_t unusable = undefined_bit(system) | core::kUndefinedEqual;
    return (undefined & unusable) != unusable;
}

void place_chart_bodies(const ChartSettings& settings, const double* cusps,
                        core::BodyRecord* bodies, uint8_t undefined) {
    if (houses_placed(undefined, settings.house_system)) {
        place_in_houses(settings, cusps, bodies);
        return;
    }
    // Clearing the houses keeps old placements from being read as current ones, and it leads
    // is_night_chart to judge by altitude.
    const int16_t count = bounded_body_count(settings);
    for (int16_t i = 0; i < count; ++i) bodies[i].house = core::kNoHouse;
}

const char* undefined_system_text(int16_t system) {
    return core::setting_name(kUndefinedTexts, system);
}

// When the system is defined, returns false and leaves out untouched. Otherwise the text reads,
// for example, "Koch houses are undefined at this latitude; Equal houses used", cut to fit size.
bool undefined_houses_notice(uint8_t undefined, int16_t system, char* out, std::size_t size) {
    if ((undefined & undefined_bit(system)) == 0) return false;
    const char* instead =
        (undefined & core::kUndefinedEqual) != 0 ? "no houses placed" : "Equal houses used";
    std::snprintf(out, size, "%s; %s", undefined_system_text(system), instead);
    return true;
}

}  // namespace ephem
