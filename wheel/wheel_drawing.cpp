// The chart wheel as shapes: the title block, the zodiac, the houses with
// their numbers, the axes, the aspect lines, the bodies, and the key under
// the wheel; the client sheet follows (client_sheet.cpp).
#include <algorithm>
#include <cstring>
#include <string>

#include "core/core_record.h"
#include "wheel/client_sheet.h"
#include "wheel/drawing.h"
#include "wheel/drawing_style.h"
#include "wheel/wheel_svg.h"

namespace wheel {

namespace {

// Sizes are in the drawing's own units; the margin also sets the left edge of the title block.
constexpr double kLegendFontSize = 15.0;
constexpr double kLegendRow = 26.0;
constexpr double kLegendSample = 40.0;
constexpr double kSheetMargin = 28.0;
// Estimated advance of a character of the key's face, in font sizes.
constexpr double kLegendCharacterWidth = 0.55;

// The left column takes the inner ring's colour and the right one the outer ring's, so the titles
// match the bodies they belong to. An empty line is skipped but keeps its place: the rows stand at
// 40, 68 and 96 whatever is filled in, with the settings at 126.
void draw_title(Drawing& d, const WheelLayout& layout, const WheelTitle& title) {
    const double columns[2] = {kSheetMargin, layout.width / 2.0 + 20.0};
    const std::string* sides[2] = {title.left, title.right};
    for (int side = 0; side < 2; ++side) {
        for (int line = 0; line < 3; ++line) {
            if (sides[side][line].empty()) continue;
            const bool heading = line == 0;
            draw_text(d, {columns[side], 40.0 + 28.0 * line}, heading ? 22.0 : 16.0,
                      kRingColours[side], sides[side][line], heading, TextAnchor::kStart);
        }
    }
    draw_text(d, {columns[0], 126.0}, 15.0, kLineColour, title.settings, false, TextAnchor::kStart);
}

void draw_zodiac(Drawing& d, const WheelLayout& layout) {
    draw_circle(d, layout.centre, layout.zodiac_outer, kTickColour, 1.5);
    draw_circle(d, layout.centre, layout.zodiac_inner, kTickColour, 1.5);
    for (int degree = 0; degree < 360; ++degree) {
        const double angle = screen_angle(degree, layout.ascendant);
        // The longest step is tested first, because a multiple of 30 is also one of 10 and of 5.
        // Sign borders span the whole band; the other ticks grow outwards from its inner circle.
        const double length = degree % 30 == 0   ? layout.zodiac_outer - layout.zodiac_inner
                              : degree % 10 == 0 ? 14.0
                              : degree % 5 == 0  ? 9.0
                                                 : 5.0;
        draw_line(d, point_at(layout, layout.zodiac_inner, angle),
                  point_at(layout, layout.zodiac_inner + length, angle), kTickColour,
                  degree % 30 == 0 ? 1.5 : 0.8);
    }
    for (int sign = 0; sign < 12; ++sign) {
        // The symbol stands in the middle of its 30 degrees: Taurus, sign 1, at longitude 45. The
        // elements repeat every four signs, so sign % 4 picks the colour.
        const double angle = screen_angle(30.0 * sign + 15.0, layout.ascendant);
        draw_glyph(d, kSignGlyphs[sign], point_at(layout, layout.sign_radius, angle),
                   layout.sign_glyph_size, kElementColours[sign % 4]);
    }
}

void draw_houses(Drawing& d, const WheelLayout& layout) {
    draw_circle(d, layout.centre, layout.aspect_radius, kLineColour, 1.0);
    // A single wheel has a separator of 0 and so no circle between rings.
    if (layout.separator > 0.0) draw_circle(d, layout.centre, layout.separator, kLineColour, 1.0);
    for (const CuspMark& cusp : layout.cusps) {
        draw_line(d, cusp.inner, cusp.outer, kLineColour, 1.0);
        if (cusp.moved) draw_line(d, cusp.leader_from, cusp.leader_to, kLineColour, 0.8);
        draw_text(d, cusp.degree_at, kCuspFontSize, kTickColour, cusp.degree);
        draw_glyph(d, kSignGlyphs[cusp.sign], cusp.text, layout.cusp_glyph_size,
                   kElementColours[cusp.sign % 4]);
        draw_text(d, cusp.minute_at, kCuspFontSize, kTickColour, cusp.minute);
    }
    for (const HouseNumber& number : layout.houses)
        draw_text(d, number.at, kHouseFontSize, kLineColour, number.text);
    // Each axis is two strokes, one per end, running outwards from the aspect circle, so the
    // middle stays free for the aspect lines.
    for (const AxisMark& axis : layout.axes) {
        for (int e = 0; e < 2; ++e) {
            draw_line(d, axis.inner[e], axis.outer[e], kRingColours[0], 4.0);
            draw_text(d, axis.name_at[e], kAxisFontSize, kRingColours[0], axis.names[e], true);
        }
    }
}

void draw_aspects(Drawing& d, const WheelLayout& layout) {
    for (const AspectMark& aspect : layout.aspects) {
        // A harmonic without a style of its own gets the grey dotted one. Conjunctions do not
        // reach this loop, as the layout leaves them out.
        const AspectStyle& style = style_of(aspect.harmonic);
        draw_line(d, aspect.from, aspect.to, style.colour, 1.6, style.dashes);
    }
}

// The inner chart's ascendant and midheaven are drawn as axis lines and get no body mark; the
// outer chart's are marks in its ring and need a stroke of their own.
bool is_outer_angle(const BodyMark& mark) {
    return mark.ring == 1 && (mark.body == core::kAscendant || mark.body == core::kMidheaven);
}

void draw_bodies(Drawing& d, const WheelLayout& layout) {
    for (const BodyMark& mark : layout.bodies) {
        const char* colour = kRingColours[mark.ring];
        const RingRadii& ring = layout.rings[mark.ring];
        // The outer chart's angles: a bold stroke at the ring's edge.
        if (is_outer_angle(mark))
            draw_line(d, point_at(layout, ring.edge, mark.true_angle),
                      point_at(layout, ring.edge - 12.0, mark.true_angle), colour, 4.0);
        // A label that was pushed aside gets a line from the body's true place to its symbol. One
        // that stayed gets just a short tick at the true place, from 4 to 12 units inside the
        // ring's edge.
        draw_line(d, mark.leader_from,
                  mark.moved ? mark.leader_to : point_at(layout, ring.edge - 12.0, mark.true_angle),
                  colour, 1.0);
        // The extra points decide which symbol a late index means, so the layout's points must go
        // to both lookups.
        if (const Glyph* glyph = body_glyph(mark.body, layout.points)) {
            draw_glyph(d, *glyph, mark.glyph, layout.glyph_size, colour);
        } else {
            draw_text(d, mark.glyph, kAbbreviationFontSize, colour,
                      body_abbreviation(mark.body, layout.points), true);
        }
        draw_text(d, mark.degree_text, kDegreeFontSize, colour, mark.degree);
        draw_text(d, mark.minute_text, kMinuteFontSize, colour, mark.minute);
        if (mark.retrograde) draw_text(d, mark.retrograde_text, kMinuteFontSize, colour, "R");
    }
}

// The key under the wheel, flowing from left to right: what each line
// style means (by the aspect names of the chart's table), then the rings'
// and the signs' colours. Answers the height it took.
class KeyFlow {
  public:
    KeyFlow(Drawing& d, double top, double width)
        : d_(d), x_(kSheetMargin), y_(top), width_(width) {}
    // Adds one entry, leaving sample_width free before its text. The text's width is an estimate
    // from its bytes: 20 of them count as 20 * 0.55 * 15 = 165 units.
    void entry(double sample_width, const std::string& text) {
        const double text_width = text.size() * kLegendCharacterWidth * kLegendFontSize;
        // An entry already at the margin stays there even if it is too wide, since a new row would
        // give it no more room.
        if (x_ + sample_width + text_width > width_ - kSheetMargin && x_ > kSheetMargin) {
            x_ = kSheetMargin;
            y_ += kLegendRow;
        }
        sample_x_ = x_;
        x_ += sample_width;
        draw_text(d_, {x_, y_ + kLegendFontSize * 0.35}, kLegendFontSize, kTickColour, text, false,
                  TextAnchor::kStart);
        x_ += text_width + 24.0;
    }
    // Holds for the latest entry, and is taken after any wrap; read it, and row_y, once entry has
    // returned.
    double sample_x() const { return sample_x_; }
    double row_y() const { return y_; }
    double bottom() const { return y_ + kLegendRow / 2.0; }

