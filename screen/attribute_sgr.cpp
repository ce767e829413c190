#include "screen/attribute_sgr.h"

#include <cstring>

namespace {

// PC colour order is blue-green-red in bits 0-2; ANSI is red-green-blue.
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Rgb {
    uint8_t red, green, blue;
};
constexpr Rgb kPcPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Green, cyan, brown and light grey read as light backgrounds.
constexpr bool kLightBackground[8] = {false, false, true, true, false, false, true, true};

constexpr uint8_t kBright = 0x08;
constexpr uint8_t kBlink = 0x80;

void append_number(std::string& out, int value) {
    out += std::to_string(value);
}

void append_rgb(std::string& out, const char* prefix, const Rgb& colour) {
    out += prefix;
    append_number(out, colour.red);
    out += ';';
    append_number(out, colour.green);
    out += ';';
    append_number(out, colour.blue);
}

}  // namespace

ColourMode colour_mode_from(const char* colorterm, const char* no_color) {
    if (no_color != nullptr && no_color[0] != '\0') return ColourMode::kNoColour;
    if (colorterm != nullptr &&
        (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
        return ColourMode::kTrueColour;
    }
    return ColourMode::kAnsi16;
}

void append_sgr(std::string& out, uint8_t attribute, ColourMode mode) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    out += "\x1b[0";
    switch (mode) {
        case ColourMode::kAnsi16:
            out += (foreground & kBright) ? ";9" : ";3";
            append_number(out, kPcToAnsi[foreground & 0x07]);
            out += ";4";
            append_number(out, kPcToAnsi[background]);
            break;
        case ColourMode::kTrueColour:
            append_rgb(out, ";38;2;", kPcPalette[foreground]);
            append_rgb(out, ";48;2;", kPcPalette[background]);
            break;
        case ColourMode::kNoColour:
            if (foreground & kBright) out += ";1";
            if (kLightBackground[background]) out += ";7";
            break;
    }
    if (attribute & kBlink) out += ";5";
    out += 'm';
}
