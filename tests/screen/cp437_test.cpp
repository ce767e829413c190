/*
 * Checks the CP437 to Unicode table twice, by a sample of codes with known glyphs and by a sweep
 * over the range, then the UTF-8 bytes appended for two characters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/cp437.h"

namespace {

TEST(Cp437, BoxAndMarkCharactersMapToTheirUnicodeForms) {
    const struct {
        uint8_t code;
        char32_t unicode;
    } cases[] = {
        {0xDA, U'┌'}, {0xC4, U'─'}, {0xBF, U'┐'}, {0xB3, U'│'}, {0xC0, U'└'}, {0xD9, U'┘'},
        {0xC9, U'╔'}, {0xCD, U'═'}, {0xBB, U'╗'}, {0xBA, U'║'}, {0xC8, U'╚'}, {0xBC, U'╝'},
        {0xB5, U'╡'}, {0xC6, U'╞'}, {0x10, U'►'}, {0x16, U'▬'}, {0xDB, U'█'}, {0xB0, U'░'},
        {0x00, U' '}, {0x41, U'A'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0xE1, U'ß'}, {0xFE, U'■'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::cp437_to_unicode(c.code), c.unicode) << std::hex << int(c.code);
    }
}

TEST(Cp437, EveryCodeHasItsOwnGlyphWrittenAsValidUtf8) {
    std::set<char32_t> seen;
    // Code 0 is left out because it maps to the same blank as 0x20; codes 1 to 255 must then give
    // 255 different values.
    for (int code = 1; code < 256; ++code) {
        const char32_t unicode = core::cp437_to_unicode(static_cast<uint8_t>(code));
        EXPECT_GE(unicode, U' ') << code;  // no control character reaches the terminal
        seen.insert(unicode);
    }
    EXPECT_EQ(seen.size(), 255u);

    std::string out;
    core::append_cp437_as_utf8(out, 0xCD);
    EXPECT_EQ(out, "\xE2\x95\x90");
    // The call adds to what the string already holds, so the first three bytes have to go.
    out.clear();
    core::append_cp437_as_utf8(out, 0x82);  // é
    EXPECT_EQ(out, "\xC3\xA9");
}

}  // namespace
