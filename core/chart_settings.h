// The names of the calculation settings beyond the design's: house systems
// 3-9, the ayanamsas, the node and the extra points. The names are the ones
// the pages print; without their blanks they are the command file's values
// (its scanner drops blanks), so both come from one table.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace core {

// By house_system: 0-2 the design's systems, 3-9 the others.
constexpr const char* kHouseSystemNames[] = {
    "KOCH",          "PLACIDUS", "EQUAL",      "WHOLE SIGN",  "PORPHYRY",
    "REGIOMONTANUS", "CAMPANUS", "ALCABITIUS", "TOPOCENTRIC", "MERIDIAN",
};
constexpr int16_t kHouseSystemCount = sizeof kHouseSystemNames / sizeof kHouseSystemNames[0];

// By ayanamsa: the sidereal zodiac's.
constexpr const char* kAyanamsaNames[] = {"FAGAN", "LAHIRI", "RAMAN", "KRISHNAMURTI"};
constexpr int16_t kAyanamsaCount = sizeof kAyanamsaNames / sizeof kAyanamsaNames[0];

// By node_kind.
constexpr const char* kNodeNames[] = {"MEAN", "TRUE"};
constexpr int16_t kTrueNode = 1;

constexpr bool true_node_chosen(const CoreRecord& record) {
    return record.node_kind == kTrueNode;
}

// The zodiac the engine calculates in: 0 tropical, 1 + ayanamsa for the
// sidereal zodiac (an ayanamsa outside the table counts as Fagan/Bradley).
constexpr int16_t calculation_zodiac(const CoreRecord& record) {
    if (record.zodiac == 0) return 0;
    const bool known = record.ayanamsa >= 0 && record.ayanamsa < kAyanamsaCount;
    return static_cast<int16_t>(1 + (known ? record.ayanamsa : 0));
}

// The name of a setting's value, "" outside its table.
template <int N>
constexpr const char* setting_name(const char* const (&names)[N], int16_t value) {
    return value >= 0 && value < N ? names[value] : "";
}

}  // namespace core
