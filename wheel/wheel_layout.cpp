#include "wheel/wheel_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ephem/angles.h"
#include "ephem/aspects_midpoints.h"
#include "wheel/label_spread.h"

namespace wheel {

namespace {

constexpr double kCanvasWidth = 1040.0;
constexpr double kZodiacOuter = 450.0;
constexpr double kZodiacInner = 400.0;
constexpr double kCuspTextRadius = 484.0;
constexpr double kGlyphSize = 30.0;
constexpr double kSignGlyphSize = 34.0;
// Estimated advance of a digit or sign in a sans-serif face, in font sizes.
constexpr double kCharacterWidth = 0.62;
// Space kept between neighbouring labels.
constexpr double kLabelMargin = 3.0;
// A label moved less than this stands on its body: no leader line.
constexpr double kMovedAngle = 0.5;

// One ring of bodies on a single wheel, two on a double one.
// The symbol's radius, and the ring's outer edge where a body's true place
// is marked; the texts under the symbol stand as far in as their angle needs.
constexpr RingRadii kSingleRing = {366.0, kZodiacInner};
constexpr RingRadii kOuterRing = {370.0, kZodiacInner};
constexpr RingRadii kInnerRing = {242.0, 262.0};
constexpr double kSingleAspectRadius = 252.0;
constexpr double kDoubleAspectRadius = 132.0;

// Bodies with a label on the wheel: all but the two axes, which are drawn
// as lines across it.
bool has_label(int16_t body) {
    return body != core::kAscendant && body != core::kMidheaven;
}

// Bodies whose aspects are drawn: the planets, the axes, the north node
// and Fortune (the south node's aspects mirror the north node's).
bool draws_aspects(int16_t body) {
    return body <= core::kMidheaven || body == core::kNorthNode || body == core::kFortune;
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

// The angle two labels of one ring must keep so that no part of one meets
// any part of the other, wherever on the ring they stand.
double ring_gap(const RingRadii& r) {
    double low[kLabelParts];
    double high[kLabelParts];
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

// Degree and minute within the sign, as the tables print them.
void degree_and_minute(double degrees, char (&degree)[8], char (&minute)[8]) {
    const double d = ephem::normalize_degrees(degrees + ephem::kHalfArcSecondDegrees);
    const int whole = static_cast<int>(d);
    const int minutes = static_cast<int>((d - whole) * 60.0);
    std::snprintf(degree, sizeof degree, "%d\xC2\xB0", whole % 30);
    std::snprintf(minute, sizeof minute, "%02d'", minutes);
}

void place_ring(WheelLayout& layout, const core::BodyRecord* bodies, int16_t count, int16_t ring,
                const RingRadii& r) {
    std::vector<BodyMark> marks;
    std::vector<double> wanted;
    for (int16_t i = 0; i < count; ++i) {
        if (!has_label(i)) continue;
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
    spread_on_circle(wanted.data(), static_cast<int>(marks.size()), ring_gap(r), placed.data());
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

void place_cusps(WheelLayout& layout, const double* cusps) {
    const double label_reach = reach(text_width("00\xC2\xB0 00'", kCuspFontSize), kCuspFontSize);
    const double gap = angle_between(kCuspTextRadius, label_reach, kCuspTextRadius, label_reach);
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
        c.text = point_at(layout, kCuspTextRadius, placed[h]);
        const double off =
            std::fabs(ephem::normalize_degrees(placed[h] - wanted[h] + 180.0) - 180.0);
        c.moved = off > kMovedAngle;
        c.leader_from = point_at(layout, layout.zodiac_outer + 2.0, wanted[h]);
        c.leader_to = point_at(layout, layout.zodiac_outer + 12.0, placed[h]);
        char degree[8];
        char minute[8];
        degree_and_minute(c.longitude, degree, minute);
        std::snprintf(c.label, sizeof c.label, "%s %s", degree, minute);
        c.box = box_around(c.text, text_width(c.label, kCuspFontSize), kCuspFontSize);
    }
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
            axis.names[e] = names[a][e];
            axis.name_at[e] =
                point_at(layout, layout.aspect_radius - 2.0 * kAxisFontSize, angle + 180.0 * e);
            axis.boxes[e] = box_around(axis.name_at[e], text_width(axis.names[e], kAxisFontSize),
                                       kAxisFontSize);
        }
    }
}

void add_aspect(WheelLayout& layout, const WheelInput& input, int16_t i, int16_t j) {
    const core::BodyRecord& a = input.inner[i];
    const core::BodyRecord& b = input.has_outer ? input.outer[j] : input.inner[j];
    ephem::AspectCell cell{};
    ephem::find_aspect(a, b, cell);
    if (cell.kind < 0) return;
    const int16_t harmonic = core::record.aspect_kinds[cell.kind].harmonic;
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

WheelLayout layout_wheel(const WheelInput& given) {
    const WheelInput input = on_circle(given);
    WheelLayout layout{};
    layout.width = kCanvasWidth;
    layout.height = kWheelTitleHeight + kCanvasWidth;
    layout.centre = {kCanvasWidth / 2.0, kWheelTitleHeight + kCanvasWidth / 2.0};
    layout.zodiac_outer = kZodiacOuter;
    layout.zodiac_inner = kZodiacInner;
    layout.cusp_text_radius = kCuspTextRadius;
    layout.glyph_size = kGlyphSize;
    layout.sign_glyph_size = kSignGlyphSize;
    layout.sign_radius = (kZodiacOuter + kZodiacInner) / 2.0;
    layout.ascendant = degrees_of(input.inner[core::kAscendant].longitude);
    const int16_t count = std::clamp<int16_t>(input.body_count, 0, core::kBodyLimit);
    if (input.has_outer) {
        layout.rings[0] = kInnerRing;
        layout.rings[1] = kOuterRing;
        layout.separator = kInnerRing.edge;
        layout.aspect_radius = kDoubleAspectRadius;
    } else {
        layout.rings[0] = kSingleRing;
        layout.aspect_radius = kSingleAspectRadius;
    }
    place_ring(layout, input.inner, count, 0, layout.rings[0]);
    if (input.has_outer) place_ring(layout, input.outer, count, 1, layout.rings[1]);
    place_cusps(layout, input.cusps);
    place_axes(layout, input.inner);
    place_aspects(layout, input, count);
    return layout;
}

}  // namespace wheel
