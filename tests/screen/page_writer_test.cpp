#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/cp437.h"
#include "screen/headless.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/windows.h"
#include "tests/support/terminal_model.h"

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
    // The attribute is set once, not per cell, and only its changed parts.
    EXPECT_EQ(count_of(sent, "\x1b[34;47m"), 1u) << sent;
    EXPECT_EQ(count_of(sent, "\x1b["), 2u) << sent;  // the move there and the colour

    EXPECT_EQ(headless_take_terminal_output(), "");  // nothing changed since
}

TEST_F(PageWriter, OnlyTheChangedCellIsWrittenWithBoxCharactersAsUtf8) {
    headless_take_terminal_output();
    set_cursor(4, 7);
    put_char(0x07, 0xCD);
    put_char(0x07, 0);
    const std::string sent = headless_take_terminal_output();
    // Row 4, column 7, and character 0 shown as a blank, which leaves the
    // cursor where the page has it; nothing else.
    EXPECT_EQ(sent, "\x1b[4;7H\xE2\x95\x90 ");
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
    // Written where the cursor is, which leaves the cursor just after it.
    EXPECT_EQ(headless_take_terminal_output(), "x");

    // Hidden only while it is on row 25 of a terminal of 24 rows.
    headless_resize(24, 80);
    headless_take_terminal_output();
    set_cursor(25, 1);
    sent = headless_take_terminal_output();
    EXPECT_EQ(sent, "\x1b[?25l");
    set_cursor(5, 1);
    sent = headless_take_terminal_output();
    EXPECT_EQ(sent.substr(sent.size() - 6), "\x1b[?25h") << sent;
    EXPECT_LE(sent.size(), 6u + 4u) << sent;  // "\x1b[5H" at most
}

// Where the model differs from the page on the rows the terminal shows, or
// "" when it shows the page.
std::string difference(const TerminalModel& model, int visible_rows) {
    TerminalModel& shown = const_cast<TerminalModel&>(model);
    for (int row = 1; row <= visible_rows; ++row)
        for (int column = 1; column <= kScreenColumns; ++column) {
            const ModelCell& cell = shown.at(row - 1, column - 1);
            if (cell.character != cp437_to_unicode(headless_character(row, column)) ||
                cell.attribute != headless_attribute(row, column))
                return "cell " + std::to_string(row) + "," + std::to_string(column);
        }
    int row = 0, column = 0;
    headless_cursor(row, column);
    if (row <= visible_rows && (model.row != row - 1 || model.column != column - 1))
        return "cursor at " + std::to_string(model.row + 1) + "," +
               std::to_string(model.column + 1) + ", page has it at " + std::to_string(row) + "," +
               std::to_string(column);
    if (model.cursor_visible != (row <= visible_rows)) return "cursor visibility";
    return "";
}

// Random drawing of every kind the screens do; after each flush a terminal
// fed the bytes shows exactly the page.
TEST_F(PageWriter, EveryFlushBringsATerminalToThePage) {
    constexpr uint8_t kAttributes[] = {0x07, 0x1F, 0x1E, 0x71, 0xF4, 0x70, 0x30, 0x9E};
    for (int rows : {25, 24}) {
        headless_begin();
        headless_resize(rows, 80);
        TerminalModel model(rows, 80);
        std::mt19937 random(rows);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        for (int step = 0; step < 400; ++step) {
            const uint8_t attribute = kAttributes[pick(0, 7)];
            switch (pick(0, 6)) {
                case 0:
                    clear_window(attribute, pick(1, 25), pick(1, 80), pick(1, 25), pick(1, 80));
                    break;
                case 1:
                    scroll_window_up(attribute, pick(1, 12), 1, pick(13, 25), 80);
                    break;
                case 2:
                    scroll_window_down(attribute, pick(1, 12), pick(1, 10), pick(13, 25),
                                       pick(70, 80));
                    break;
                case 3: {  // up to the last column, then just below it
                    const int row = pick(1, 24);
                    set_cursor(row, 75);
                    put_string(attribute, "edge!");
                    set_cursor(row + 1, pick(70, 80));
                    put_char(attribute, 'v');
                    break;
                }
                default: {
                    set_cursor(pick(1, 25), pick(1, 80));
                    std::string text;
                    for (int n = pick(1, 30); n > 0; --n)
                        text +=
                            static_cast<char>(pick(0, 3) == 0 ? pick(1, 255) : 'a' + pick(0, 3));
                    put_string(pick(0, 4) == 0 ? 0 : attribute, text.c_str());
                    set_cursor(pick(1, 25), pick(1, 80));
                }
            }
            model.feed(headless_take_terminal_output());
            ASSERT_TRUE(model.faults.empty()) << model.faults[0] << " at step " << step;
            ASSERT_EQ(difference(model, rows), "") << "step " << step << ", " << rows << " rows";
        }
    }
}

}  // namespace
