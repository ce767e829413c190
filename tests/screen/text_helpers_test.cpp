/*
 * Checks the small text and byte helpers, mainly that each length limit is kept to the byte.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "screen/text_helpers.h"

namespace {

TEST(TextHelpers, ContainsSameFillAndCopy) {
    EXPECT_TRUE(screen::contains_char("ABC:D", ':'));
    EXPECT_FALSE(screen::contains_char("ABCD", ':'));
    EXPECT_FALSE(screen::contains_char("", 'a'));

    EXPECT_TRUE(screen::same_text("INPUT", "INPUT"));
    EXPECT_FALSE(screen::same_text("INPUT", "INPUTS"));
    EXPECT_FALSE(screen::same_text("input", "INPUT"));

    unsigned char buffer[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(screen::fill_bytes(buffer, 4, 0xAB), buffer);
    EXPECT_EQ(buffer[3], 0xAB);
    EXPECT_EQ(buffer[4], 1);

    char place[41];
    std::memset(place, 'x', sizeof place);
    const char full[40] = {'B', 'o', 's', 't', 'o', 'n'};  // zero-padded field
    // The copy needs one byte more than its limit: 40 characters and a terminator fill all 41.
    EXPECT_EQ(screen::copy_text_n(40, place, full), place);
    EXPECT_STREQ(place, "Boston");
    EXPECT_EQ(place[40], '\0');

    char unterminated[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    char copy[5];
    // The source has no terminator, so only the limit of 4 ends the copy.
    screen::copy_text_n(4, copy, unterminated);
    EXPECT_STREQ(copy, "ABCD");
}

}  // namespace
