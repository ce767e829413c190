// What the chart form and the settings screens share around their fields:
// the tables of the next field for each leaving key, and the prompt lines
// under the fields.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace input {

// One array per key, indexed by the field number.
struct FieldNavigation {
    const int* up;
    const int* down;
    const int* right;
    const int* left;
    const int* enter;
};

// The field the key moves to from field, or -1 when the key moves nowhere.
int next_field(const FieldNavigation& navigation, screen::KeyCode key, int field);

// Clears the prompt area (rows 17-22) and writes one or two prompt lines
// (line_2 may be null) from row 17 on.
void show_field_prompt(const char* line_1, const char* line_2);

}  // namespace input
