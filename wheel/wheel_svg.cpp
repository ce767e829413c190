/*
 * Turns a drawing, a flat list of shapes, into the text of an SVG document. svg_of writes the
 * header, the title and a white background, then passes the shapes to add_shape in list order, so
 * later shapes cover earlier ones. Markup with numbers goes through add, which has a fixed buffer,
 * while free text goes through add_escaped, which has no length limit. wheel_svg gets its drawing
 * from wheel_drawing and takes the same path.
 */
#include "wheel/wheel_svg.h"

#include <cstdarg>
#include <cstdio>

#include "wheel/glyphs.h"

namespace wheel {

namespace {

// Centred labels carry a white edge that keeps them legible where a line
// runs under them.
constexpr const char* kCentredText =
    " text-anchor=\"middle\" dominant-baseline=\"central\" stroke=\"#ffffff\" stroke-width=\"3\" "
    "stroke-linejoin=\"round\" paint-order=\"stroke\"";

void add(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void add(std::string& out, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the full text needs, not what it wrote: for 600 characters, 511
    // are appended. One call must therefore stay within 511 to come out whole. A negative length,
    // an error, adds nothing.
    if (length > 0)
        out.append(text, static_cast<std::size_t>(length) < sizeof text ? length : sizeof text - 1);
}

// Goes through the text once, so the ampersands it writes are not escaped again. Bytes of
// multi-byte UTF-8 characters never equal these four and pass unchanged.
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

void add_shape(std::string& out, const Shape& s) {
    switch (s.kind) {
        case ShapeKind::kLine:
            add(out,
                "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                "stroke-width=\"%.1f\"",
                s.at.x, s.at.y, s.to.x, s.to.y, s.colour, s.width);
            // An empty string means a solid line; the pointer itself is read, so it may not be
            // null. The element is still open here to take the attribute.
            if (*s.dashes != 0) add(out, " stroke-dasharray=\"%s\"", s.dashes);
            out += "/>\n";
            break;
        case ShapeKind::kCircle:
            add(out,
                "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"none\" stroke=\"%s\" "
                "stroke-width=\"%.1f\"/>\n",
                s.at.x, s.at.y, s.size, s.colour, s.width);
            break;
        case ShapeKind::kGlyph:
            // The scale applies before the translation, so the symbol's own origin lands on the
            // given point. It scales the stroke too: at half of kGlyphBox a width of 4 draws as 2.
            add(out,
                "<g transform=\"translate(%.1f %.1f) scale(%.3f)\" fill=\"none\" stroke=\"%s\" "
                "stroke-width=\"%.0f\" stroke-linecap=\"round\" stroke-linejoin=\"round\">",
                s.at.x, s.at.y, s.size / kGlyphBox, s.colour, s.width);
            if (s.glyph->path[0] != 0) add(out, "<path d=\"%s\"/>", s.glyph->path);
            // A circle of radius 0 is an unused entry.
            for (const GlyphCircle& c : s.glyph->circles)
                if (c.r > 0.0)
                    add(out, "<circle cx=\"%.0f\" cy=\"%.0f\" r=\"%.0f\"/>", c.x, c.y, c.r);
            out += "</g>\n";
            break;
        case ShapeKind::kText:
            // Only middle-anchored text is centred on y as well; for other text y is the baseline.
            add(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"%.0f\" fill=\"%s\"%s%s>", s.at.x,
                s.at.y, s.size, s.colour, s.anchor == TextAnchor::kMiddle ? kCentredText : "",
                s.bold ? " font-weight=\"bold\"" : "");
            add_escaped(out, s.text);
            out += "</text>\n";
            break;
    }
}

}  // namespace

std::string svg_of(const Drawing& drawing) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    add(out,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 "
        "%.0f %.0f\">\n",
        drawing.width, drawing.height, drawing.width, drawing.height);
    out += "<title>";
    add_escaped(out, drawing.title);
    out += "</title>\n";
    // Comes before the shapes, as it would otherwise cover them.
    add(out, "<rect width=\"%.0f\" height=\"%.0f\" fill=\"#ffffff\"/>\n", drawing.width,
        drawing.height);
    out += "<g font-family=\"sans-serif\">\n";
    for (const Shape& shape : drawing.shapes) add_shape(out, shape);
    out += "</g>\n</svg>\n";
    return out;
}

std::string wheel_svg(const WheelInput& input, const WheelTitle& title) {
    return svg_of(wheel_drawing(input, title));
}

}  // namespace wheel
