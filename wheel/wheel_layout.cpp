#include "wheel/wheel_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "ephem/angles.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/extra_points.h"
#include "wheel/label_spread.h"

namespace wheel {

namespace {

constexpr double kGlyphSize = 30.0;
constexpr double kSignGlyphSize = 34.0;
// Estimated advance of a digit or sign in a sans-serif face, in font sizes.
constexpr double kCharacterWidth = 0.62;
// Space kept between neighbouring labels.
constexpr double kLabelMargin = 3.0;
// A label moved less than this stands on its body: no leader line.
constexpr double kMovedAngle = 0.5;
// Between the parts of a cusp label.
constexpr double kCuspPartGap = 2.0;

// The sizes of a wheel: the zodiac band, the cusp labels outside it, the
// rings of bodies (the symbol's radius, and the ring's outer edge where a
// body's true place is marked; the texts under the symbol stand as far in
// as their angle needs, at most 100 units) and the aspect circle, with the
// house numbers just outside it. A double wheel is drawn larger, so that its
// aspect circle keeps 40% of the zodiac's radius under two rings.
struct Geometry {
    double canvas;
    double zodiac_outer, zodiac_inner;
    double cusp_text;
    RingRadii rings[2];
    double separator;
    double aspect;
};
constexpr Geometry kSingleWheel = {1040.0, 450.0, 400.0, 484.0, {{366.0, 400.0}, {}}, 0.0, 236.0};
constexpr Geometry kDoubleWheel = {1260.0, 560.0, 510.0, 594.0, {{347.0, 376.0}, {480.0, 510.0}},
                                   376.0,  224.0};
// How far outside the aspect circle the house numbers and axis names stand.
constexpr double kNumberBand = 16.0;

// Bodies with a label on the wheel: all but the inner chart's two axes,
// which are drawn as lines across it.
bool has_label(int16_t body, int16_t ring) {
    return ring == 1 || (body != core::kAscendant && body != core::kMidheaven);
}

double degrees_of(double radians) {
    return ephem::normalize_degrees(ephem::rad_to_deg(radians));
}

// A longitude from a record that may be damaged, brought onto the circle:
// anything not finite stands at 0.
double on_circle(double radians) {
    if (!std::isfinite(radians)) return 0.0;
    const double r = std::fmod(radians, 2.0 * ephem::kPi);
    return r < 0.0 ? r + 2.0 * ephem::kPi : r;
}

WheelInput on_circle(const WheelInput& input) {
    WheelInput out = input;
    for (int i = 0; i < core::kBodyLimit; ++i) {
        out.inner[i].longitude = on_circle(input.inner[i].longitude);
        out.outer[i].longitude = on_circle(input.outer[i].longitude);
    }
    for (int h = 0; h < core::kCuspCount; ++h) out.cusps[h] = on_circle(input.cusps[h]);
    return out;
}

Box box_around(Point centre, double width, double height) {
    return {centre.x - width / 2.0, centre.y - height / 2.0, centre.x + width / 2.0,
            centre.y + height / 2.0};
}

double text_width(const char* text, double font_size) {
    int characters = 0;
    // Count characters, not bytes: the degree sign is two bytes.
    for (const char* c = text; *c != 0; ++c)
        if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++characters;
    return characters * kCharacterWidth * font_size;
}

// Half the diagonal of a box: how far it reaches from its centre at any angle.
double reach(double width, double height) {
    return std::hypot(width, height) / 2.0 + kLabelMargin;
}

// The smallest angle between two labels at these radii whose reaches do not meet.
double angle_between(double radius_a, double reach_a, double radius_b, double reach_b) {
    const double distance = reach_a + reach_b;
    const double c = (radius_a * radius_a + radius_b * radius_b - distance * distance) /
                     (2 * radius_a * radius_b);
    if (c <= -1.0) return 180.0;
    if (c >= 1.0) return 0.0;
    return ephem::rad_to_deg(std::acos(c));
}

// The four parts of a body label, stacked from the symbol towards the centre.
enum LabelPart { kSymbol, kDegree, kMinute, kRetrograde, kLabelParts };

struct Size {
    double width, height;
};

Size part_size(int part) {
    switch (part) {
        case kSymbol:
            return {kGlyphSize, kGlyphSize};
        case kDegree:
            return {text_width("00\xC2\xB0", kDegreeFontSize), kDegreeFontSize};
        case kMinute:
            return {text_width("00'", kMinuteFontSize), kMinuteFontSize};
        default:
            return {text_width("R", kMinuteFontSize), kMinuteFontSize};
    }
}

// How far towards the centre a part stands below the one before it, so that
// their boxes keep the margin at this angle.
double stack_step(int part, double angle) {
    const Size a = part_size(part - 1);
    const Size b = part_size(part);
    const double c = std::fabs(std::cos(ephem::deg_to_rad(angle)));
    const double s = std::fabs(std::sin(ephem::deg_to_rad(angle)));
    const double across = c > 1e-9 ? ((a.width + b.width) / 2.0 + kLabelMargin) / c : 1e9;
    const double down = s > 1e-9 ? ((a.height + b.height) / 2.0 + kLabelMargin) / s : 1e9;
    return std::min(across, down);
}

void part_radii(double symbol_radius, double angle, double (&radius)[kLabelParts]) {
    radius[kSymbol] = symbol_radius;
    for (int part = kDegree; part < kLabelParts; ++part)
        radius[part] = radius[part - 1] - stack_step(part, angle);
}

// The radii each part of a ring's labels takes, over every angle.
struct PartRanges {
    double low[kLabelParts];
    double high[kLabelParts];
};

PartRanges part_ranges(const RingRadii& r) {
    PartRanges ranges;
    double(&low)[kLabelParts] = ranges.low;
    double(&high)[kLabelParts] = ranges.high;
    for (int part = 0; part < kLabelParts; ++part) {
        low[part] = r.glyph;
        high[part] = 0.0;
    }
    for (int angle = 0; angle <= 90; ++angle) {
        double radius[kLabelParts];
        part_radii(r.glyph, angle, radius);
        for (int part = 0; part < kLabelParts; ++part) {
            low[part] = std::min(low[part], radius[part]);
            high[part] = std::max(high[part], radius[part]);
        }
    }
    return ranges;
}

// The angle two labels of one ring must keep so that no part of one meets
// any part of the other, wherever on the ring they stand.
double ring_gap(const RingRadii& r) {
    const PartRanges ranges = part_ranges(r);
    const double(&low)[kLabelParts] = ranges.low;
    const double(&high)[kLabelParts] = ranges.high;
    double gap = 0.0;
    for (int a = 0; a < kLabelParts; ++a) {
        for (int b = 0; b < kLabelParts; ++b) {
            const Size sa = part_size(a);
            const Size sb = part_size(b);
            const double reach_a = reach(sa.width, sa.height);
            const double reach_b = reach(sb.width, sb.height);
            // The two parts at their closest: the same radius where their
            // ranges meet, else the near ends of the ranges.
            double ra = std::max(low[a], low[b]);
            double rb = ra;
            if (high[a] < low[b]) {
                ra = high[a];
                rb = low[b];
            } else if (high[b] < low[a]) {
                ra = low[a];
                rb = high[b];
            }
            gap = std::max(gap, angle_between(ra, reach_a, rb, reach_b));
        }
    }
    return gap;
}

// The angle a ring's label keeps from an axis line, so that no part of it
// reaches the line.
double axis_gap(const RingRadii& r) {
    const PartRanges ranges = part_ranges(r);
    double gap = 0.0;
    for (int part = 0; part < kLabelParts; ++part) {
        const Size size = part_size(part);
        const double ratio = std::min(1.0, reach(size.width, size.height) / ranges.low[part]);
        gap = std::max(gap, ephem::rad_to_deg(std::asin(ratio)));
    }
    return gap;
}

// Degree and minute within the sign, as the tables print them.
void degree_and_minute(double degrees, char (&degree)[8], char (&minute)[8]) {
    const double d = ephem::normalize_degrees(degrees + ephem::kHalfArcSecondDegrees);
    const int whole = static_cast<int>(d);
    const int minutes = static_cast<int>((d - whole) * 60.0);
    std::snprintf(degree, sizeof degree, "%d\xC2\xB0", whole % 30);
    std::snprintf(minute, sizeof minute, "%02d'", minutes);
}

// The screen angles of the inner chart's axis ends, in order round the circle.
std::vector<double> axis_angles(const WheelLayout& layout, const core::BodyRecord* inner) {
    std::vector<double> angles;
    for (const int16_t end : {core::kAscendant, core::kMidheaven}) {
        const double angle = screen_angle(degrees_of(inner[end].longitude), layout.ascendant);
        angles.push_back(angle);
        angles.push_back(ephem::normalize_degrees(angle + 180.0));
    }
    std::sort(angles.begin(), angles.end());
    return angles;
}

// Spreads the labels of one ring between the inner chart's axes: each stays
// on its own side of every axis and keeps the axis gap from it.
void spread_between_axes(const std::vector<double>& wanted, const std::vector<double>& axes,
                         double gap, double keep, std::vector<double>& placed) {
    const int arcs = static_cast<int>(axes.size());
    for (int a = 0; a < arcs; ++a) {
        const double start = axes[a];
        const double width =
            ephem::normalize_degrees(axes[(a + 1) % arcs] - start) + (arcs == 1 ? 360.0 : 0.0);
        std::vector<int> members;
        std::vector<double> unrolled;
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            const double from_start = ephem::normalize_degrees(wanted[k] - start);
            if (from_start < width || (width == 0.0 && from_start == 0.0)) {
                members.push_back(static_cast<int>(k));
                unrolled.push_back(start + from_start);
            }
        }
        if (members.empty()) continue;
        std::vector<double> at(members.size());
        const double low = start + std::min(keep, width / 2.0);
        const double high = start + width - std::min(keep, width / 2.0);
        spread_on_arc(unrolled.data(), static_cast<int>(members.size()), gap, low, high, at.data());
        for (std::size_t m = 0; m < members.size(); ++m) placed[members[m]] = at[m];
    }
}

void place_ring(WheelLayout& layout, const WheelInput& input, int16_t count, int16_t ring) {
    const core::BodyRecord* bodies = ring == 0 ? input.inner : input.outer;
    const RingRadii& r = layout.rings[ring];
    std::vector<BodyMark> marks;
    std::vector<double> wanted;
    for (int16_t i = 0; i < count; ++i) {
        if (!has_label(i, ring) || ephem::left_out(bodies[i])) continue;
        BodyMark m{};
        m.body = i;
        m.ring = ring;
        m.longitude = degrees_of(bodies[i].longitude);
        m.true_angle = screen_angle(m.longitude, layout.ascendant);
        m.retrograde = bodies[i].travel < 0.0;
        degree_and_minute(m.longitude, m.degree, m.minute);
        marks.push_back(m);
        wanted.push_back(m.true_angle);
    }
    std::vector<double> placed(marks.size());
    spread_between_axes(wanted, axis_angles(layout, input.inner), ring_gap(r), axis_gap(r), placed);
    for (std::size_t k = 0; k < marks.size(); ++k) {
        BodyMark& m = marks[k];
        m.angle = placed[k];
        const double off =
            std::fabs(ephem::normalize_degrees(m.angle - m.true_angle + 180.0) - 180.0);
        m.moved = off > kMovedAngle;
        double radius[kLabelParts];
        part_radii(r.glyph, m.angle, radius);
        m.glyph = point_at(layout, radius[kSymbol], m.angle);
        m.degree_text = point_at(layout, radius[kDegree], m.angle);
        m.minute_text = point_at(layout, radius[kMinute], m.angle);
        m.retrograde_text = point_at(layout, radius[kRetrograde], m.angle);
        m.leader_from = point_at(layout, r.edge - 4.0, m.true_angle);
        m.leader_to = point_at(layout, r.glyph + kGlyphSize * 0.6, m.angle);
        m.boxes[0] = box_around(m.glyph, kGlyphSize, kGlyphSize);
        m.boxes[1] =
            box_around(m.degree_text, text_width(m.degree, kDegreeFontSize), kDegreeFontSize);
        m.boxes[2] =
            box_around(m.minute_text, text_width(m.minute, kMinuteFontSize), kMinuteFontSize);
        m.box_count = 3;
        if (m.retrograde)
            m.boxes[m.box_count++] =
                box_around(m.retrograde_text, text_width("R", kMinuteFontSize), kMinuteFontSize);
        layout.bodies.push_back(m);
    }
}

// A cusp label's parts side by side about the sign symbol at its centre.
void set_cusp_label(CuspMark& c, double glyph_size) {
    const double degree_width = text_width(c.degree, kCuspFontSize);
    const double minute_width = text_width(c.minute, kCuspFontSize);
    const double half_glyph = glyph_size / 2.0 + kCuspPartGap;
    c.degree_at = {c.text.x - half_glyph - degree_width / 2.0, c.text.y};
    c.minute_at = {c.text.x + half_glyph + minute_width / 2.0, c.text.y};
    c.box = {c.text.x - half_glyph - degree_width, c.text.y - glyph_size / 2.0,
             c.text.x + half_glyph + minute_width, c.text.y + glyph_size / 2.0};
}

void place_cusps(WheelLayout& layout, const double* cusps) {
    const double glyph_size = layout.cusp_glyph_size;
    const double label_reach =
        reach(text_width("00", kCuspFontSize) * 2.0 + glyph_size + 2.0 * kCuspPartGap, glyph_size);
    const double gap =
        angle_between(layout.cusp_text_radius, label_reach, layout.cusp_text_radius, label_reach);
    double wanted[core::kCuspCount];
    double placed[core::kCuspCount];
    for (int h = 0; h < core::kCuspCount; ++h) {
        CuspMark& c = layout.cusps[h];
        c.longitude = degrees_of(cusps[h]);
        wanted[h] = screen_angle(c.longitude, layout.ascendant);
    }
    spread_on_circle(wanted, core::kCuspCount, gap, placed);
    for (int h = 0; h < core::kCuspCount; ++h) {
        CuspMark& c = layout.cusps[h];
        c.inner = point_at(layout, layout.aspect_radius, wanted[h]);
        c.outer = point_at(layout, layout.zodiac_inner, wanted[h]);
        c.text = point_at(layout, layout.cusp_text_radius, placed[h]);
        const double off =
            std::fabs(ephem::normalize_degrees(placed[h] - wanted[h] + 180.0) - 180.0);
        c.moved = off > kMovedAngle;
        c.leader_from = point_at(layout, layout.zodiac_outer + 2.0, wanted[h]);
        c.leader_to = point_at(layout, layout.zodiac_outer + 12.0, placed[h]);
        const double d = ephem::normalize_degrees(c.longitude + ephem::kHalfArcSecondDegrees);
        c.sign = static_cast<int16_t>(std::clamp(static_cast<int>(d / 30.0), 0, 11));
        const int whole = static_cast<int>(d);
        std::snprintf(c.degree, sizeof c.degree, "%d", whole % 30);
        std::snprintf(c.minute, sizeof c.minute, "%02d",
                      std::clamp(static_cast<int>((d - whole) * 60.0), 0, 59));
        set_cusp_label(c, layout.cusp_glyph_size);
    }
}

// The first place at this radius, turning from the angle by half a degree
// at a time in the given direction (at most `span` degrees), where a box of
// this size crosses none of the lines and meets none of the boxes.
struct Obstacles {
    std::vector<std::pair<Point, Point>> lines;
    std::vector<Box> boxes;
};

bool clear_of(const Box& box, const Obstacles& obstacles) {
    for (const auto& line : obstacles.lines)
        if (segment_crosses_box(line.first, line.second, box)) return false;
    for (const Box& other : obstacles.boxes)
        if (boxes_overlap(box, other)) return false;
    return true;
}

Point free_place(const WheelLayout& layout, double radius, double angle, Size size,
                 const Obstacles& obstacles, double span, bool both_ways) {
    for (int step = 0; step <= 4 * span; ++step) {
        const double turn = (both_ways ? (step + 1) / 2 * (step % 2 == 0 ? 1 : -1) : -step) * 0.5;
        if (std::fabs(turn) > span) break;
        const Point at = point_at(layout, radius, angle + turn);
        if (clear_of(box_around(at, size.width, size.height), obstacles)) return at;
    }
    return point_at(layout, radius, angle);
}

void place_axes(WheelLayout& layout, const core::BodyRecord* bodies) {
    const int16_t ends[2] = {core::kAscendant, core::kMidheaven};
    const char* const names[2][2] = {{"ASC", "DSC"}, {"MC", "IC"}};
    for (int a = 0; a < 2; ++a) {
        AxisMark& axis = layout.axes[a];
        const double angle = screen_angle(degrees_of(bodies[ends[a]].longitude), layout.ascendant);
        for (int e = 0; e < 2; ++e) {
            axis.inner[e] = point_at(layout, layout.aspect_radius, angle + 180.0 * e);
            axis.outer[e] = point_at(layout, layout.zodiac_outer, angle + 180.0 * e);
        }
    }
    // Each name beside its stroke, on the side the zodiac runs towards.
    Obstacles strokes;
    for (const AxisMark& axis : layout.axes)
        for (int e = 0; e < 2; ++e) strokes.lines.push_back({axis.inner[e], axis.outer[e]});
    for (int a = 0; a < 2; ++a) {
        AxisMark& axis = layout.axes[a];
        for (int e = 0; e < 2; ++e) {
            axis.names[e] = names[a][e];
            const Size size = {text_width(axis.names[e], kAxisFontSize), kAxisFontSize};
            const double angle = ephem::rad_to_deg(
                std::atan2(layout.centre.y - axis.inner[e].y, axis.inner[e].x - layout.centre.x));
            axis.name_at[e] =
                free_place(layout, layout.number_radius, angle, size, strokes, 30.0, false);
            axis.boxes[e] = box_around(axis.name_at[e], size.width, size.height);
            strokes.boxes.push_back(axis.boxes[e]);
        }
    }
}

// Each house's number near its middle, clear of the cusp and axis strokes,
// the axes' names and the bodies' labels.
void place_house_numbers(WheelLayout& layout) {
    Obstacles obstacles;
    for (const CuspMark& cusp : layout.cusps) obstacles.lines.push_back({cusp.inner, cusp.outer});
    for (const AxisMark& axis : layout.axes) {
        for (int e = 0; e < 2; ++e) {
            obstacles.lines.push_back({axis.inner[e], axis.outer[e]});
            obstacles.boxes.push_back(axis.boxes[e]);
        }
    }
    for (const BodyMark& mark : layout.bodies)
        for (int b = 0; b < mark.box_count; ++b) obstacles.boxes.push_back(mark.boxes[b]);
    for (int h = 0; h < core::kCuspCount; ++h) {
        HouseNumber& number = layout.houses[h];
        std::snprintf(number.text, sizeof number.text, "%d", h + 1);
        const double from = screen_angle(layout.cusps[h].longitude, layout.ascendant);
        const double to =
            screen_angle(layout.cusps[(h + 1) % core::kCuspCount].longitude, layout.ascendant);
        const double width = ephem::normalize_degrees(to - from);
        const Size size = {text_width(number.text, kHouseFontSize), kHouseFontSize};
        number.at = free_place(layout, layout.number_radius, from + width / 2.0, size, obstacles,
                               width / 2.0, true);
        number.box = box_around(number.at, size.width, size.height);
        obstacles.boxes.push_back(number.box);
    }
}

void add_aspect(WheelLayout& layout, const WheelInput& input, int16_t i, int16_t j) {
    const core::BodyRecord& a = input.inner[i];
    const core::BodyRecord& b = input.has_outer ? input.outer[j] : input.inner[j];
    ephem::AspectCell cell{};
    ephem::find_aspect(input.settings, a, b, cell);
    if (cell.kind < 0) return;
    const int16_t harmonic = input.settings.aspect_kinds[cell.kind].harmonic;
    // A conjunction's line would have no length.
    if (harmonic == 1) return;
    const double from = screen_angle(degrees_of(a.longitude), layout.ascendant);
    const double to = screen_angle(degrees_of(b.longitude), layout.ascendant);
    layout.aspects.push_back({cell.kind, harmonic, i, j,
                              point_at(layout, layout.aspect_radius, from),
                              point_at(layout, layout.aspect_radius, to)});
}

void place_aspects(WheelLayout& layout, const WheelInput& input, int16_t count) {
    for (int16_t i = 0; i < count; ++i) {
        if (!draws_aspects(i)) continue;
        for (int16_t j = input.has_outer ? 0 : i + 1; j < count; ++j)
            if (draws_aspects(j)) add_aspect(layout, input, i, j);
    }
}

}  // namespace

