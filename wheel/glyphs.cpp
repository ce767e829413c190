#include "wheel/glyphs.h"

#include "core/chart_settings.h"
#include "core/core_record.h"

namespace wheel {

const Glyph kSignGlyphs[12] = {
    // Aries: two horns from one stem.
    {"M -36 -8 C -44 -40 -4 -46 0 -10 L 0 42 M 36 -8 C 44 -40 4 -46 0 -10", {}},
    // Taurus: a circle under a crescent.
    {"M -36 -40 C -30 -8 30 -8 36 -40", {{0, 16, 24}}},
    // Gemini: two pillars between two arcs.
    {"M -36 -40 Q 0 -26 36 -40 M -36 40 Q 0 26 36 40 M -14 -33 L -14 33 M 14 -33 L 14 33", {}},
    // Cancer: two curls back to back.
    {"M -22 -21 C 2 -40 30 -32 42 -12 M 22 21 C -2 40 -30 32 -42 12",
     {{-22, -10, 11}, {22, 10, 11}}},
    // Leo: a small circle with a mane curling into a tail.
    {"M -12 14 C -34 -22 -6 -46 14 -40 C 38 -33 34 -6 18 14 C 6 30 20 46 40 34", {{-24, 20, 13}}},
    // Virgo: three strokes, the last closed in a loop.
    {"M -40 -30 L -40 36 M -40 -18 C -36 -42 -16 -42 -16 -18 L -16 36 M -16 -18 C -12 -42 8 -42 8 "
     "-18 L 8 24 C 8 44 40 40 40 10 C 40 -6 18 0 8 28",
     {}},
    // Libra: a base line under a line with a hump.
    {"M -42 34 L 42 34 M -42 14 L -14 14 C -28 -34 28 -34 14 14 L 42 14", {}},
    // Scorpio: three strokes, the last ending in an arrow.
    {"M -40 -30 L -40 32 M -40 -18 C -36 -42 -16 -42 -16 -18 L -16 32 M -16 -18 C -12 -42 8 -42 8 "
     "-18 L 8 30 L 34 40 M 22 26 L 36 40 L 18 46",
     {}},
    // Sagittarius: an arrow with a crossbar.
    {"M -38 40 L 40 -38 M 8 -38 L 40 -38 L 40 -6 M -26 -6 L 6 26", {}},
    // Capricorn: a V that runs on into a loop.
    {"M -44 -34 Q -32 -36 -26 30 Q -16 -40 2 -32 L 6 22 C 10 46 42 40 40 18 C 38 0 12 4 6 26", {}},
    // Aquarius: two zigzags.
    {"M -44 -6 L -26 -22 L -8 -6 L 10 -22 L 28 -6 L 44 -22 M -44 24 L -26 8 L -8 24 L 10 8 L 28 24 "
     "L 44 8",
     {}},
    // Pisces: two arcs back to back, joined by a bar.
    {"M -34 -42 C -8 -20 -8 20 -34 42 M 34 -42 C 8 -20 8 20 34 42 M -24 0 L 24 0", {}},
};

namespace {

const Glyph kBodyGlyphs[core::kBodyLimit] = {
    // Sun: a circle with its centre.
    {"", {{0, 0, 36}, {0, 0, 4}}},
    // Mercury: horns over a circle over a cross.
    {"M -20 -44 C -16 -24 16 -24 20 -44 M 0 11 L 0 46 M -15 30 L 15 30", {{0, -6, 17}}},
    // Venus: a circle over a cross.
    {"M 0 10 L 0 46 M -17 28 L 17 28", {{0, -14, 24}}},
    // Mars: a circle with an arrow.
    {"M 7 -7 L 38 -38 M 14 -38 L 38 -38 L 38 -14", {{-10, 10, 24}}},
    // Jupiter: a crescent on a bar, crossed by a stem.
    {"M -32 -22 C -32 -46 6 -46 0 -14 C -4 4 -24 14 -36 14 L 36 14 M 16 -42 L 16 46", {}},
    // Saturn: a cross on a stem that ends in a sickle.
    {"M -34 -30 L -4 -30 M -20 -46 L -20 24 M -20 4 C -14 -16 22 -18 20 8 C 18 26 4 30 12 46", {}},
    // Uranus: two posts joined by a bar, a stem down to a small circle.
    {"M -30 -42 L -30 16 M 30 -42 L 30 16 M -30 -14 L 30 -14 M 0 -44 L 0 22", {{0, 32, 9}}},
    // Neptune: a trident.
    {"M -34 -40 C -34 4 34 4 34 -40 M 0 -46 L 0 46 M -18 30 L 18 30 M -40 -30 L -34 -42 L -27 -31 "
     "M 27 -31 L 34 -42 L 40 -30 M -6 -36 L 0 -47 L 6 -36",
     {}},
    // Pluto: a circle in a cup, over a cross.
    {"M -30 -42 C -30 4 30 4 30 -42 M 0 -8 L 0 46 M -16 28 L 16 28", {{0, -26, 12}}},
    // Moon: a crescent.
    {"M 8 -42 A 42 42 0 1 0 8 42 A 34 34 0 1 1 8 -42 Z", {}},
    {nullptr, {}},
    {nullptr, {}},
    {nullptr, {}},
    {nullptr, {}},
    // North node: a horseshoe open below, with its ends closed in circles.
    {"M -20 26 C -46 0 -36 -40 0 -40 C 36 -40 46 0 20 26", {{-20, 34, 9}, {20, 34, 9}}},
    // South node: the same, open above.
    {"M -20 -26 C -46 0 -36 40 0 40 C 36 40 46 0 20 -26", {{-20, -34, 9}, {20, -34, 9}}},
    // Part of Fortune: a circle with a cross inside.
    {"M -25 -25 L 25 25 M 25 -25 L -25 25", {{0, 0, 36}}},
    // Chiron: a key, a K on a stem over a small circle.
    {"M -8 -46 L -8 16 M -8 -14 L 24 -44 M -8 -14 L 24 14", {{-8, 30, 13}}},
    // Lilith: a crescent on a cross.
    {"M 8 -46 A 26 26 0 1 0 8 6 A 20 20 0 1 1 8 -46 Z M 0 6 L 0 46 M -15 28 L 15 28", {}},
};

const char* const kAbbreviations[core::kBodyLimit] = {
    "", "", "", "", "", "", "", "", "", "", "ASC", "MC", "Vx", "EP", "", "", "", "", "",
};

// The entry of the tables for a chart's body: the extra points by the
// point the entry holds (17 Chiron, 18 Lilith), -1 for none.
int16_t table_entry(int16_t body, int16_t points) {
    if (body < 0 || body >= core::kBodyLimit) return -1;
    if (body < core::kDesignBodies) return body;
    const int16_t point = core::extra_point_at(points, body);
    return point == core::kNoPoint ? int16_t{-1}
                                   : static_cast<int16_t>(core::kDesignBodies + point);
}

}  // namespace

const Glyph* body_glyph(int16_t body, int16_t points) {
    const int16_t entry = table_entry(body, points);
    if (entry < 0 || kBodyGlyphs[entry].path == nullptr) return nullptr;
    return &kBodyGlyphs[entry];
}

const char* body_abbreviation(int16_t body, int16_t points) {
    const int16_t entry = table_entry(body, points);
    return entry >= 0 ? kAbbreviations[entry] : "";
}

}  // namespace wheel
