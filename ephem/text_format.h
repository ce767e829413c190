// The texts of longitudes, signed angles and times, and body names.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace ephem {

extern const char* const kSignAbbreviations[12];

// 13 characters "%02d %3s %02d %02d" + "R" or " "; returns the sign index.
int16_t format_longitude(double degrees, char* out, int16_t retrograde);
// Style 0 "%s %2d:%2d:%2d" signed, style 1 "%2dH %02dM %02dS"; returns whole units.
int16_t format_hms(double value, char* out, int16_t style);
// The 10-character name of a body (index 0..16) in the table's row of the
// record's name_row_1 and name_row_2.
const char* body_name(int16_t index, int16_t name_row_1 = 0, int16_t name_row_2 = 0);
// The name of body entry index of a chart with the extra points `points`
// (core::extra_point_at): entries 17 and 18 are named by the points they
// hold, "CHIRON    " or "LILITH    ", blanks where they hold none.
const char* chart_body_name(int16_t index, int16_t points, int16_t name_row_1 = 0,
                            int16_t name_row_2 = 0);

}  // namespace ephem
