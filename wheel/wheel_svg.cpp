/*
 * Turns a wheel input into a complete SVG document held in one string. The layout step settles the
 * geometry first, and the helpers here append markup for it to a shared output string, so the
 * order of calls is also the painting order. Small helpers write one text, line, circle or glyph,
 * and larger ones combine them into the title, zodiac band, houses, aspects and bodies. Each
 * larger helper closes the groups it opens, which keeps the document well formed.
 */
#include "wheel/wheel_svg.h"

#include <cstdarg>
#include <cstdio>

#include "wheel/glyphs.h"

namespace wheel {

namespace {

constexpr const char* kElementColours[4] = {"#c62828", "#2e7d32", "#b8860b", "#1565c0"};
// Indexed both by a body's ring and by the title's side, so each title column has the colour of
// the bodies in its ring.
constexpr const char* kRingColours[2] = {"#111111", "#6a1b9a"};
constexpr const char* kLineColour = "#555555";
constexpr const char* kTickColour = "#333333";
constexpr double kGlyphStroke = 8.0;  // in glyph units
// Labels are centred on their places, with a white edge that keeps them
// legible where a line runs under them.
constexpr const char* kLabelGroup =
    "<g font-family=\"sans-serif\" text-anchor=\"middle\" dominant-baseline=\"central\" "
    "stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\" paint-order=\"stroke\">\n";

struct AspectStyle {
    int16_t harmonic;
    const char* colour;
    // Must not be null, because add_line reads its first character.
    const char* dashes;  // "" solid
};
// Hard aspects red, easy ones blue, the minor ones green and violet.
const AspectStyle kAspectStyles[] = {
    {2, "#d32f2f", ""},    {4, "#d32f2f", ""},     {8, "#d32f2f", "7 4"}, {3, "#1976d2", ""},
    {6, "#1976d2", "9 4"}, {12, "#388e3c", "3 3"}, {5, "#7b1fa2", "2 4"},
};
// Used for a harmonic that has no entry in the table above.
const AspectStyle kOtherAspect = {0, "#757575", "1 3"};

const AspectStyle& style_of(int16_t harmonic) {
    for (const AspectStyle& style : kAspectStyles)
        if (style.harmonic == harmonic) return style;
    return kOtherAspect;
}

// Formats one piece of markup into a fixed buffer and appends it. Anything past 511 characters is
// cut off, so text of unknown length goes through add_escaped instead.
void add(std::string& out, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the whole text would need, not what it stored, so the count is
    // capped. A negative result means an error and appends nothing.
    if (length > 0)
        out.append(text, static_cast<std::size_t>(length) < sizeof text ? length : sizeof text - 1);
}

// Other bytes pass through unchanged, so the text must already be UTF-8, as the XML header
// declares.
void add_escaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

// Alignment comes from the enclosing group: centred inside kLabelGroup, starting at the point in
// the title. The extra attributes need a leading space, since they directly follow a closing
// quote, and they are not escaped.
void add_text(std::string& out, Point at, double size, const char* colour, const std::string& text,
              const char* extra = "") {
    add(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"%.0f\" fill=\"%s\"%s>", at.x, at.y, size,
        colour, extra);
    add_escaped(out, text);
    out += "</text>\n";
}

void add_line(std::string& out, Point a, Point b, const char* colour, double width,
              const char* dashes = "") {
    add(out,
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"%.1f\"",
        a.x, a.y, b.x, b.y, colour, width);
    if (*dashes != 0) add(out, " stroke-dasharray=\"%s\"", dashes);
    out += "/>\n";
}

void add_circle(std::string& out, Point c, double r, const char* colour, double width) {
    add(out,
        "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"none\" stroke=\"%s\" "
        "stroke-width=\"%.1f\"/>\n",
        c.x, c.y, r, colour, width);
}

// Scaling is applied before the move, so the glyph's own origin lands on the given point. The
// stroke scales too, to kGlyphStroke * size / kGlyphBox. Fill and stroke are set here so that a
// surrounding label group's white edge is not inherited.
void add_glyph(std::string& out, const Glyph& glyph, Point at, double size, const char* colour) {
    add(out,
        "<g transform=\"translate(%.1f %.1f) scale(%.3f)\" fill=\"none\" stroke=\"%s\" "
        "stroke-width=\"%.0f\" stroke-linecap=\"round\" stroke-linejoin=\"round\">",
        at.x, at.y, size / kGlyphBox, colour, kGlyphStroke);
    if (glyph.path[0] != 0) add(out, "<path d=\"%s\"/>", glyph.path);
    // A radius of zero marks an unused circle slot.
    for (const GlyphCircle& c : glyph.circles)
        if (c.r > 0.0) add(out, "<circle cx=\"%.0f\" cy=\"%.0f\" r=\"%.0f\"/>", c.x, c.y, c.r);
    out += "</g>\n";
}

void add_title(std::string& out, const WheelLayout& layout, const WheelTitle& title) {
    out += "<g font-family=\"sans-serif\">\n";
    const double columns[2] = {28.0, layout.width / 2.0 + 20.0};
    const std::string* sides[2] = {title.left, title.right};
    for (int side = 0; side < 2; ++side) {
        for (int line = 0; line < 3; ++line) {
            // An empty line is skipped but keeps its place: the baselines stay at 40, 68 and 96,
            // with the settings at 126.
            if (sides[side][line].empty()) continue;
            const bool heading = line == 0;
            add_text(out, {columns[side], 40.0 + 28.0 * line}, heading ? 22.0 : 16.0,
                     kRingColours[side], sides[side][line], heading ? " font-weight=\"bold\"" : "");
        }
    }
    add_text(out, {columns[0], 126.0}, 15.0, kLineColour, title.settings);
    out += "</g>\n";
}

void add_zodiac(std::string& out, const WheelLayout& layout) {
    add_circle(out, layout.centre, layout.zodiac_outer, kTickColour, 1.5);
    add_circle(out, layout.centre, layout.zodiac_inner, kTickColour, 1.5);
    for (int degree = 0; degree < 360; ++degree) {
        const double angle = screen_angle(degree, layout.ascendant);
        // The widest step is tested first because a multiple of 30 is also one of 10 and 5. Degree
        // 60 crosses the whole band, 20 gets 14, 25 gets 9 and 7 gets 5.
        const double length = degree % 30 == 0   ? layout.zodiac_outer - layout.zodiac_inner
                              : degree % 10 == 0 ? 14.0
                              : degree % 5 == 0  ? 9.0
                                                 : 5.0;
        add_line(out, point_at(layout, layout.zodiac_inner, angle),
                 point_at(layout, layout.zodiac_inner + length, angle), kTickColour,
                 degree % 30 == 0 ? 1.5 : 0.8);
    }
    for (int sign = 0; sign < 12; ++sign) {
        // The glyph sits mid-sign: sign 0 at 15 degrees, sign 11 at 345.
        const double angle = screen_angle(30.0 * sign + 15.0, layout.ascendant);
        add_glyph(out, kSignGlyphs[sign], point_at(layout, layout.sign_radius, angle),
                  layout.sign_glyph_size, kElementColours[sign % 4]);
    }
}

void add_houses(std::string& out, const WheelLayout& layout) {
    add_circle(out, layout.centre, layout.aspect_radius, kLineColour, 1.0);
    if (layout.separator > 0.0) add_circle(out, layout.centre, layout.separator, kLineColour, 1.0);
    // Lines inside this group set their own stroke and width, so the white edge affects only the
    // text.
    out += kLabelGroup;
    for (const CuspMark& cusp : layout.cusps) {
        add_line(out, cusp.inner, cusp.outer, kLineColour, 1.0);
        if (cusp.moved) add_line(out, cusp.leader_from, cusp.leader_to, kLineColour, 0.8);
        add_text(out, cusp.text, kCuspFontSize, kTickColour, cusp.label);
    }
    // Drawn after the cusps, so the heavy axis lines lie on top where they meet.
    for (const AxisMark& axis : layout.axes) {
        for (int e = 0; e < 2; ++e) {
            add_line(out, axis.inner[e], axis.outer[e], kRingColours[0], 4.0);
            add_text(out, axis.name_at[e], kAxisFontSize, kRingColours[0], axis.names[e],
                     " font-weight=\"bold\"");
        }
    }
    out += "</g>\n";
}

void add_aspects(std::string& out, const WheelLayout& layout) {
    for (const AspectMark& aspect : layout.aspects) {
        const AspectStyle& style = style_of(aspect.harmonic);
        add_line(out, aspect.from, aspect.to, style.colour, 1.6, style.dashes);
    }
}

void add_bodies(std::string& out, const WheelLayout& layout) {
    out += kLabelGroup;
    for (const BodyMark& mark : layout.bodies) {
        // The ring must be 0 or 1, as it indexes the colours directly.
        const char* colour = kRingColours[mark.ring];
        // A moved label is joined to its place by a leader. Otherwise the line ends 12 units
        // inside the ring's edge at the true angle, at radius 288 for an edge of 300.
        add_line(out, mark.leader_from,
                 mark.moved
                     ? mark.leader_to
                     : point_at(layout, layout.rings[mark.ring].edge - 12.0, mark.true_angle),
                 colour, 1.0);
        if (const Glyph* glyph = body_glyph(mark.body)) {
            add_glyph(out, *glyph, mark.glyph, layout.glyph_size, colour);
        } else {
            // A body without a glyph shows its abbreviation at 0.6 of the glyph size, rounded by
            // add_text: 24 gives 14.4, written as 14.
            add_text(out, mark.glyph, layout.glyph_size * 0.6, colour, body_abbreviation(mark.body),
                     " font-weight=\"bold\"");
        }
        add_text(out, mark.degree_text, kDegreeFontSize, colour, mark.degree);
        add_text(out, mark.minute_text, kMinuteFontSize, colour, mark.minute);
        if (mark.retrograde) add_text(out, mark.retrograde_text, kMinuteFontSize, colour, "R");
    }
    out += "</g>\n";
}

}  // namespace

std::string wheel_svg(const WheelInput& input, const WheelTitle& title) {
    const WheelLayout layout = layout_wheel(input);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    add(out,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 "
        "%.0f %.0f\">\n",
        layout.width, layout.height, layout.width, layout.height);
    out += "<title>";
    add_escaped(out, title.left[0]);
    out += "</title>\n";
    add(out, "<rect width=\"%.0f\" height=\"%.0f\" fill=\"#ffffff\"/>\n", layout.width,
        layout.height);
    // Later parts cover earlier ones, so the bodies come last and their white-edged labels stay
    // readable over aspect and house lines.
    add_title(out, layout, title);
    add_zodiac(out, layout);
    add_houses(out, layout);
    add_aspects(out, layout);
    add_bodies(out, layout);
    out += "</svg>\n";
    return out;
}

}  // namespace wheel
