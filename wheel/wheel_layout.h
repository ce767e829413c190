// Where everything of a chart wheel stands: the zodiac ring, the house
// cusps and axes, each body's symbol with its degree and minute, and the
// aspect lines. Screen angles are degrees counter-clockwise from the right;
// the Ascendant of the inner chart lies to the left, at 180.
#pragma once

#include <cstdint>
#include <vector>

#include "core/core_record.h"
#include "ephem/chart_engine.h"

namespace wheel {

struct Point {
    double x, y;
};

struct Box {
    double left, top, right, bottom;
};

// The charts on a wheel: one, or the inner one with a second on an outer ring.
struct WheelInput {
    core::BodyRecord inner[core::kBodyLimit];
    core::BodyRecord outer[core::kBodyLimit];
    bool has_outer;
    double cusps[core::kCuspCount];  // of the inner chart, radians
    ephem::ChartSettings settings;   // its body count and aspect kinds
};

// A body's symbol (or abbreviation) and under it, towards the centre, its
// degree, its minute and an R when retrograde. The outer chart's Ascendant
// and Midheaven are marked so too, by their abbreviations.
struct BodyMark {
    int16_t body;
    int16_t ring;       // 0 the inner chart, 1 the outer
    double longitude;   // degrees
    double angle;       // where the label stands
    double true_angle;  // where the body stands
    bool retrograde;
    bool moved;  // the label was pushed off the body's own angle
    Point glyph;
    Point degree_text;
    Point minute_text;
    Point retrograde_text;
    Point leader_from;  // the body's true place on the edge of its ring
    Point leader_to;    // the label's outer edge
    char degree[8];
    char minute[8];
    Box boxes[4];  // glyph, degree, minute and, when retrograde, the R
    int box_count;
};

// A cusp's label outside the zodiac: its degree, the sign's symbol and the
// minute, side by side.
struct CuspMark {
    double longitude;  // degrees
    Point inner, outer;
    Point text;  // the sign symbol's centre
    bool moved;
    Point leader_from, leader_to;
    int16_t sign;    // 0 Aries .. 11 Pisces
    char degree[4];  // within the sign
    char minute[4];
    Point degree_at, minute_at;
    Box box;  // the whole label
};

// The Ascendant-Descendant or Midheaven-Imum Coeli axis: a bold stroke at
// each end, from the aspect circle out across the zodiac, each end named
// beside its stroke, just outside the aspect circle.
struct AxisMark {
    Point inner[2], outer[2];
    const char* names[2];
    Point name_at[2];
    Box boxes[2];
};

// A house's number, just outside the aspect circle, inside its house.
struct HouseNumber {
    char text[4];
    Point at;
    Box box;
};

struct AspectMark {
    int16_t kind;  // into aspect_kinds
    int16_t harmonic;
    int16_t inner_body;
    int16_t other_body;  // of the outer chart on a double wheel
    Point from, to;
};

struct RingRadii {
    double glyph;
    double edge;  // the ring's outer edge, where a body's true place is marked
};

struct WheelLayout {
    double width, height;
    Point centre;
    double zodiac_outer, zodiac_inner;
    double separator;  // between the two rings of a double wheel, 0 for one
    double aspect_radius;
    double number_radius;  // of the house numbers and the axes' names
    double cusp_text_radius;
    double glyph_size;       // of body symbols
    double sign_glyph_size;  // of the sign symbols
    double cusp_glyph_size;  // of the sign in a cusp label
    double sign_radius;
    double ascendant;  // degrees
    int16_t points;    // the extra points of entries 17 and 18 (core::extra_point_at)
    RingRadii rings[2];
    std::vector<BodyMark> bodies;
    CuspMark cusps[core::kCuspCount];
    AxisMark axes[2];  // Ascendant-Descendant, Midheaven-Imum Coeli
    HouseNumber houses[core::kCuspCount];
    std::vector<AspectMark> aspects;
};

constexpr double kWheelTitleHeight = 150.0;
constexpr double kDegreeFontSize = 15.0;
constexpr double kMinuteFontSize = 13.0;
constexpr double kCuspFontSize = 14.0;
constexpr double kAxisFontSize = 13.0;
constexpr double kHouseFontSize = 14.0;
// Symbols that stand beside texts (in the cusp labels and the client
// sheet), as a share of the zodiac's diameter: a little over a fortieth.
constexpr double kSmallGlyphShare = 0.026;
// Abbreviations standing in for a symbol (ASC, MC, Vx, EP).
constexpr double kAbbreviationFontSize = 15.0;

// The screen angle of a longitude (degrees) on a wheel with this Ascendant.
double screen_angle(double longitude, double ascendant);
Point point_at(const WheelLayout& layout, double radius, double angle);
bool boxes_overlap(const Box& a, const Box& b);
// Whether the segment from a to b passes through the box.
bool segment_crosses_box(Point a, Point b, const Box& box);
// Bodies whose aspects the wheel draws: the planets, the axes, the north
// node, Fortune and the extra points (the south node's aspects mirror the
// north node's).
bool draws_aspects(int16_t body);
// Longitudes that are not finite stand at 0, as the record may be damaged.
WheelLayout layout_wheel(const WheelInput& input);

}  // namespace wheel
