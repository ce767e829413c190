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
    void SetUp() override { screen::headless_begin(); }
};

std::size_t count_of(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

TEST_F(PageWriter, MovingAHighlightWritesOnlyAFewDozenBytes) {
    for (int row = 5; row <= 20; ++row) {
        screen::set_cursor(row, 10);
        screen::put_string(0x1F, "Menu item text here.");  // 20 cells
    }
    screen::headless_take_terminal_output();

    screen::set_cursor(12, 10);
    screen::put_string(0x71, "Menu item text here.");
    const std::string sent = screen::headless_take_terminal_output();
    EXPECT_GE(sent.size(), 20u);
    EXPECT_LE(sent.size(), 72u) << sent;
    EXPECT_NE(sent.find("Menu item text here."), std::string::npos);
    // The attribute is set once, not per cell, and only its changed parts.
    EXPECT_EQ(count_of(sent, "\x1b[34;47m"), 1u) << sent;
    EXPECT_EQ(count_of(sent, "\x1b["), 2u) << sent;  // the move there and the colour

    EXPECT_EQ(screen::headless_take_terminal_output(), "");  // nothing changed since
}

TEST_F(PageWriter, OnlyTheChangedCellIsWrittenWithBoxCharactersAsUtf8) {
    screen::headless_take_terminal_output();
    screen::set_cursor(4, 7);
    screen::put_char(0x07, 0xCD);
    screen::put_char(0x07, 0);
    const std::string sent = screen::headless_take_terminal_output();
    // Row 4, column 7, and character 0 shown as a blank, which leaves the
    // cursor where the page has it; nothing else.
    EXPECT_EQ(sent, "\x1b[4;7H\xE2\x95\x90 ");
}

TEST_F(PageWriter, TerminalOf24RowsShowsAllButRow25) {
    screen::set_cursor(24, 1);
    screen::put_string(0x07, "row twenty-four");
    screen::set_cursor(25, 1);
    screen::put_string(0x07, "row twenty-five");
    screen::headless_resize(24, 80);
    const std::string sent = screen::headless_take_terminal_output();
    EXPECT_NE(sent.find("row twenty-four"), std::string::npos);
    EXPECT_EQ(sent.find("row twenty-five"), std::string::npos);
    EXPECT_EQ(sent.find("\x1b[25"), std::string::npos);
}

TEST_F(PageWriter, TooSmallTerminalShowsTheNeededSizeAndComesBackWhole) {
    screen::set_cursor(10, 30);
    screen::put_string(0x1E, "chart data");
    screen::headless_take_terminal_output();

    screen::headless_resize(20, 60);
    std::string sent = screen::headless_take_terminal_output();
    EXPECT_NE(sent.find("of at least 80 columns"), std::string::npos) << sent;
    EXPECT_NE(sent.find("This one has 60 x 20"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("chart data"), std::string::npos);

    screen::set_cursor(11, 30);
    screen::put_string(0x1E, "more data");
    EXPECT_EQ(screen::headless_take_terminal_output(), "");  // the notice stays while too small

    screen::headless_resize(22, 75);  // still too small: the notice tells the new size
    sent = screen::headless_take_terminal_output();
    EXPECT_NE(sent.find("This one has 75 x 22"), std::string::npos) << sent;

    screen::headless_resize(25, 80);
    sent = screen::headless_take_terminal_output();
    EXPECT_NE(sent.find("chart data"), std::string::npos);
    EXPECT_NE(sent.find("more data"), std::string::npos);
    EXPECT_GT(sent.size(), 2000u);  // every cell again
}

TEST_F(PageWriter, CursorIsShownWhereTheProgramPutsIt) {
    screen::headless_take_terminal_output();
    screen::set_cursor(3, 20);
    std::string sent = screen::headless_take_terminal_output();
    EXPECT_EQ(sent, "\x1b[3;20H");
    screen::put_char(0x07, 'x');
    // Written where the cursor is, which leaves the cursor just after it.
    EXPECT_EQ(screen::headless_take_terminal_output(), "x");

    // Hidden only while it is on row 25 of a terminal of 24 rows.
    screen::headless_resize(24, 80);
    screen::headless_take_terminal_output();
    screen::set_cursor(25, 1);
    sent = screen::headless_take_terminal_output();
    EXPECT_EQ(sent, "\x1b[?25l");
    screen::set_cursor(5, 1);
    sent = screen::headless_take_terminal_output();
    EXPECT_EQ(sent.substr(sent.size() - 6), "\x1b[?25h") << sent;
    EXPECT_LE(sent.size(), 6u + 4u) << sent;  // "\x1b[5H" at most
}

// Where the model differs from the page on the rows the terminal shows, or
// "" when it shows the page.
std::string difference(const TerminalModel& model, int visible_rows) {
    TerminalModel& shown = const_cast<TerminalModel&>(model);
    for (int row = 1; row <= visible_rows; ++row)
        for (int column = 1; column <= screen::kScreenColumns; ++column) {
            const ModelCell& cell = shown.at(row - 1, column - 1);
            if (cell.character != core::cp437_to_unicode(screen::headless_character(row, column)) ||
                cell.attribute != screen::headless_attribute(row, column))
                return "cell " + std::to_string(row) + "," + std::to_string(column);
        }
    int row = 0, column = 0;
    screen::headless_cursor(row, column);
    if (row <= visible_rows && (model.row != row - 1 || model.column != column - 1))
        return "cursor at " + std::to_string(model.row + 1) + "," +
               std::to_string(model.column + 1) + ", page has it at " + std::to_string(row) + "," +
               std::to_string(column);
    if (model.cursor_visible != (row <= visible_rows)) return "cursor visibility";
    return "";
}

// A list of whole-width rows scrolled by one line is moved by the terminal
// (a scroll region and an index or reverse index), not written again; a
// change too small to be worth it is written as before.
TEST_F(PageWriter, ListScrolledByOneLineIsMovedByTheTerminal) {
    const struct {
        bool up;
        const char* region;
        const char* moved;  // the move to the row where the list moves
    } cases[] = {{true, "\x1b[4;23r", "\x1b[23H\n"}, {false, "\x1b[4;23r", "\x1b[4H\x1bM"}};
    for (const auto& c : cases) {
        screen::headless_begin();
        screen::headless_resize(25, 80);  // painted whole, so the model knows every cell
        TerminalModel model(25, 80);
        auto line = [](int n) {
            std::string text = "Entry " + std::to_string(n) + " ";
            while (text.size() < 78) text += static_cast<char>('a' + (n + text.size()) % 26);
            return text;
        };
        for (int row = 4; row <= 23; ++row) {
            screen::set_cursor(row, 2);
            screen::put_string(0x1F, line(row).c_str());
        }
        model.feed(screen::headless_take_terminal_output());
        if (c.up)
            screen::scroll_window_up(0x1F, 4, 1, 23, 80);
        else
            screen::scroll_window_down(0x1F, 4, 1, 23, 80);
        screen::set_cursor(c.up ? 23 : 4, 2);
        screen::put_string(0x1F, line(99).c_str());
        const std::string sent = screen::headless_take_terminal_output();
        EXPECT_NE(sent.find(std::string(c.region) + c.moved + "\x1b[r"), std::string::npos) << sent;
        EXPECT_LT(sent.size(), 200u) << sent;
        model.feed(sent);
        ASSERT_TRUE(model.faults.empty()) << model.faults[0];
        EXPECT_EQ(difference(model, 25), "") << (c.up ? "up" : "down");
    }
    // Two rows that trade places differ too little for a region.
    screen::set_cursor(10, 2);
    screen::put_string(0x1F, "short");
    screen::headless_take_terminal_output();
    screen::scroll_window_up(0x1F, 10, 1, 11, 80);
    EXPECT_EQ(screen::headless_take_terminal_output().find("\x1b[r"), std::string::npos);
}

// Random drawing of every kind the screens do; after each flush a terminal
// fed the bytes shows exactly the page.
TEST_F(PageWriter, EveryFlushBringsATerminalToThePage) {
    constexpr uint8_t kAttributes[] = {0x07, 0x1F, 0x1E, 0x71, 0xF4, 0x70, 0x30, 0x9E};
    for (int rows : {25, 24}) {
        screen::headless_begin();
        screen::headless_resize(rows, 80);
        TerminalModel model(rows, 80);
        std::mt19937 random(rows);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        for (int step = 0; step < 400; ++step) {
            const uint8_t attribute = kAttributes[pick(0, 7)];
            switch (pick(0, 6)) {
                case 0:
                    screen::clear_window(attribute, pick(1, 25), pick(1, 80), pick(1, 25),
                                         pick(1, 80));
                    break;
                case 1:
                    screen::scroll_window_up(attribute, pick(1, 12), 1, pick(13, 25), 80);
                    break;
                case 2:
                    screen::scroll_window_down(attribute, pick(1, 12), pick(1, 10), pick(13, 25),
                                               pick(70, 80));
                    break;
                case 3: {  // up to the last column, then just below it
                    const int row = pick(1, 24);
                    screen::set_cursor(row, 75);
                    screen::put_string(attribute, "edge!");
                    screen::set_cursor(row + 1, pick(70, 80));
                    screen::put_char(attribute, 'v');
                    break;
                }
                default: {
                    screen::set_cursor(pick(1, 25), pick(1, 80));
                    std::string text;
                    for (int n = pick(1, 30); n > 0; --n)
                        text +=
                            static_cast<char>(pick(0, 3) == 0 ? pick(1, 255) : 'a' + pick(0, 3));
                    screen::put_string(pick(0, 4) == 0 ? 0 : attribute, text.c_str());
                    screen::set_cursor(pick(1, 25), pick(1, 80));
                }
            }
            model.feed(screen::headless_take_terminal_output());
            ASSERT_TRUE(model.faults.empty()) << model.faults[0] << " at step " << step;
            ASSERT_EQ(difference(model, rows), "") << "step " << step << ", " << rows << " rows";
        }
    }
}

}  // namespace
