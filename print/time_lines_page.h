// The aspect time lines of one transit or progression year, as a page: a
// bar across the twelve months for each aspect, with its exact hits.
#pragma once

#include <cstdint>

#include "ephem/time_lines.h"

namespace print {

// Columns of the bar; the widest line ends well inside the natal page's width.
constexpr int16_t kBarColumn = 19;
constexpr int16_t kBarWidth = 4 * ephem::kTimeLineMonths;
constexpr int16_t kHitColumn = kBarColumn + kBarWidth + 2;

int16_t print_time_lines_page(const ephem::TimeLineYear& year, const char* label);

// On the current line: an exact hit's Greenwich date and hour, "R" when the
// body is retrograde then; the name of an aspect kind.
void put_exact_hit(int16_t column, const ephem::ExactHit& hit);
void put_aspect_name(int16_t column, int16_t kind);

}  // namespace print
