/*
 * Turns a PC text attribute into the SGR sequence that brings a terminal from one attribute to
 * another. Colour parameters are built at compile time into tables; parts_of picks from them what
 * an attribute looks like in a mode. worked_out_change then builds both a sequence from a reset
 * and one of differences, and keeps the shorter. sgr_change is the entry point and puts a small
 * cache in front of that work.
 */
#include "screen/attribute_sgr.h"

#include <cstring>
#include <initializer_list>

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

// Bit 3 belongs to the foreground, which so has 16 colours. Bit 7 is blink, which leaves the
// background three bits and 8 colours.
constexpr uint8_t kBright = 0x08;
constexpr uint8_t kBlink = 0x80;

}  // namespace

ColourMode colour_mode_from(const char* colorterm, const char* no_color) {
    // A non-empty NO_COLOR wins over whatever COLORTERM says; an empty one counts as not set.
    if (no_color != nullptr && no_color[0] != '\0') return ColourMode::kNoColour;
    if (colorterm != nullptr &&
        (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
        return ColourMode::kTrueColour;
    }
    return ColourMode::kAnsi16;
}

namespace {

// A parameter text of one part: "" for a part left at the terminal's
// default after a reset.
struct Parameter {
    // Sized for the longest colour, with all three values at three digits. The text is measured by
    // length and is not relied on to be terminated.
    char bytes[sizeof "38;2;255;255;255"];
    int length;
};

// Appends to a fixed buffer whose size the callers' texts never exceed.
template <std::size_t N>
constexpr void put(char (&buffer)[N], int& length, const char* text, int count) {
    for (int i = 0; i < count; ++i) buffer[length++] = text[i];
}

template <std::size_t N>
constexpr void put_number(char (&buffer)[N], int& length, int value) {
    // Three digits are enough for a colour byte. They come out lowest first and are written back
    // reversed: 170 is collected as 0, 7, 1. The loop runs at least once, so that 0 gives "0" and
    // not an empty parameter.
    char digits[3] = {};
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) buffer[length++] = digits[--count];
}

// The prefix must be exactly five characters long, as "38;2;" and "48;2;" are.
constexpr Parameter rgb_colour(const char* prefix, const Rgb& colour) {
    Parameter parameter{{}, 0};
    put(parameter.bytes, parameter.length, prefix, 5);
    put_number(parameter.bytes, parameter.length, colour.red);
    put(parameter.bytes, parameter.length, ";", 1);
    put_number(parameter.bytes, parameter.length, colour.green);
    put(parameter.bytes, parameter.length, ";", 1);
    put_number(parameter.bytes, parameter.length, colour.blue);
    return parameter;
}

// Each colour's parameter in each mode, indexed by the PC colour.
template <int Colours>
struct ColourParameters {
    Parameter ansi[Colours];
    Parameter true_colour[Colours];
};

constexpr ColourParameters<16> kForegrounds = [] {
    ColourParameters<16> table{};
    for (int colour = 0; colour < 16; ++colour) {
        // Colour 4, red, becomes "31", and its bright form 12 becomes "91": the low three bits
        // choose the digit through kPcToAnsi, and the bright bit only changes the 3 to a 9.
        table.ansi[colour] = {
            {(colour & kBright) ? '9' : '3', static_cast<char>('0' + kPcToAnsi[colour & 0x07])}, 2};
        table.true_colour[colour] = rgb_colour("38;2;", kPcPalette[colour]);
    }
    return table;
}();

constexpr ColourParameters<8> kBackgrounds = [] {
    ColourParameters<8> table{};
    for (int colour = 0; colour < 8; ++colour) {
        table.ansi[colour] = {{'4', static_cast<char>('0' + kPcToAnsi[colour])}, 2};
        table.true_colour[colour] = rgb_colour("48;2;", kPcPalette[colour]);
    }
    return table;
}();

constexpr Parameter kDefaultColour{{}, 0};

bool same_parameter(const Parameter& a, const Parameter& b) {
    // The lengths are compared first, so that memcmp looks at no more than the characters in use.
    return a.length == b.length &&
           std::memcmp(a.bytes, b.bytes, static_cast<std::size_t>(a.length)) == 0;
}

// What a terminal shows of an attribute in a mode.
struct SgrParts {
    const Parameter* foreground;
    const Parameter* background;
    bool bold;
    bool reverse;
    bool blink;
};

// The pointers lead to tables that last as long as the program, so the result can be copied
// freely. In the 16-colour mode 0x9E splits into foreground 14 ("93"), background 1 ("44") and
// blink.
SgrParts parts_of(uint8_t attribute, ColourMode mode) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    SgrParts parts{&kDefaultColour, &kDefaultColour, false, false, (attribute & kBlink) != 0};
    switch (mode) {
        case ColourMode::kAnsi16:
            parts.foreground = &kForegrounds.ansi[foreground];
            parts.background = &kBackgrounds.ansi[background];
            break;
        case ColourMode::kTrueColour:
            parts.foreground = &kForegrounds.true_colour[foreground];
            parts.background = &kBackgrounds.true_colour[background];
            break;
        case ColourMode::kNoColour:
            // Both colours stay at the default here, so attributes that differ only in hue look
            // alike: 0x02 and 0x07 give the same parts, while 0x0F adds bold and 0x70 reverse.
            parts.bold = (foreground & kBright) != 0;
            parts.reverse = kLightBackground[background];
            break;
    }
    return parts;
}

