/*
 * Checks text written in the manner of a teletype, where control characters move the cursor and
 * the page scrolls. The fixture starts each test on a fresh headless page, which is then read back
 * by row and column, both counted from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/headless.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

class Teletype : public ::testing::Test {
  protected:
    void SetUp() override { screen::headless_begin(); }
};

TEST_F(Teletype, LineFeedsMoveDownAndKeepTheCellsColours) {
    screen::clear_window(0x1F, 1, 1, 25, 80);
    screen::set_cursor(1, 1);
    screen::teletype_write("\nFATAL ERROR: MALLOC FAILURE\n\n  File shell1 line 49");
    EXPECT_EQ(screen::headless_text(2, 1, 27), "FATAL ERROR: MALLOC FAILURE");
    EXPECT_EQ(screen::headless_text(4, 1, 21), "  File shell1 line 49");
    EXPECT_EQ(screen::headless_attribute(2, 1), 0x1F);
    int row = 0, column = 0;
    screen::headless_cursor(row, column);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 22);
}

TEST_F(Teletype, TheBottomLineScrollsThePageAndLongLinesWrap) {
    screen::set_cursor(1, 1);
    screen::teletype_write("first");
    screen::set_cursor(25, 1);
    // The line feed on row 25 moves the page up, so "last" ends on row 24 and "next" starts at
    // column 1 below it.
    screen::teletype_write("last\nnext");
    EXPECT_EQ(screen::headless_text(24, 1, 4), "last");
    EXPECT_EQ(screen::headless_text(25, 1, 5), "next ");
    EXPECT_EQ(screen::headless_text(1, 1, 5), "     ");  // "first" scrolled off the top

    screen::set_cursor(10, 78);
    screen::teletype_write("abcde");
    EXPECT_EQ(screen::headless_text(10, 78, 3), "abc");
    EXPECT_EQ(screen::headless_text(11, 1, 2), "de");
}

TEST_F(Teletype, TabsAndCarriageReturns) {
    screen::set_cursor(7, 1);
    // The tab goes from column 3 to column 9, and X overwrites the a.
    screen::teletype_write("ab\tc\rX");
    EXPECT_EQ(screen::headless_text(7, 1, 10), "Xb      c ");
}

}  // namespace
