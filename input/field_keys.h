// Keys and characters shared by the field handlers and the choice list.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace input {

// Enter, ESC, F1-F8, Up and Down leave every field.
inline bool is_leave_key(screen::KeyCode key) {
    switch (key) {
        case screen::kKeyEnter:
        case screen::kKeyEsc:
        case screen::kKeyUp:
        case screen::kKeyDown:
        case screen::kKeyF1:
        case screen::kKeyF2:
        case screen::kKeyF3:
        case screen::kKeyF4:
        case screen::kKeyF5:
        case screen::kKeyF6:
        case screen::kKeyF7:
        case screen::kKeyF8:
            return true;
        default:
            return false;
    }
}

// Character sets of the fields.
inline constexpr char kUpperCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr char kLowerCharacters[] = "abcdefghijklmnopqrstuvwxyz";
inline constexpr char kDigitCharacters[] = "0123456789";
inline constexpr char kPunctuationCharacters[] = " !@#$%^&*()[]{};:.,/?<>-_+=~";
inline constexpr char kOffsetSignCharacters[] = "+-";
inline constexpr char kNorthSouthCharacters[] = "NnSs";
inline constexpr char kEastWestCharacters[] = "EeWw";

}  // namespace input