// The parameters between "\x1b[" and "m".
struct Parameters {
    // The three bytes left out are the two of "\x1b[" and the closing "m", which sequence_of adds.
    char bytes[kLongestSgr - 3];
    int length;
};

void add_parameter(Parameters& parameters, const char* text, int count) {
    if (parameters.length > 0) put(parameters.bytes, parameters.length, ";", 1);
    put(parameters.bytes, parameters.length, text, count);
}

void add_parameter(Parameters& parameters, const Parameter& parameter) {
    add_parameter(parameters, parameter.bytes, parameter.length);
}

void add_flag(Parameters& parameters, const char* flag) {
    add_parameter(parameters, flag, static_cast<int>(std::strlen(flag)));
}

// From a reset: "0" and every part that is not the default.
Parameters parameters_after_reset(const SgrParts& to) {
    Parameters parameters{{'0'}, 1};
    for (const Parameter* colour : {to.foreground, to.background})
        if (colour->length > 0) add_parameter(parameters, *colour);
    if (to.bold) add_flag(parameters, "1");
    if (to.reverse) add_flag(parameters, "7");
    if (to.blink) add_flag(parameters, "5");
    return parameters;
}

// Only what differs; the flags are switched off one by one (22, 27, 25).
Parameters parameters_of_change(const SgrParts& from, const SgrParts& to) {
    Parameters parameters{{}, 0};
    // Both sides are worked out in the same mode, so a colour does not change to the empty default
    // here. That matters because a terminal reads an empty parameter as 0, a reset.
    if (!same_parameter(*to.foreground, *from.foreground))
        add_parameter(parameters, *to.foreground);
    if (!same_parameter(*to.background, *from.background))
        add_parameter(parameters, *to.background);
    if (to.bold != from.bold) add_flag(parameters, to.bold ? "1" : "22");
    if (to.reverse != from.reverse) add_flag(parameters, to.reverse ? "7" : "27");
    if (to.blink != from.blink) add_flag(parameters, to.blink ? "5" : "25");
    return parameters;
}

SgrText sequence_of(const Parameters& parameters) {
    SgrText text{{}, 0};
    put(text.bytes, text.length, "\x1b[", 2);
    put(text.bytes, text.length, parameters.bytes, parameters.length);
    put(text.bytes, text.length, "m", 1);
    return text;
}

SgrText worked_out_change(int from, uint8_t to, ColourMode mode) {
    const SgrParts target = parts_of(to, mode);
    const Parameters reset = parameters_after_reset(target);
    // Nothing is known of the terminal's state, so there is nothing to compare with and the reset
    // must come first.
    if (from < 0) return sequence_of(reset);
    const Parameters change =
        parameters_of_change(parts_of(static_cast<uint8_t>(from), mode), target);
    // An empty parameter list must not be sent, since "\x1b[m" is itself a reset.
    if (change.length == 0) return SgrText{{}, 0};
    // Going from 0x9F to 0x07 with 16 colours, the change "37;40;25" has 8 characters and the
    // reset "0;37;40" has 7, so the reset wins. On a tie the change is taken.
    return sequence_of(change.length <= reset.length ? change : reset);
}

// The writer asks for the same few changes again and again while it
// compares routes; a screen uses only a handful of attributes.
struct RememberedChange {
    bool known;
    int16_t from;
    uint8_t to;
    ColourMode mode;
    SgrText text;
};
constexpr int kRememberedChanges = 64;
// Static storage starts zeroed, so each slot begins with known false. A slot holds one change, and
// a new one that falls on it replaces the old.
RememberedChange remembered[kRememberedChanges];

}  // namespace

SgrText sgr_change(int from, uint8_t to, ColourMode mode) {
    if (from == to) return SgrText{{}, 0};
    // Adding 1 keeps the index from going negative when from is -1. From 0x07 to 0x70 it is (8 *
    // 37 + 112) % 64 = 24.
    RememberedChange& slot = remembered[((from + 1) * 37 + to) % kRememberedChanges];
    // Different pairs can share a slot, and the mode is not part of the index at all, so every
    // field has to match before the text is reused.
    if (!slot.known || slot.from != from || slot.to != to || slot.mode != mode)
        slot = {true, static_cast<int16_t>(from), to, mode, worked_out_change(from, to, mode)};
    return slot.text;
}

}  // namespace screen
