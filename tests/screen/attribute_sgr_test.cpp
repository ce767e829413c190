/*
 * Checks the exact escape sequences sgr_change returns for a PC text attribute, and how
 * colour_mode_from picks a colour mode from two strings. The tables pair attributes and modes with
 * expected bytes. With -1 as the previous attribute the sequence begins with a reset and states
 * everything; with a known one it holds only the change.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/attribute_sgr.h"

namespace {

// The length comes from the result itself, so the comparison does not rely on a terminating zero.
std::string text_of(const screen::SgrText& text) {
    return std::string(text.bytes, static_cast<std::size_t>(text.length));
}

struct SgrCase {
    // The low four bits are the text colour, bits 4 to 6 the background and bit 7 blinking. PC and
    // ANSI numbers swap red and blue: 0x1E has text 14, bright PC 6, which becomes 93, and
    // background 1, which becomes 44.
    uint8_t attribute;
    screen::ColourMode mode;
    const char* expected;
};

TEST(AttributeSgr, AttributesInTheThreeColourModes) {
    const SgrCase cases[] = {
        {0x07, screen::ColourMode::kAnsi16, "\x1b[0;37;40m"},
        {0x1F, screen::ColourMode::kAnsi16,
         "\x1b[0;97;44m"},  // bright white on blue (PC 1 = ANSI 4)
        {0x1E, screen::ColourMode::kAnsi16, "\x1b[0;93;44m"},  // yellow on blue
        {0x71, screen::ColourMode::kAnsi16, "\x1b[0;34;47m"},
        {0xF4, screen::ColourMode::kAnsi16, "\x1b[0;31;47;5m"},  // red on grey, blinking
        {0x63, screen::ColourMode::kAnsi16, "\x1b[0;36;43m"},    // cyan on brown
        {0x1E, screen::ColourMode::kTrueColour, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
        {0x06, screen::ColourMode::kTrueColour, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
        {0x07, screen::ColourMode::kNoColour, "\x1b[0m"},
        {0x70, screen::ColourMode::kNoColour, "\x1b[0;7m"},  // light background: reverse
        {0x0F, screen::ColourMode::kNoColour, "\x1b[0;1m"},  // bright text: bold
        {0x1F, screen::ColourMode::kNoColour, "\x1b[0;1m"},
        {0xF0, screen::ColourMode::kNoColour, "\x1b[0;7;5m"},
    };
    for (const SgrCase& c : cases) {
        EXPECT_EQ(text_of(screen::sgr_change(-1, c.attribute, c.mode)), c.expected)
            << std::hex << int(c.attribute) << " mode " << int(c.mode);
    }
}

TEST(AttributeSgr, ModeFollowsTheEnvironment) {
    EXPECT_EQ(screen::colour_mode_from(nullptr, nullptr), screen::ColourMode::kAnsi16);
    EXPECT_EQ(screen::colour_mode_from("truecolor", nullptr), screen::ColourMode::kTrueColour);
    EXPECT_EQ(screen::colour_mode_from("24bit", nullptr), screen::ColourMode::kTrueColour);
    // A word other than the two known ones counts like no value at all.
    EXPECT_EQ(screen::colour_mode_from("yes", nullptr), screen::ColourMode::kAnsi16);
    // The second value wins, even when the first asks for true colour.
    EXPECT_EQ(screen::colour_mode_from("truecolor", "1"), screen::ColourMode::kNoColour);
    EXPECT_EQ(screen::colour_mode_from(nullptr, ""), screen::ColourMode::kAnsi16);
}

// The writer asks for the same change many times, in whatever mode its
// terminal has: each answer is that mode's own sequence.
TEST(AttributeSgr, SameChangeInEachModeGivesThatModesSequence) {
    // The 16-colour and colourless modes come up again after another mode, so an answer remembered
    // for the attribute pair alone, without its mode, would fail here.
    const struct {
        screen::ColourMode mode;
        const char* expected;
    } asks[] = {
        {screen::ColourMode::kAnsi16, "\x1b[97;44m"},
        {screen::ColourMode::kTrueColour, "\x1b[38;2;255;255;255;48;2;0;0;170m"},
        {screen::ColourMode::kNoColour, "\x1b[1m"},
        {screen::ColourMode::kAnsi16, "\x1b[97;44m"},
        {screen::ColourMode::kNoColour, "\x1b[1m"},
    };
    for (const auto& ask : asks) {
        // From 0x07 to 0x1F both text and background change, hence 97 and 44 with no leading 0;
        // without colour only bold is left to add.
        EXPECT_EQ(text_of(screen::sgr_change(0x07, 0x1F, ask.mode)), ask.expected)
            << "mode " << int(ask.mode);
    }
    EXPECT_EQ(text_of(screen::sgr_change(0x1F, 0x1F, screen::ColourMode::kAnsi16)), "");
}

}  // namespace
