// The aspect detail page: every aspect of a chart or between two charts in
// order of orb, applying or separating, a transit's exact dates, and the
// patterns among the planets.
#pragma once

#include <cstdint>

#include "ephem/aspect_detail.h"

namespace print {

// first_label and second_label head the body columns of a pair; title
// names the page ("NATAL", "TRANSIT").
int16_t print_aspect_detail_page(const ephem::AspectDetail& detail, const char* title,
                                 const char* first_label, const char* second_label);

}  // namespace print
