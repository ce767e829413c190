// PC text attributes as terminal SGR sequences, in the terminal's colour mode.
#pragma once

#include <cstdint>

namespace screen {

enum class ColourMode {
    kAnsi16,      // the 8 ANSI colours and their bright forms
    kTrueColour,  // the exact PC palette (COLORTERM truecolor / 24bit)
    kNoColour,    // NO_COLOR: reverse for a light background, bold for bright text
};

// From COLORTERM and NO_COLOR (either may be null).
ColourMode colour_mode_from(const char* colorterm, const char* no_color);

// The longest sequence below: a reset, both colours as 24-bit values and the
// three flags.
constexpr int kLongestSgr = 48;

// An SGR sequence, built without allocating: the terminal writer compares
// many candidate routes for each cell it sends.
struct SgrText {
    char bytes[kLongestSgr];
    int length;
};

// The shortest SGR sequence from a terminal showing attribute from (-1 when
// unknown: then the whole sequence that sets to from any state) to one
// showing to: only the parts that differ, or a reset when that is shorter;
// nothing when the two look the same in the mode.
SgrText sgr_change(int from, uint8_t to, ColourMode mode);

}  // namespace screen