  private:
    Drawing& d_;
    double x_, y_, width_;
    double sample_x_ = 0.0;
};

// Several aspects of the chart's table may share a harmonic; their names are joined with commas.
// An empty result means the chart does not use that harmonic, and the key then drops it.
std::string aspect_names_of(const ephem::ChartSettings& settings, int16_t harmonic) {
    std::string names;
    const int count = ephem::bounded_aspect_count(settings);
    for (int k = 0; k < count; ++k) {
        const core::AspectKind& kind = settings.aspect_kinds[k];
        if (kind.harmonic != harmonic) continue;
        if (!names.empty()) names += ", ";
        // The length is bounded by the field, so a name that fills it without a closing zero is
        // not read past its end.
        names.append(kind.name, strnlen(kind.name, sizeof kind.name));
    }
    return names;
}

double draw_key(Drawing& d, const WheelLayout& layout, const WheelInput& input,
                const WheelTitle& title, double top) {
    KeyFlow flow(d, top + kLegendRow / 2.0, layout.width);
    for (const AspectStyle& style : kAspectStyles) {
        if (style.harmonic == 1) continue;
        const std::string names = aspect_names_of(input.settings, style.harmonic);
        if (names.empty()) continue;
        // The entry comes before its line sample, because it may wrap to a new row and only then
        // is the sample's place known.
        flow.entry(kLegendSample + 8.0, names);
        draw_line(d, {flow.sample_x(), flow.row_y()},
                  {flow.sample_x() + kLegendSample, flow.row_y()}, style.colour, 2.0, style.dashes);
    }
    const std::string conjunctions = aspect_names_of(input.settings, 1);
    if (!conjunctions.empty()) flow.entry(0.0, conjunctions + ": no line");
    for (int ring = 0; ring < 2; ++ring) {
        if (title.ring_names[ring].empty()) continue;
        flow.entry(0.0,
                   std::string(ring == 0 ? "Inner" : "Outer") + " ring: " + title.ring_names[ring]);
        // Recolours the text just added. This works because entry adds exactly one shape, its
        // text; a shape added after that text would take the colour instead.
        d.shapes.back().colour = kRingColours[ring];
    }
    for (int element = 0; element < 4; ++element) {
        flow.entry(0.0, std::string(element == 0 ? "Signs: " : "") + kElementNames[element]);
        d.shapes.back().colour = kElementColours[element];
    }
    flow.entry(0.0, "R retrograde");
    // One row gives 13 + 13 + 8 = 34 units, and each further row adds 26.
    return flow.bottom() - top + 8.0;
}

}  // namespace

namespace {

// The reference points into the drawing's list and may dangle once another shape is added, so
// callers finish their shape before adding the next. Dashes start as solid; only draw_line changes
// them.
Shape& add_shape(Drawing& d, ShapeKind kind, Point at, double size, const char* colour,
                 double width) {
    Shape s{};
    s.kind = kind;
    s.at = at;
    s.size = size;
    s.colour = colour;
    s.width = width;
    s.dashes = "";
    d.shapes.push_back(std::move(s));
    return d.shapes.back();
}

}  // namespace

void draw_line(Drawing& d, Point a, Point b, const char* colour, double width, const char* dashes) {
    Shape& s = add_shape(d, ShapeKind::kLine, a, 0.0, colour, width);
    s.to = b;
    s.dashes = dashes;
}

void draw_circle(Drawing& d, Point centre, double radius, const char* colour, double width) {
    add_shape(d, ShapeKind::kCircle, centre, radius, colour, width);
}

void draw_glyph(Drawing& d, const Glyph& glyph, Point at, double size, const char* colour) {
    // The shape keeps the glyph's address, so the glyph must outlive the drawing. The symbol
    // tables do, being static; a temporary would not.
    add_shape(d, ShapeKind::kGlyph, at, size, colour, kGlyphStroke).glyph = &glyph;
}

void draw_text(Drawing& d, Point at, double size, const char* colour, const std::string& text,
               bool bold, TextAnchor anchor) {
    Shape& s = add_shape(d, ShapeKind::kText, at, size, colour, 0.0);
    s.text = text;
    s.bold = bold;
    s.anchor = anchor;
}

Drawing wheel_drawing(const WheelInput& input, const WheelTitle& title) {
    const WheelLayout layout = layout_wheel(input);
    Drawing d;
    d.width = layout.width;
    d.title = title.left[0];
    draw_title(d, layout, title);
    draw_zodiac(d, layout);
    draw_houses(d, layout);
    draw_aspects(d, layout);
    draw_bodies(d, layout);
    const double key_top = layout.height;
    // The key's height depends on how its entries wrap, so it must be drawn before the sheet's
    // top, and from that the drawing's full height, can be known.
    const double sheet_top = key_top + draw_key(d, layout, input, title, key_top);
    d.height = sheet_top + draw_client_sheet(d, layout, input, title, sheet_top);
    return d;
}

}  // namespace wheel
