/*
 * Draws a table of a chart's bodies and, to its right, a grid of the aspects between them, all
 * into one Drawing. draw_client_sheet works out the sizes and the body count once and passes them
 * to both halves. The table has to be drawn first, because the width it answers decides where the
 * grid starts. With an outer chart, the table gains a second set of columns and the grid changes
 * from a triangle to a full square. The height answered covers the taller half plus a margin.
 */
#include "wheel/client_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/extra_points.h"
#include "ephem/placement.h"
#include "wheel/drawing_style.h"

namespace wheel {

namespace {

constexpr double kMargin = 28.0;
constexpr double kFontSize = 15.0;
constexpr double kSmallFontSize = 12.0;
constexpr double kDegreeColumn = 76.0;
constexpr double kHouseColumn = 40.0;
constexpr double kRetrogradeColumn = 24.0;
constexpr double kGap = 36.0;  // between the table and the grid

struct Metrics {
    double glyph;  // symbol size
    double row;    // table row height
    double cell;   // grid cell side
};

Metrics metrics_of(const WheelLayout& layout) {
    const double glyph = layout.cusp_glyph_size;
    // Row and cell grow with the symbol: a glyph of 20 gives rows of 28 and cells of 38.
    return {glyph, glyph + 8.0, glyph + 18.0};
}

void draw_body_symbol(Drawing& d, int16_t body, int16_t points, Point at, double size,
                      const char* colour) {
    // A body without a symbol gets its abbreviation in the small font, whatever size was asked
    // for.
    if (const Glyph* glyph = body_glyph(body, points)) {
        draw_glyph(d, *glyph, at, size, colour);
    } else {
        draw_text(d, at, kSmallFontSize, colour, body_abbreviation(body, points), true);
    }
}

struct BodyRow {
    int16_t sign;
    char degree[16];
    char house[4];
    bool retrograde;
};

BodyRow row_of(const core::BodyRecord& body) {
    BodyRow row{};
    // The small addition comes before normalising, so a longitude just short of a whole minute
    // shows that minute, and a sum carried past the end of the circle is still brought back into
    // range.
    double d =
        ephem::normalize_degrees(ephem::rad_to_deg(body.longitude) + ephem::kHalfArcSecondDegrees);
    // Must precede the casts below, since converting a NaN or an infinity to int is undefined.
    // Such a body shows as 0°00' of the first sign.
    if (!std::isfinite(d)) d = 0.0;
    // For d = 95.5 the sign is 3, whole is 95 and minute is 30, printed as 5°30'. The clamps hold
    // the sign within its twelve table entries.
    row.sign = static_cast<int16_t>(std::clamp(static_cast<int>(d / 30.0), 0, 11));
    const int whole = std::clamp(static_cast<int>(d), 0, 359);
    const int minute = std::clamp(static_cast<int>((d - whole) * 60.0), 0, 59);
    std::snprintf(row.degree, sizeof row.degree, "%2d\xC2\xB0%02d'", whole % 30, minute);
    // Houses are stored from zero and shown from one; a number out of range becomes a dash.
    if (body.house >= 0 && body.house < core::kCuspCount) {
        std::snprintf(row.house, sizeof row.house, "%d", body.house + 1);
    } else {
        std::snprintf(row.house, sizeof row.house, "-");
    }
    row.retrograde = body.travel < 0.0;
    return row;
}

// One chart's columns of the table: sign, degree and minute, house, R.
double chart_columns_width(const Metrics& m) {
    // Has to match the span that draw_chart_columns fills, as it places both the second chart and
    // the grid. A glyph of 20 gives 172.
    return m.glyph + 12.0 + kDegreeColumn + kHouseColumn + kRetrogradeColumn;
}

void draw_chart_columns(Drawing& d, const Metrics& m, const core::BodyRecord* bodies, int16_t count,
                        const char* colour, const std::string& name, double left, double top) {
    draw_text(d, {left, top + m.row / 2.0}, kFontSize, colour, name, true, TextAnchor::kStart);
    // Each x is the centre of its column, so the step to the next is half of both widths. With
    // left at 0 and a glyph of 20 the centres are 16, 70, 128 and 160.
    const double sign_x = left + (m.glyph + 12.0) / 2.0;
    const double degree_x = left + m.glyph + 12.0 + kDegreeColumn / 2.0;
    const double house_x = degree_x + (kDegreeColumn + kHouseColumn) / 2.0;
    const double retrograde_x = house_x + (kHouseColumn + kRetrogradeColumn) / 2.0;
    draw_text(d, {house_x, top + 1.5 * m.row}, kSmallFontSize, kLineColour, "house");
    for (int16_t i = 0; i < count; ++i) {
        // The name and the "house" heading take the first two rows, so body 0 is centred at 2.5
        // rows. draw_table uses the same formula for the symbols, and a body left out still keeps
        // its row.
        const double y = top + (i + 2.5) * m.row;
        if (ephem::left_out(bodies[i])) {
            draw_text(d, {degree_x, y}, kSmallFontSize, colour, "left out");
            continue;
        }
        const BodyRow row = row_of(bodies[i]);
        draw_glyph(d, kSignGlyphs[row.sign], {sign_x, y}, m.glyph, kElementColours[row.sign % 4]);
        draw_text(d, {degree_x, y}, kFontSize, colour, row.degree);
        draw_text(d, {house_x, y}, kFontSize, colour, row.house);
        if (row.retrograde) draw_text(d, {retrograde_x, y}, kFontSize, colour, "R");
    }
}

// Answers the table's width.
double draw_table(Drawing& d, const Metrics& m, const WheelInput& input, const WheelTitle& title,
                  int16_t count, double top) {
    const double symbol_column = m.glyph + 16.0;
    for (int16_t i = 0; i < count; ++i)
        draw_body_symbol(d, i, input.settings.points,
                         {kMargin + symbol_column / 2.0, top + (i + 2.5) * m.row}, m.glyph,
                         kRingColours[0]);
    double left = kMargin + symbol_column;
    draw_chart_columns(d, m, input.inner, count, kRingColours[0], title.ring_names[0], left, top);
    if (input.has_outer) {
        // The outer chart's bodies in the wheel's houses.
        core::BodyRecord outer[core::kBodyLimit];
        // The input is const, so the houses are worked out on a copy and the caller's outer chart
        // keeps its own.
        std::copy(input.outer, input.outer + core::kBodyLimit, outer);
        ephem::place_in_houses(input.settings, input.cusps, outer);
        left += chart_columns_width(m) + 12.0;
        draw_chart_columns(d, m, outer, count, kRingColours[1], title.ring_names[1], left, top);
    }
    // left still includes the page margin, which the caller adds again. A glyph of 20 gives 208
    // for one chart and 392 for two.
    return left + chart_columns_width(m) - kMargin;
}

void draw_cell(Drawing& d, const Metrics& m, const ephem::ChartSettings& settings,
               const core::BodyRecord& a, const core::BodyRecord& b, Point centre) {
    ephem::AspectCell cell{};
    ephem::find_aspect(settings, a, b, cell);
    // Guards the index into aspect_kinds; the cell then stays an empty frame.
    if (cell.kind < 0 || cell.kind >= core::kAspectKindSlots) return;
    const core::AspectKind& kind = settings.aspect_kinds[cell.kind];
    const char* colour = style_of(kind.harmonic).colour;
    // A name that fills its whole field has no terminator, so the extra zeroed byte supplies one.
    char name[sizeof kind.name + 1] = {};
    std::copy(kind.name, kind.name + sizeof kind.name, name);
    char orb[16];
    std::snprintf(orb, sizeof orb, "%.1f", std::isfinite(cell.orb) ? cell.orb : 0.0);
    const double line = m.cell / 4.0;
    draw_text(d, {centre.x, centre.y - line * 0.8}, kSmallFontSize, colour, name, true);
    draw_text(d, {centre.x, centre.y + line * 0.8}, kSmallFontSize, colour, orb);
}

// Answers the grid's height.
double draw_grid(Drawing& d, const Metrics& m, const WheelInput& input, int16_t count, double left,
                 double top) {
    // Maps grid positions to body numbers. Bodies that draw no aspects are skipped, so the grid
    // can have fewer rows than the table.
    std::vector<int16_t> bodies;
    for (int16_t i = 0; i < count; ++i)
        if (draws_aspects(i)) bodies.push_back(i);
    const int n = static_cast<int>(bodies.size());
    auto centre = [&](int row, int column) {
        return Point{left + (column + 0.5) * m.cell, top + (row + 0.5) * m.cell};
    };
    auto frame = [&](int row, int column) {
        const double x = left + column * m.cell;
        const double y = top + row * m.cell;
        draw_line(d, {x, y}, {x + m.cell, y}, kTickColour, 0.6);
        draw_line(d, {x, y + m.cell}, {x + m.cell, y + m.cell}, kTickColour, 0.6);
        draw_line(d, {x, y}, {x, y + m.cell}, kTickColour, 0.6);
        draw_line(d, {x + m.cell, y}, {x + m.cell, y + m.cell}, kTickColour, 0.6);
    };
    if (!input.has_outer) {
        // The triangle: each body's symbol on the diagonal, its aspects to
        // the bodies before it to the left.
        for (int r = 0; r < n; ++r) {
            draw_body_symbol(d, bodies[r], input.settings.points, centre(r, r), m.glyph,
                             kRingColours[0]);
            // Stopping before r takes each pair once and leaves the diagonal to the symbols: three
            // bodies give three cells.
            for (int c = 0; c < r; ++c) {
                frame(r, c);
                draw_cell(d, m, input.settings, input.inner[bodies[r]], input.inner[bodies[c]],
                          centre(r, c));
            }
        }
        return n * m.cell;
    }
    // Inner chart down the side, outer chart across the top.
    for (int k = 0; k < n; ++k) {
        draw_body_symbol(d, bodies[k], input.settings.points, centre(k + 1, 0), m.glyph,
                         kRingColours[0]);
        draw_body_symbol(d, bodies[k], input.settings.points, centre(0, k + 1), m.glyph,
                         kRingColours[1]);
    }
    // Row 0 and column 0 hold the symbols, hence the shift by one. Every inner body meets every
    // outer one, its own counterpart included, so n bodies give n × n cells.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            frame(r + 1, c + 1);
            draw_cell(d, m, input.settings, input.inner[bodies[r]], input.outer[bodies[c]],
                      centre(r + 1, c + 1));
        }
    }
    return (n + 1) * m.cell;
}

}  // namespace

double draw_client_sheet(Drawing& d, const WheelLayout& layout, const WheelInput& input,
                         const WheelTitle& title, double top) {
    const Metrics m = metrics_of(layout);
    const int16_t count = ephem::bounded_body_count(input.settings);
    const double table_width = draw_table(d, m, input, title, count, top);
    const double table_height = (count + 2) * m.row;
    const double grid_height =
        draw_grid(d, m, input, count, kMargin + table_width + kGap, top + m.row / 2.0);
    // The grid starts half a row lower than the table, so that offset counts towards its height.
    // With ten bodies in both halves, one chart and a glyph of 20, the table takes 336 and the
    // grid 380 + 14 = 394, so the answer is 422.
    return std::max(table_height, grid_height + m.row / 2.0) + kMargin;
}

}  // namespace wheel
