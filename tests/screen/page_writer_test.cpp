#include <gtest/gtest.h>

#include <string>

#include "screen/headless.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

class PageWriter : public ::testing::Test {
  protected:
    void SetUp() override { headless_begin(); }
};

std::size_t count_of(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

TEST_F(PageWriter, MovingAHighlightWritesOnlyAFewDozenBytes) {
    for (int row = 5; row <= 20; ++row) {
        set_cursor(row, 10);
        put_string(0x1F, "Menu item text here.");  // 20 cells
    }
    headless_take_terminal_output();

    set_cursor(12, 10);
    put_string(0x71, "Menu item text here.");
    const std::string sent = headless_take_terminal_output();
    EXPECT_GE(sent.size(), 20u);
    EXPECT_LE(sent.size(), 72u) << sent;
    EXPECT_NE(sent.find("Menu item text here."), std::string::npos);
    EXPECT_EQ(count_of(sent, "\x1b[0;34;47m"), 1u);  // the attribute is set once, not per cell

    EXPECT_EQ(headless_take_terminal_output(), "");  // nothing changed since
}

TEST_F(PageWriter, OnlyTheChangedCellIsWrittenWithBoxCharactersAsUtf8) {
    headless_take_terminal_output();
    set_cursor(4, 7);
    put_char(0x07, 0xCD);
    put_char(0x07, 0);
    const std::string sent = headless_take_terminal_output();
    // Row 4, column 7, and character 0 shown as a blank; nothing else.
    EXPECT_NE(sent.find("\x1b[4;7H\xE2\x95\x90 "), std::string::npos) << sent;
    EXPECT_EQ(sent.find("\xE2\x95\x90 ") + 4, sent.find("\x1b[?25h")) << sent;
}

TEST_F(PageWriter, TerminalOf24RowsShowsAllButRow25) {
    set_cursor(24, 1);
    put_string(0x07, "row twenty-four");
    set_cursor(25, 1);
    put_string(0x07, "row twenty-five");
    headless_resize(24, 80);
    const std::string sent = headless_take_terminal_output();
    EXPECT_NE(sent.find("row twenty-four"), std::string::npos);
    EXPECT_EQ(sent.find("row twenty-five"), std::string::npos);
    EXPECT_EQ(sent.find("\x1b[25"), std::string::npos);
}

TEST_F(PageWriter, TooSmallTerminalShowsTheNeededSizeAndComesBackWhole) {
    set_cursor(10, 30);
    put_string(0x1E, "chart data");
    headless_take_terminal_output();

    headless_resize(20, 60);
    std::string sent = headless_take_terminal_output();
    EXPECT_NE(sent.find("of at least 80 columns"), std::string::npos) << sent;
    EXPECT_NE(sent.find("This one has 60 x 20"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("chart data"), std::string::npos);

    set_cursor(11, 30);
    put_string(0x1E, "more data");
    EXPECT_EQ(headless_take_terminal_output(), "");  // the notice stays while too small

    headless_resize(22, 75);  // still too small: the notice tells the new size
    sent = headless_take_terminal_output();
    EXPECT_NE(sent.find("This one has 75 x 22"), std::string::npos) << sent;

    headless_resize(25, 80);
    sent = headless_take_terminal_output();
    EXPECT_NE(sent.find("chart data"), std::string::npos);
    EXPECT_NE(sent.find("more data"), std::string::npos);
    EXPECT_GT(sent.size(), 2000u);  // every cell again
}

TEST_F(PageWriter, CursorIsShownWhereTheProgramPutsIt) {
    headless_take_terminal_output();
    set_cursor(3, 20);
    std::string sent = headless_take_terminal_output();
    EXPECT_EQ(sent, "\x1b[3;20H");
    put_char(0x07, 'x');
    sent = headless_take_terminal_output();
    // Hidden while cells are written, then shown at the cursor after the 'x'.
    EXPECT_EQ(sent.find("\x1b[?25l"), 0u) << sent;
    EXPECT_NE(sent.find("x\x1b[?25h"), std::string::npos) << sent;
}

}  // namespace
