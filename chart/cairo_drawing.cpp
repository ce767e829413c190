/*
 * Paints a wheel::Drawing through cairo, on a context the caller gives or into a PNG held in a
 * string. paint_drawing lays a white ground and then paints the shapes in list order, later ones
 * over earlier ones, with glyphs and texts going to painters of their own. Glyphs are kept as path
 * text, which glyph_path turns into cairo calls command by command. drawing_png runs the same
 * painting on an image surface, scaled to a width in pixels.
 */
#include "chart/cairo_drawing.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace chart {

namespace {

void set_colour(cairo_t* cr, const char* hex) {
    // The first character is skipped: "#FF8000" gives 1.0, 128 / 255 = 0.50 and 0.0.
    const unsigned long value = std::strtoul(hex + 1, nullptr, 16);
    cairo_set_source_rgb(cr, ((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0,
                         (value & 0xFF) / 255.0);
}

void set_dashes(cairo_t* cr, const char* dashes) {
    std::vector<double> lengths;
    // strtod leaves end at its start when it finds no number, which ends the list. An empty list
    // makes cairo draw solid lines, undoing the dashes of the shape before.
    for (char* end = nullptr;; dashes = end) {
        const double length = std::strtod(dashes, &end);
        if (end == dashes) break;
        lengths.push_back(length);
    }
    cairo_set_dash(cr, lengths.data(), static_cast<int>(lengths.size()), 0.0);
}

// The path language of the symbols: absolute M, L, C, Q, A and Z with
// numbers between blanks.
class PathReader {
  public:
    explicit PathReader(const char* text) : at_(text) {}
    bool command(char& c) {
        while (*at_ == ' ') ++at_;
        if (*at_ == 0) return false;
        c = *at_++;
        return true;
    }
    // Where no number stands, this returns 0 and does not move, so the next command reads that
    // same character.
    double number() {
        char* end = nullptr;
        const double value = std::strtod(at_, &end);
        at_ = end;
        return value;
    }

  private:
    const char* at_;
};

// An arc in the endpoint form of the path language, as cairo's centre form.
void arc_to(cairo_t* cr, double x0, double y0, double rx, double ry, bool large, bool sweep,
            double x1, double y1) {
    // The symbols' arcs are circular: rx = ry.
    const double r = std::fabs(rx != 0.0 ? rx : ry);
    const double mx = (x0 - x1) / 2.0, my = (y0 - y1) / 2.0;
    const double half = std::hypot(mx, my);
    if (half == 0.0 || r == 0.0) {
        cairo_line_to(cr, x1, y1);
        return;
    }
    // A radius too short for the chord grows until it spans it.
    const double radius = std::max(r, half);
    // The centre's distance from the chord, counted in half chords, because (mx, my) is itself
    // half a chord long. From (0, 0) to (6, 0) with radius 5, half is 3 and offset 4 / 3; with
    // large 0 and sweep 1 the centre is (3, 4).
    const double offset = std::sqrt(std::max(0.0, radius * radius - half * half)) / half;
    // The centre lies off the chord's middle, square to the chord, on the
    // side the two flags choose.
    const double side = large == sweep ? -offset : offset;
    const double cx = (x0 + x1) / 2.0 + side * my;
    const double cy = (y0 + y1) / 2.0 - side * mx;
    // The angles need no ordering: cairo_arc adds full turns to the end angle until it is past the
    // start, and cairo_arc_negative takes them away.
    const double a0 = std::atan2(y0 - cy, x0 - cx);
    const double a1 = std::atan2(y1 - cy, x1 - cx);
    // With y downwards, sweep 1 runs the way cairo's arc does.
    if (sweep) {
        cairo_arc(cr, cx, cy, radius, a0, a1);
    } else {
        cairo_arc_negative(cr, cx, cy, radius, a0, a1);
    }
}

void glyph_path(cairo_t* cr, const char* text) {
    PathReader path(text);
    char c = 0;
    double x = 0.0, y = 0.0;
    while (path.command(c)) {
        switch (c) {
            case 'M':
                x = path.number();
                y = path.number();
                cairo_move_to(cr, x, y);
                break;
            case 'L':
                x = path.number();
                y = path.number();
                cairo_line_to(cr, x, y);
                break;
            case 'C': {
                // Numbers are read in declarations, one after another, because the order in which
                // a call's arguments are evaluated is not fixed.
                const double x1 = path.number(), y1 = path.number();
                const double x2 = path.number(), y2 = path.number();
                x = path.number();
                y = path.number();
                cairo_curve_to(cr, x1, y1, x2, y2, x, y);
                break;
            }
            case 'Q': {
                // A quadratic curve as a cubic: each control point lies two thirds of the way from
                // an end to the quadratic one. From (0, 0) by (3, 6) to (6, 0) they are (2, 4) and
                // (4, 4).
                const double qx = path.number(), qy = path.number();
                const double ex = path.number(), ey = path.number();
                cairo_curve_to(cr, x + 2.0 / 3.0 * (qx - x), y + 2.0 / 3.0 * (qy - y),
                               ex + 2.0 / 3.0 * (qx - ex), ey + 2.0 / 3.0 * (qy - ey), ex, ey);
                x = ex;
                y = ey;
                break;
            }
            case 'A': {
                const double rx = path.number(), ry = path.number();
                path.number();  // rotation: none on a circle
                const bool large = path.number() != 0.0;
                const bool sweep = path.number() != 0.0;
                const double ex = path.number(), ey = path.number();
                arc_to(cr, x, y, rx, ry, large, sweep, ex, ey);
                x = ex;
                y = ey;
                break;
            }
            case 'Z':
                cairo_close_path(cr);
                break;
            // A number where a letter is due also ends here, so each segment needs its own letter;
            // what was read before stays in the path.
            default:
                return;
        }
    }
}

void paint_glyph(cairo_t* cr, const wheel::Shape& s) {
    cairo_save(cr);
    cairo_translate(cr, s.at.x, s.at.y);
    cairo_scale(cr, s.size / wheel::kGlyphBox, s.size / wheel::kGlyphBox);
    // Taken after the scaling, so the width is in units of the glyph box: a glyph at half the box
    // size strokes a width of 2 as 1.
    cairo_set_line_width(cr, s.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    glyph_path(cr, s.glyph->path);
    cairo_stroke(cr);
    for (const wheel::GlyphCircle& c : s.glyph->circles) {
        if (c.r <= 0.0) continue;
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, c.r, 0.0, 2.0 * M_PI);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void paint_text(cairo_t* cr, const wheel::Shape& s) {
    cairo_select_font_face(cr, kSansFace, CAIRO_FONT_SLANT_NORMAL,
                           s.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, s.size);
    if (s.anchor == wheel::TextAnchor::kStart) {
        cairo_move_to(cr, s.at.x, s.at.y);
        cairo_show_text(cr, s.text.c_str());
        return;
    }
    cairo_text_extents_t text;
    cairo_text_extents(cr, s.text.c_str(), &text);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // The font's height, not the letters' own, sets the baseline, so different words sit level:
    // ascent 10 and descent 2 put it 4 below the point.
    cairo_move_to(cr, s.at.x - text.x_advance / 2.0, s.at.y + (font.ascent - font.descent) / 2.0);
    // A white edge under the letters, as in the SVG.
    cairo_save(cr);
    cairo_text_path(cr, s.text.c_str());
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Brings back the shape's colour for the letters, which then cover the inner half of the
    // stroke and leave 1.5 of white around them.
    cairo_restore(cr);
    cairo_move_to(cr, s.at.x - text.x_advance / 2.0, s.at.y + (font.ascent - font.descent) / 2.0);
    cairo_show_text(cr, s.text.c_str());
}

}  // namespace

void paint_drawing(cairo_t* cr, const wheel::Drawing& drawing) {
    cairo_save(cr);
    cairo_rectangle(cr, 0.0, 0.0, drawing.width, drawing.height);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_fill(cr);
    for (const wheel::Shape& s : drawing.shapes) {
        set_colour(cr, s.colour);
        set_dashes(cr, s.dashes);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        switch (s.kind) {
            case wheel::ShapeKind::kLine:
                cairo_set_line_width(cr, s.width);
                cairo_move_to(cr, s.at.x, s.at.y);
                cairo_line_to(cr, s.to.x, s.to.y);
                cairo_stroke(cr);
                break;
            case wheel::ShapeKind::kCircle:
                cairo_set_line_width(cr, s.width);
                // cairo_show_text leaves a current point after its last letter; without a new
                // sub-path, a circle following a text would be joined to it by a line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, s.at.x, s.at.y, s.size, 0.0, 2.0 * M_PI);
                cairo_stroke(cr);
                break;
            case wheel::ShapeKind::kGlyph:
                paint_glyph(cr, s);
                break;
            case wheel::ShapeKind::kText:
                paint_text(cr, s);
                break;
        }
    }
    cairo_restore(cr);
}

void release_drawing_caches() {
    // Cairo goes first, as its font caches can still hold fontconfig's objects. No cairo object
    // may be in use by then.
    cairo_debug_reset_static_data();
    FcFini();
}

cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool drawing_png(const wheel::Drawing& drawing, int width, std::string& png) {
    const double scale = width / drawing.width;
    // Rounded up so that a last part row is not cut off: 800 by 601 at width 400 gives 300.5, so
    // 301 rows.
    const int height = static_cast<int>(std::ceil(drawing.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    paint_drawing(cr, drawing);
    cairo_destroy(cr);
    png.clear();
    // Cairo hands back a surface in an error state rather than null, so one that could not be made
    // shows up here. On false, png may hold part of a picture.
    const bool done =
        cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_write_to_png_stream(surface, append_to_string, &png) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return done;
}

}  // namespace chart
