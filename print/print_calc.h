// The calculations a print section needs, kept up to date on demand, and
// the one aspect matrix of the run with a note of which pair it holds.
#pragma once

#include <cstdint>

#include "ephem/aspect_detail.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/time_lines.h"

namespace print {

extern ephem::AspectMatrix print_matrix;
// The time lines of the year now being printed.
extern ephem::TimeLineYear print_time_lines;

int16_t ensure_chart(int16_t slot);
int16_t ensure_aspect_matrix(int16_t first_slot, int16_t second_slot);
void drop_matrix_cache();
// Time lines of year year_index for the natal slot's transit or progressed chart.
int16_t ensure_time_lines(int16_t natal_slot);
// The aspect detail of a slot with itself or of a pair of slots.
extern ephem::AspectDetail print_aspect_detail;
int16_t ensure_aspect_detail(int16_t first_slot, int16_t second_slot);

}  // namespace print
