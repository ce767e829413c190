// The colours and line styles of a chart's pictures, shared by the wheel,
// its key and the client sheet.
#pragma once

#include <cstdint>

namespace wheel {

inline constexpr const char* kElementColours[4] = {"#c62828", "#2e7d32", "#b8860b", "#1565c0"};
inline constexpr const char* kElementNames[4] = {"fire", "earth", "air", "water"};
inline constexpr const char* kRingColours[2] = {"#111111", "#6a1b9a"};
inline constexpr const char* kLineColour = "#555555";
inline constexpr const char* kTickColour = "#333333";

struct AspectStyle {
    int16_t harmonic;
    const char* colour;
    const char* dashes;  // "" solid
};
// Hard aspects red, easy ones blue, the minor ones green and violet; the
// conjunction has no line, only its colour in the grid.
inline constexpr AspectStyle kAspectStyles[] = {
    {2, "#d32f2f", ""},    {4, "#d32f2f", ""},     {8, "#d32f2f", "7 4"}, {3, "#1976d2", ""},
    {6, "#1976d2", "9 4"}, {12, "#388e3c", "3 3"}, {5, "#7b1fa2", "2 4"}, {1, "#111111", ""},
};
inline constexpr AspectStyle kOtherAspect = {0, "#757575", "1 3"};

inline const AspectStyle& style_of(int16_t harmonic) {
    for (const AspectStyle& style : kAspectStyles)
        if (style.harmonic == harmonic) return style;
    return kOtherAspect;
}

}  // namespace wheel
