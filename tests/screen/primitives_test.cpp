/*
 * Checks the drawing calls on the 25 by 80 page: cursor, strings, lines, rectangles, scrolling,
 * single cells, and saving and restoring the whole screen. Each test starts from a new headless
 * session, draws, and reads the page back with the headless_ calls, which name the cell they want
 * and so do not depend on the cursor. Rows and columns count from 1.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "screen/headless.h"
#include "screen/video.h"

namespace {

class Primitives : public ::testing::Test {
  protected:
    void SetUp() override { screen::headless_begin(); }
};

struct ClampCase {
    int row, column, expected_row, expected_column;
};

// Zero and negative values go to the last row or column, not to the first: 0,0 becomes 25,80 and
// -3,5 becomes 25,5. Each coordinate is clamped on its own.
TEST_F(Primitives, CursorCoordinatesAreClampedToTheLastRowAndColumn) {
    const ClampCase cases[] = {
        {30, 100, 25, 80}, {0, 0, 25, 80},   {-3, 5, 25, 5},
        {1, 1, 1, 1},      {25, 80, 25, 80}, {12, 81, 12, 80},
    };
    for (const ClampCase& c : cases) {
        screen::set_cursor(c.row, c.column);
        int row = 0, column = 0;
        screen::get_cursor(row, column);
        EXPECT_EQ(row, c.expected_row) << c.row << "," << c.column;
        EXPECT_EQ(column, c.expected_column) << c.row << "," << c.column;
    }
}

TEST_F(Primitives, PutStringStopsAtColumn80AndOverwritesIt) {
    screen::set_cursor(3, 75);
    screen::put_string(0x1E, "ABCDEFGHIJ");
    // A to E fill columns 75 to 79, then F to J are each written to column 80, where J is left.
    // The text read starts at column 74, hence the leading blank.
    EXPECT_EQ(screen::headless_text(3, 74, 7), " ABCDEJ");
    EXPECT_EQ(screen::headless_attribute(3, 75), 0x1E);
    EXPECT_EQ(screen::headless_attribute(3, 80), 0x1E);
    EXPECT_EQ(screen::headless_character(4, 1), ' ');
    int row = 0, column = 0;
    screen::get_cursor(row, column);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 80);
}

TEST_F(Primitives, AttributeZeroKeepsEachCellsAttribute) {
    // Two attributes meet between columns 3 and 4, so the string written over them shows that each
    // cell keeps its own rather than taking that of the first.
    screen::clear_window(0x70, 5, 1, 5, 3);
    screen::clear_window(0x1F, 5, 4, 5, 80);
    screen::set_cursor(5, 1);
    screen::put_string(0, "abcde");
    EXPECT_EQ(screen::headless_text(5, 1, 5), "abcde");
    const uint8_t expected[] = {0x70, 0x70, 0x70, 0x1F, 0x1F};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screen::headless_attribute(5, i + 1), expected[i]) << i;
    // The string left the cursor at column 6, so this writes the cell after it.
    screen::put_char(0, 'z');
    EXPECT_EQ(screen::headless_attribute(5, 6), 0x1F);
}

TEST_F(Primitives, SaveAndRestoreGiveBackTheIdenticalScreenWithTheCursorAt25_80) {
    for (int row = 1; row <= 25; ++row) {
        screen::set_cursor(row, 1);
        for (int column = 1; column <= 80; ++column) {
            // The attribute runs from 8 to 25 * 7 + 80 = 255, so it is never 0, which would keep
            // the old one. The character may pass 255 and wraps: 25 + 240 = 265 is stored as 9.
            screen::put_char(static_cast<uint8_t>(row * 7 + column),
                             static_cast<uint8_t>(row + column * 3));
        }
    }
    uint8_t saved[screen::kScreenSaveBytes];
    screen::save_screen(saved);
    // Each cell is saved as its character and then its attribute, so a row takes 160 bytes and row
    // 2 starts at index 160.
    EXPECT_EQ(saved[0], 1 + 3);
    EXPECT_EQ(saved[1], 7 + 1);
    EXPECT_EQ(saved[2 * 80 + 0], 2 + 3);  // row 2 follows row 1
    uint8_t again[screen::kScreenSaveBytes];
    // The last comparison uses this copy, so it still holds the first screen even if the restore
    // were to change its buffer.
    std::memcpy(again, saved, sizeof saved);

    screen::clear_window(0x4F, 1, 1, 25, 80);
    screen::set_cursor(10, 10);
    screen::put_string(0x07, "something else");
    screen::restore_screen(saved);
    int row = 0, column = 0;
    screen::get_cursor(row, column);
    EXPECT_EQ(row, 25);
    EXPECT_EQ(column, 80);

    uint8_t after[screen::kScreenSaveBytes];
    screen::save_screen(after);
    EXPECT_EQ(std::memcmp(after, again, sizeof after), 0);
}

TEST_F(Primitives, DrawLineRightAndDownStopAtTheEdges) {
    screen::set_cursor(2, 1);
    // Direction 1 draws to the right and 0 downwards. The length counts both end characters, so 5
    // gives one start, three middle cells and one end.
    screen::draw_line(0x0E, 1, 5, '<', '-', '>');
    EXPECT_EQ(screen::headless_text(2, 1, 6),
              "<--->"
              " ");

    screen::set_cursor(22, 3);
    screen::draw_line(0x0E, 0, 6, 'T', '|', 'B');  // would reach row 27: stops at row 25
    EXPECT_EQ(screen::headless_character(22, 3), 'T');
    EXPECT_EQ(screen::headless_character(23, 3), '|');
    EXPECT_EQ(screen::headless_character(25, 3), 'B');
    EXPECT_EQ(screen::headless_attribute(24, 3), 0x0E);

    screen::set_cursor(7, 78);
    // Six cells from column 78 would reach column 83. The line is shortened to three and still
    // gets its end character, at column 80.
    screen::draw_line(0x0E, 1, 6, '[', '=', ']');
    EXPECT_EQ(screen::headless_text(7, 78, 3), "[=]");
}

TEST_F(Primitives, ScrollingMovesTheRectangleAndBlanksTheFreedLine) {
    for (int row = 2; row <= 4; ++row) {
        screen::set_cursor(row, 2);
        screen::put_string(0x07, row == 2 ? "one" : row == 3 ? "two" : "six");
    }
    screen::set_cursor(3, 1);
    screen::put_char(0x07, '#');  // outside the rectangle's columns: stays

    // The rectangle is given as top, left, bottom, right. Row 2 takes "two", row 3 takes "six",
    // "one" is lost, and row 4 becomes blank in the new attribute.
    screen::scroll_window_up(0x30, 2, 2, 4, 4);
    EXPECT_EQ(screen::headless_text(2, 1, 4), " two");
    EXPECT_EQ(screen::headless_text(3, 1, 4), "#six");
    EXPECT_EQ(screen::headless_text(4, 2, 3), "   ");
    EXPECT_EQ(screen::headless_attribute(4, 3), 0x30);

    screen::scroll_window_down(0x40, 2, 2, 4, 4);
    EXPECT_EQ(screen::headless_text(2, 2, 3), "   ");
    EXPECT_EQ(screen::headless_attribute(2, 2), 0x40);
    EXPECT_EQ(screen::headless_text(3, 1, 4), "#two");
    EXPECT_EQ(screen::headless_text(4, 2, 3), "six");
}

TEST_F(Primitives, ReadAndWriteCellUseAttributeTimes256PlusCharacterAndMoveTheCursor) {
    screen::write_cell(9, 40, 0x1F41);
    EXPECT_EQ(screen::headless_character(9, 40), 'A');
    EXPECT_EQ(screen::headless_attribute(9, 40), 0x1F);
    // Moves the cursor away first, so that finding it at 9,40 afterwards shows that read_cell()
    // put it there.
    screen::set_cursor(1, 1);
    EXPECT_EQ(screen::read_cell(9, 40), 0x1F41);
    int row = 0, column = 0;
    screen::get_cursor(row, column);
    EXPECT_EQ(row, 9);
    EXPECT_EQ(column, 40);
    EXPECT_EQ(screen::read_cell(0, 0), screen::read_cell(25, 80));
}

TEST_F(Primitives, ClearWindowFillsOnlyItsRectangle) {
    screen::clear_window(0x1F, 2, 3, 4, 6);
    // Two opposite corners must be filled, while the cells just above, to the right and below keep
    // the attribute 0x07 of the new page.
    EXPECT_EQ(screen::headless_attribute(2, 3), 0x1F);
    EXPECT_EQ(screen::headless_attribute(4, 6), 0x1F);
    EXPECT_EQ(screen::headless_attribute(1, 3), 0x07);
    EXPECT_EQ(screen::headless_attribute(2, 7), 0x07);
    EXPECT_EQ(screen::headless_attribute(5, 3), 0x07);
}

}  // namespace
