// The calculations a print section needs, kept up to date on demand, and
// the one aspect matrix of the run with a note of which pair it holds.
#pragma once

#include <cstdint>

#include "ephem/aspects_midpoints.h"

extern AspectMatrix print_matrix;

int16_t ensure_chart(int16_t slot);
int16_t ensure_aspect_matrix(int16_t first_slot, int16_t second_slot);
void drop_matrix_cache();
