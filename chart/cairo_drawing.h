// Painting a drawing of the wheel with cairo: on a PDF page, or into a PNG.
#pragma once

#include <cairo.h>

#include <string>

#include "wheel/drawing.h"

namespace chart {

// The faces every text is set in; cairo finds them through fontconfig.
constexpr const char* kSansFace = "DejaVu Sans";
constexpr const char* kMonospacedFace = "DejaVu Sans Mono";

// Paints the shapes in drawing units on whatever transformation cr has.
void paint_drawing(cairo_t* cr, const wheel::Drawing& drawing);
// The drawing as a PNG `width` pixels wide, on white; false when cairo fails.
bool drawing_png(const wheel::Drawing& drawing, int width, std::string& png);
// Hands back what cairo and fontconfig keep for the life of the process
// (their caches of faces), so that a leak checker sees only real leaks; no
// drawing may follow.
void release_drawing_caches();
// For cairo's stream surfaces: appends to the std::string in closure.
cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length);

}  // namespace chart
