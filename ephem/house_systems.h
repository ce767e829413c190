// The house systems beyond Koch, Placidus and Equal, from plain values: the
// sidereal time r (right ascension of the meridian), the obliquity and the
// latitude, all radians. Cusps come out as ecliptic longitudes 0..2pi with
// the sidereal offset added, cusp of house 1 first.
#pragma once

#include <cstdint>

#include "core/chart_settings.h"

namespace ephem {

// house_system values of these systems (0-2 are Koch, Placidus, Equal).
enum ExtraHouseSystem : int16_t {
    kWholeSign = 3,
    kPorphyry = 4,
    kRegiomontanus = 5,
    kCampanus = 6,
    kAlcabitius = 7,
    kTopocentric = 8,
    kMeridian = 9,
};
constexpr int16_t kFirstExtraSystem = kWholeSign;

constexpr bool is_extra_system(int16_t system) {
    return system >= kFirstExtraSystem && system < core::kHouseSystemCount;
}

// Whole Sign: each house one sign, house 1 the sign of the Ascendant (given
// with its offset, as the zodiac of the chart has it).
void whole_sign_cusps(double ascendant, double* cusps);

// The twelve cusps of an extra system; nothing is written for another system.
void extra_house_cusps(int16_t system, double r, double obliquity, double latitude, double offset,
                       double* cusps);

}  // namespace ephem
