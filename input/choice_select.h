// A choice list cycled with the arrow keys.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace input {

struct ChoiceEntry {
    char text[14];  // up to 13 characters
    int16_t value;
};
using ChoiceChanged = void (*)(int row, int column, int16_t value);

// Edits until a leave key arrives and returns it; on_change may be null.
screen::KeyCode choice_select(int row, int column, int count, int16_t& value,
                              const ChoiceEntry* table, ChoiceChanged on_change);

}  // namespace input
