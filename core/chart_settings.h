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

// The extra points by bit number of extra_points: the names the pages print
// and the POINTS line of the command file takes.
constexpr const char* kPointNames[] = {"CHIRON", "LILITH"};
constexpr int16_t kPointKinds = sizeof kPointNames / sizeof kPointNames[0];
enum ExtraPoint : int16_t { kNoPoint = -1, kChiron = 0, kLilith = 1 };

// The point at body entry `body` of a chart with these points: the points
// chosen take entries 17 and 18 in the order of their bits. kNoPoint for
// an entry before 17 or beyond the points chosen.
constexpr int16_t extra_point_at(int16_t points, int16_t body) {
    int16_t entry = kDesignBodies;
    for (int16_t point = 0; point < kPointKinds; ++point) {
        if ((points & (1 << point)) == 0) continue;
        if (entry == body) return point;
        ++entry;
    }
    return kNoPoint;
}

// Chooses the extra points, with a body count of 17 plus the points chosen.
constexpr void choose_extra_points(CoreRecord& record, int16_t points) {
    record.extra_points = points;
    record.body_count = static_cast<int16_t>(kDesignBodies + extra_point_count(points));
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
