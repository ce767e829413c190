// The names of the calculation settings beyond the design's: house systems
// 3-9, the ayanamsas, the node and the extra points. The names are the ones
// the pages print; without their blanks they are the command file's values
// (its scanner drops blanks), so both come from one table.
#pragma once

#include <cstdint>

namespace core {

// By house_system: 0-2 the design's systems, 3-9 the others.
constexpr const char* kHouseSystemNames[] = {
    "KOCH",          "PLACIDUS", "EQUAL",      "WHOLE SIGN",  "PORPHYRY",
    "REGIOMONTANUS", "CAMPANUS", "ALCABITIUS", "TOPOCENTRIC", "MERIDIAN",
};
constexpr int16_t kHouseSystemCount = sizeof kHouseSystemNames / sizeof kHouseSystemNames[0];

// The name of a setting's value, "" outside its table.
template <int N>
constexpr const char* setting_name(const char* const (&names)[N], int16_t value) {
    return value >= 0 && value < N ? names[value] : "";
}

}  // namespace core
