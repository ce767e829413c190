// A picture as a list of plain shapes in drawing order, which the SVG writer
// and the command line's PDF and PNG painter both draw: so every picture of
// a chart comes from the same shapes and the same symbol paths.
#pragma once

#include <string>
#include <vector>

#include "wheel/glyphs.h"
#include "wheel/wheel_layout.h"

namespace wheel {

enum class ShapeKind { kLine, kCircle, kGlyph, kText };
enum class TextAnchor { kStart, kMiddle };

struct Shape {
    ShapeKind kind;
    Point at;            // a line's start, a circle's centre, a symbol's or a text's place
    Point to;            // a line's end
    double size;         // a circle's radius, a symbol's size, a text's font size
    const char* colour;  // "#rrggbb"
    double width;        // of the stroke
    const char* dashes;  // "" solid, else lengths separated by blanks
    const Glyph* glyph;
    std::string text;  // UTF-8
    bool bold;
    // A text centred on its place (with a white edge that keeps it legible
    // over a line), or starting at it on its baseline.
    TextAnchor anchor;
};

struct Drawing {
    double width, height;
    std::string title;
    std::vector<Shape> shapes;
};

void draw_line(Drawing& d, Point a, Point b, const char* colour, double width,
               const char* dashes = "");
void draw_circle(Drawing& d, Point centre, double radius, const char* colour, double width);
void draw_glyph(Drawing& d, const Glyph& glyph, Point at, double size, const char* colour);
void draw_text(Drawing& d, Point at, double size, const char* colour, const std::string& text,
               bool bold = false, TextAnchor anchor = TextAnchor::kMiddle);

// The stroke of a symbol, in symbol units (its box is kGlyphBox).
constexpr double kGlyphStroke = 8.0;

}  // namespace wheel