bool draws_aspects(int16_t body) {
    return body <= core::kMidheaven || body == core::kNorthNode || body >= core::kFortune;
}

double screen_angle(double longitude, double ascendant) {
    return ephem::normalize_degrees(180.0 + longitude - ascendant);
}

Point point_at(const WheelLayout& layout, double radius, double angle) {
    const double a = ephem::deg_to_rad(angle);
    return {layout.centre.x + radius * std::cos(a), layout.centre.y - radius * std::sin(a)};
}

bool boxes_overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool segment_crosses_box(Point a, Point b, const Box& box) {
    // Clipped against each side in turn (Liang-Barsky).
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    return true;
}

WheelLayout layout_wheel(const WheelInput& given) {
    const WheelInput input = on_circle(given);
    const Geometry& g = input.has_outer ? kDoubleWheel : kSingleWheel;
    WheelLayout layout{};
    layout.width = g.canvas;
    layout.height = kWheelTitleHeight + g.canvas;
    layout.centre = {g.canvas / 2.0, kWheelTitleHeight + g.canvas / 2.0};
    layout.zodiac_outer = g.zodiac_outer;
    layout.zodiac_inner = g.zodiac_inner;
    layout.cusp_text_radius = g.cusp_text;
    layout.glyph_size = kGlyphSize;
    layout.sign_glyph_size = kSignGlyphSize;
    layout.cusp_glyph_size = kSmallGlyphShare * 2.0 * g.zodiac_outer;
    layout.sign_radius = (g.zodiac_outer + g.zodiac_inner) / 2.0;
    layout.ascendant = degrees_of(input.inner[core::kAscendant].longitude);
    layout.points = input.settings.points;
    layout.rings[0] = g.rings[0];
    layout.rings[1] = g.rings[1];
    layout.separator = g.separator;
    layout.aspect_radius = g.aspect;
    layout.number_radius = g.aspect + kNumberBand;
    const int16_t count = ephem::bounded_body_count(input.settings);
    place_ring(layout, input, count, 0);
    if (input.has_outer) place_ring(layout, input, count, 1);
    place_cusps(layout, input.cusps);
    place_axes(layout, input.inner);
    place_house_numbers(layout);
    place_aspects(layout, input, count);
    return layout;
}

}  // namespace wheel
