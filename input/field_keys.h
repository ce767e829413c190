// Keys shared by the field handlers and the choice list.
#pragma once

#include <cstdint>

#include "screen/video.h"

// Enter, ESC, F1-F7, Up and Down leave every field.
inline bool is_leave_key(uint16_t key) {
    switch (key) {
        case kKeyEnter:
        case kKeyEsc:
        case kKeyUp:
        case kKeyDown:
        case kKeyF1:
        case kKeyF2:
        case kKeyF3:
        case kKeyF4:
        case kKeyF5:
        case kKeyF6:
        case kKeyF7:
            return true;
        default:
            return false;
    }
}
