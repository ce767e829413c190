// The astrological symbols as stroked outlines, so that a picture needs no
// font for them: each drawn in a box of 100 units about its centre.
#pragma once

#include <cstdint>

namespace wheel {

constexpr double kGlyphBox = 100.0;

struct GlyphCircle {
    double x, y, r;
};

// A path and up to three circles (r 0 for none), all stroked.
struct Glyph {
    const char* path;
    GlyphCircle circles[3];
};

// The twelve signs from Aries.
extern const Glyph kSignGlyphs[12];
// The symbol of a body (index 0-18; 17 and 18 by the extra points the
// chart has, core::extra_point_at), or nullptr for a body shown by its
// abbreviation instead.
const Glyph* body_glyph(int16_t body, int16_t points);
// The abbreviation of a body without a symbol.
const char* body_abbreviation(int16_t body, int16_t points);

}  // namespace wheel
