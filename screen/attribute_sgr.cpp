#include "screen/attribute_sgr.h"

#include <cstring>

namespace screen {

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

namespace {

// What a terminal shows of an attribute in a mode, one SGR parameter text per
// part ("" for a part left at the terminal's default after a reset).
struct SgrParts {
    std::string foreground;
    std::string background;
    bool bold;
    bool reverse;
    bool blink;
};

std::string rgb_parameter(const char* prefix, const Rgb& colour) {
    std::string text = prefix;
    append_rgb(text, "", colour);
    return text;
}

SgrParts parts_of(uint8_t attribute, ColourMode mode) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    SgrParts parts{"", "", false, false, (attribute & kBlink) != 0};
    switch (mode) {
        case ColourMode::kAnsi16:
            parts.foreground =
                ((foreground & kBright) ? "9" : "3") + std::to_string(kPcToAnsi[foreground & 0x07]);
            parts.background = "4" + std::to_string(kPcToAnsi[background]);
            break;
        case ColourMode::kTrueColour:
            parts.foreground = rgb_parameter("38;2;", kPcPalette[foreground]);
            parts.background = rgb_parameter("48;2;", kPcPalette[background]);
            break;
        case ColourMode::kNoColour:
            parts.bold = (foreground & kBright) != 0;
            parts.reverse = kLightBackground[background];
            break;
    }
    return parts;
}

void add_parameter(std::string& parameters, const std::string& parameter) {
    if (!parameters.empty()) parameters += ';';
    parameters += parameter;
}

// From a reset: "0" and every part that is not the default.
std::string parameters_after_reset(const SgrParts& to) {
    std::string parameters = "0";
    for (const std::string* colour : {&to.foreground, &to.background})
        if (!colour->empty()) add_parameter(parameters, *colour);
    if (to.bold) add_parameter(parameters, "1");
    if (to.reverse) add_parameter(parameters, "7");
    if (to.blink) add_parameter(parameters, "5");
    return parameters;
}

// Only what differs; the flags are switched off one by one (22, 27, 25).
std::string parameters_of_change(const SgrParts& from, const SgrParts& to) {
    std::string parameters;
    if (to.foreground != from.foreground) add_parameter(parameters, to.foreground);
    if (to.background != from.background) add_parameter(parameters, to.background);
    if (to.bold != from.bold) add_parameter(parameters, to.bold ? "1" : "22");
    if (to.reverse != from.reverse) add_parameter(parameters, to.reverse ? "7" : "27");
    if (to.blink != from.blink) add_parameter(parameters, to.blink ? "5" : "25");
    return parameters;
}

void append_parameters(std::string& out, const std::string& parameters) {
    out += "\x1b[";
    out += parameters;
    out += 'm';
}

}  // namespace

void append_sgr(std::string& out, uint8_t attribute, ColourMode mode) {
    append_parameters(out, parameters_after_reset(parts_of(attribute, mode)));
}

void append_sgr_change(std::string& out, int from, uint8_t to, ColourMode mode) {
    const SgrParts target = parts_of(to, mode);
    const std::string reset = parameters_after_reset(target);
    if (from < 0) {
        append_parameters(out, reset);
        return;
    }
    const std::string change =
        parameters_of_change(parts_of(static_cast<uint8_t>(from), mode), target);
    if (change.empty()) return;
    append_parameters(out, change.size() <= reset.size() ? change : reset);
}

}  // namespace screen
