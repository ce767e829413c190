#include <gtest/gtest.h>

#include <string>

#include "screen/attribute_sgr.h"

namespace {

struct SgrCase {
    uint8_t attribute;
    ColourMode mode;
    const char* expected;
};

TEST(AttributeSgr, AttributesInTheThreeColourModes) {
    const SgrCase cases[] = {
        {0x07, ColourMode::kAnsi16, "\x1b[0;37;40m"},
        {0x1F, ColourMode::kAnsi16, "\x1b[0;97;44m"},  // bright white on blue (PC 1 = ANSI 4)
        {0x1E, ColourMode::kAnsi16, "\x1b[0;93;44m"},  // yellow on blue
        {0x71, ColourMode::kAnsi16, "\x1b[0;34;47m"},
        {0xF4, ColourMode::kAnsi16, "\x1b[0;31;47;5m"},  // red on grey, blinking
        {0x63, ColourMode::kAnsi16, "\x1b[0;36;43m"},    // cyan on brown
        {0x1E, ColourMode::kTrueColour, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
        {0x06, ColourMode::kTrueColour, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
        {0x07, ColourMode::kNoColour, "\x1b[0m"},
        {0x70, ColourMode::kNoColour, "\x1b[0;7m"},  // light background: reverse
        {0x0F, ColourMode::kNoColour, "\x1b[0;1m"},  // bright text: bold
        {0x1F, ColourMode::kNoColour, "\x1b[0;1m"},
        {0xF0, ColourMode::kNoColour, "\x1b[0;7;5m"},
    };
    for (const SgrCase& c : cases) {
        std::string out;
        append_sgr(out, c.attribute, c.mode);
        EXPECT_EQ(out, c.expected) << std::hex << int(c.attribute) << " mode " << int(c.mode);
    }
}

TEST(AttributeSgr, ModeFollowsTheEnvironment) {
    EXPECT_EQ(colour_mode_from(nullptr, nullptr), ColourMode::kAnsi16);
    EXPECT_EQ(colour_mode_from("truecolor", nullptr), ColourMode::kTrueColour);
    EXPECT_EQ(colour_mode_from("24bit", nullptr), ColourMode::kTrueColour);
    EXPECT_EQ(colour_mode_from("yes", nullptr), ColourMode::kAnsi16);
    EXPECT_EQ(colour_mode_from("truecolor", "1"), ColourMode::kNoColour);
    EXPECT_EQ(colour_mode_from(nullptr, ""), ColourMode::kAnsi16);
}

}  // namespace
