/*
 * Turns angles and times into text and looks up body names. Both formatters add half a second
 * before split_sexagesimal truncates, so the result is rounded to the nearest second and any carry
 * has already reached the minutes, units and sign.
 */
#include "ephem/text_format.h"

#include <cmath>
#include <cstdio>

#include "core/chart_settings.h"
#include "ephem/angles.h"

namespace ephem {

const char* const kSignAbbreviations[12] = {
    "ARI", "TAU", "GEM", "CAN", "LEO", "VIR", "LIB", "SCO", "SAG", "CAP", "AQU", "PIS",
};

namespace {

// Ordered by body index, with the extra points after the design bodies, so that chart_body_name
// can use a point's number as an offset.
constexpr const char* kBodyNames[] = {
    "SUN       ", "MERCURY   ", "VENUS     ", "MARS      ", "JUPITER   ",
    "SATURN    ", "URANUS    ", "NEPTUNE   ", "PLUTO     ", "MOON      ",
    "ASCENDANT ", "MIDHEAVEN ", "VERTEX    ", "EAST POINT", "HEAD      ",
    "TAIL      ", "FORTUNE   ", "CHIRON    ", "LILITH    ",
};
constexpr int kBodyNameCount = sizeof kBodyNames / sizeof kBodyNames[0];
constexpr const char* kBlankName = "          ";

// Whole units of a magnitude; a damaged value that is no number or beyond
// any angle or time gets the nearest value the fields can show.
int whole_units(double x) {
    // The negated test also catches NaN, which fails every comparison.
    if (!(x >= 0.0)) return 0;
    return x < 32767.0 ? static_cast<int>(x) : 32767;
}

struct Sexagesimal {
    int units, minutes, seconds;
};

// For example, 29.5078125 gives 29 units; 0.5078125 * 60 = 30.46875 gives 30 minutes; 0.46875 * 60
// = 28.125 gives 28 seconds.
Sexagesimal split_sexagesimal(double x) {
    Sexagesimal parts;
    parts.units = whole_units(x);
    x = (x - std::trunc(x)) * 60.0;
    parts.minutes = whole_units(x);
    x = (x - parts.minutes) * 60.0;
    parts.seconds = whole_units(x);
    return parts;
}

}  // namespace

int16_t format_longitude(double degrees, char* out, int16_t retrograde) {
    double x = std::fabs(normalize_degrees(degrees + kHalfArcSecondDegrees));
    // 45.5 degrees is sign 1 with 15.5 left over, shown as 15 TAU 30 00.
    int16_t sign = static_cast<int16_t>(whole_units(x / 30.0));
    // Rounding can leave a full turn, and a damaged value no number at all.
    if (sign >= 12 || !std::isfinite(x)) {
        sign = 0;
        x = 0.0;
    }
    x -= 30.0 * sign;
    const Sexagesimal p = split_sexagesimal(x);
    // The 14 bytes are the 13 characters and the terminator.
    std::snprintf(out, 14, "%02d %3s %02d %02d%s", p.units, kSignAbbreviations[sign], p.minutes,
                  p.seconds, retrograde != 0 ? "R" : " ");
    return sign;
}

// Only style 0 shows the sign, and the returned units are those of the magnitude. A style other
// than 0 or 1 leaves out unwritten.
int16_t format_hms(double value, char* out, int16_t style) {
    const bool negative = value < 0.0;
    // The bias rounds the magnitude, so a negative value keeps its last second.
    const Sexagesimal p = split_sexagesimal(std::fabs(value) + kHalfArcSecondDegrees);
    if (style == 0)
        std::snprintf(out, 16, "%s %2d:%2d:%2d", negative ? "-" : "+", p.units, p.minutes,
                      p.seconds);
    else if (style == 1)
        std::snprintf(out, 16, "%2dH %02dM %02dS", p.units, p.minutes, p.seconds);
    return static_cast<int16_t>(p.units);
}

const char* chart_body_name(int16_t index, int16_t points, int16_t name_row_1, int16_t name_row_2) {
    if (index < core::kDesignBodies) return body_name(index, name_row_1, name_row_2);
    const int16_t point = core::extra_point_at(points, index);
    return point == core::kNoPoint ? kBlankName : kBodyNames[core::kDesignBodies + point];
}

const char* body_name(int16_t index, int16_t name_row_1, int16_t name_row_2) {
    // An entry outside the table falls back to the plain index: name_row_2 of 1 with index 3 gives
    // 37, so the name is that of entry 3, MARS.
    const int entry = 17 * (2 * name_row_2 + name_row_1) + index;
    if (entry >= 0 && entry < kBodyNameCount) return kBodyNames[entry];
    return index >= 0 && index < kBodyNameCount ? kBodyNames[index] : kBlankName;
}

}  // namespace ephem
