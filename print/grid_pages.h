// The aspect and midpoint grids of the print run's matrix: body names
// against body names in three blocks of five columns, and a fourth with
// the extra points.
#pragma once

#include <cstdint>

#include "ephem/aspects_midpoints.h"

namespace print {

enum GridMode : int16_t { kAspectGrid = 1, kMidpointGrid = 2 };

// The axis line is printed only when both labels are given (non-null).
void print_aspects_heading(const char* label, const char* row_label, const char* column_label);
void print_midpoints_heading(const char* label, const char* row_label, const char* column_label);
// transposed 0 reads cell kMatrixSide * row + column, 1 reads cell kMatrixSide * column + row.
void print_grid(const ephem::AspectMatrix& matrix, int16_t mode, int16_t transposed);

}  // namespace print
