/*
 * Opens the help window on a headless screen, feeds it queued keys and reads the cells back.
 * show() sets the context and the cursor, then calls show_help; when the keys run out, the
 * KeysExhausted exception ends the call with the window still drawn, which is why most tests
 * expect false and then inspect the screen. The cursor decides where the window stands, so the
 * rows and columns checked follow from the position passed in. The help context and core::record
 * are global and are set up again for each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "input/help_viewer.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "screen/windows.h"
#include "store_scratch.h"

namespace {

constexpr int16_t kShortTopic = 3;   // three lines
constexpr int16_t kLongTopic = 20;   // twenty lines
constexpr int16_t kHugeTopic = 600;  // more lines than the store can take

std::string numbered(int i) {
    return "line " + std::to_string(i);
}

// The topics have no end marks: topics 3 and 20 stop at the next dot line, and topic 600 runs to
// the end of the file.
std::string fixture_help_file() {
    std::string text = ".. fixture\r\n.3\r\none\r\ntwo\r\nthree\r\n.20\r\n";
    for (int i = 0; i < 20; ++i) text += numbered(i) + "\r\n";
    text += ".600\r\n";
    for (int i = 0; i < 600; ++i) text += "x\r\n";
    return text;
}

std::string trimmed(std::string text) {
    // For a text of spaces alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class HelpViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen::headless_begin();
        build_default_record(core::record);
        screen::apply_colours();
        // Written after build_default_record, so the default record cannot replace the folder.
        std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/",
                      scratch.path.c_str());
        write_text_file("VORNEL.HLP", fixture_help_file());
    }
    // The context outlives the fixture object; resetting it keeps one test's topic from reaching
    // the next.
    void TearDown() override { input::set_help_context(0); }

    // Shows help for context with the cursor at (row, column) and the keys
    // given; false when the keys ran out with the window still open.
    bool show(int16_t context, int row, int column, const std::vector<uint16_t>& keys) {
        input::set_help_context(context);
        screen::set_cursor(row, column);
        screen::headless_push_keys(keys);
        try {
            input::show_help();
            return true;
        } catch (const screen::KeysExhausted&) {
            return false;
        }
    }
    uint8_t help_attribute() const {
        return static_cast<uint8_t>(core::record.colours[core::kHelpScreen]);
    }
    std::string text_row(int top, int left, int line) {
        return trimmed(screen::headless_text(top + 1 + line, left + 1, 59));
    }
    // Reads three cells of a frame row, top or bottom. They hold an arrow in brackets when there
    // is more text that way, and the plain double line otherwise.
    std::string indicator(int row, int left) { return screen::headless_text(row, left + 55, 3); }

    ScratchFolder scratch;
};

struct Placement {
    int cursor_row;
    int cursor_column;
    int top;
    int left;
};

TEST_F(HelpViewerTest, WindowStandsAwayFromTheCursor) {
    // The limits lie between rows 11 and 12 and between columns 39 and 40. A cursor in row 12
    // sends the window to rows 2 to 11, which end just above it; a cursor in row 11 sends it to
    // rows 15 to 24.
    const std::vector<Placement> cases = {
        {5, 10, 15, 15}, {11, 39, 15, 15}, {12, 39, 2, 15}, {20, 10, 2, 15},
        {5, 40, 15, 5},  {20, 70, 2, 5},   {1, 1, 15, 15},  {25, 80, 2, 5},
    };
    for (const Placement& p : cases) {
        // Wipes the window that the previous case left open, so its frame cannot satisfy the
        // checks of this one.
        screen::headless_begin();
        ASSERT_FALSE(show(kShortTopic, p.cursor_row, p.cursor_column, {}));
        // The frame cells are code page 437 double lines: C9 and BB are the top corners, C8 and BC
        // the bottom ones, BA the sides.
        EXPECT_EQ(screen::headless_character(p.top, p.left), 0xC9)
            << p.cursor_row << "," << p.cursor_column;
        EXPECT_EQ(screen::headless_character(p.top, p.left + 60), 0xBB);
        EXPECT_EQ(screen::headless_character(p.top + 9, p.left), 0xC8);
        EXPECT_EQ(screen::headless_character(p.top + 9, p.left + 60), 0xBC);
        EXPECT_EQ(screen::headless_character(p.top + 5, p.left), 0xBA);
        EXPECT_EQ(screen::headless_character(p.top + 5, p.left + 60), 0xBA);
        EXPECT_EQ(screen::headless_attribute(p.top, p.left), help_attribute());
        EXPECT_EQ(text_row(p.top, p.left, 0), "one");
    }
}

TEST_F(HelpViewerTest, ShortTopicFillsTheTopRowsWithoutIndicators) {
    // Three lines fit into the eight text rows, so Down and Up have nothing to scroll and no arrow
    // appears.
    ASSERT_FALSE(show(kShortTopic, 5, 10, {screen::kKeyDown, screen::kKeyUp}));
    EXPECT_EQ(text_row(15, 15, 0), "one");
    EXPECT_EQ(text_row(15, 15, 1), "two");
    EXPECT_EQ(text_row(15, 15, 2), "three");
    EXPECT_EQ(text_row(15, 15, 3), "");
    EXPECT_EQ(screen::headless_attribute(16, 16), help_attribute());
    EXPECT_EQ(indicator(15, 15), "\xCD\xCD\xCD");
    EXPECT_EQ(indicator(24, 15), "\xCD\xCD\xCD");
}

TEST_F(HelpViewerTest, LongTopicScrollsToItsEndAndBack) {
    ASSERT_FALSE(show(kLongTopic, 20, 50, {}));
    EXPECT_EQ(text_row(2, 5, 0), numbered(0));
    EXPECT_EQ(text_row(2, 5, 7), numbered(7));
    EXPECT_EQ(indicator(2, 5), "\xCD\xCD\xCD");
    // In code page 437 0x19 is the down arrow and 0x18 the up arrow.
    EXPECT_EQ(indicator(11, 5), "[\x19]");

    screen::headless_begin();
    ASSERT_FALSE(show(kLongTopic, 20, 50, std::vector<uint16_t>(13, screen::kKeyDown)));
    EXPECT_EQ(text_row(2, 5, 0), numbered(12));
    EXPECT_EQ(text_row(2, 5, 7), numbered(19));
    EXPECT_EQ(indicator(2, 5), "[\x18]");
    EXPECT_EQ(indicator(11, 5), "\xCD\xCD\xCD");

    std::vector<uint16_t> keys(12, screen::kKeyDown);
    keys.insert(keys.end(), 3, screen::kKeyUp);
    screen::headless_begin();
    ASSERT_FALSE(show(kLongTopic, 20, 50, keys));
    EXPECT_EQ(text_row(2, 5, 0), numbered(9));
    EXPECT_EQ(text_row(2, 5, 7), numbered(16));
    EXPECT_EQ(indicator(2, 5), "[\x18]");
    EXPECT_EQ(indicator(11, 5), "[\x19]");
}

// PgDn and PgUp move a page, Home and End to the ends; each shows whole
// rows and the indicators of where the text stands.
TEST_F(HelpViewerTest, PagesAndEndsMoveTheLongTopic) {
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        int first_shown;
    };
    const Case cases[] = {
        {"pgdn", {screen::kKeyPgDn}, 8},
        {"pgdn_twice_stops_at_the_end", {screen::kKeyPgDn, screen::kKeyPgDn, screen::kKeyPgDn}, 12},
        {"end", {screen::kKeyEnd}, 12},
        {"end_then_pgup", {screen::kKeyEnd, screen::kKeyPgUp}, 4},
        {"down_then_pgup_stops_at_the_start", {screen::kKeyDown, screen::kKeyPgUp}, 0},
        {"end_then_home", {screen::kKeyEnd, screen::kKeyHome}, 0},
        {"end_then_up", {screen::kKeyEnd, screen::kKeyUp}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen::headless_begin();
        ASSERT_FALSE(show(kLongTopic, 20, 50, c.keys));
        for (int line = 0; line < 8; ++line)
            EXPECT_EQ(text_row(2, 5, line), numbered(c.first_shown + line)) << line;
        EXPECT_EQ(indicator(2, 5), c.first_shown > 0 ? "[\x18]" : "\xCD\xCD\xCD");
        EXPECT_EQ(indicator(11, 5), c.first_shown < 12 ? "[\x19]" : "\xCD\xCD\xCD");
    }
    // A topic shorter than the window does not move.
    screen::headless_begin();
    ASSERT_FALSE(show(kShortTopic, 5, 10, {screen::kKeyPgDn, screen::kKeyEnd}));
    EXPECT_EQ(text_row(15, 15, 0), "one");
    EXPECT_EQ(text_row(15, 15, 2), "three");
}

struct WindowMessage {
    const char* what;
    int16_t context;
    bool remove_help_file;
    const char* window_text;
    const char* message_line;
};

TEST_F(HelpViewerTest, MessagesInTheWindowWaitForEsc) {
    // An absent file and an unknown topic give the same window text; the message line alone tells
    // them apart. The case that removes the file has to come last, since the others still read it.
    const std::vector<WindowMessage> cases = {
        {"no topic", 77, false, "No help found for this situation.", ""},
        {"store full", kHugeTopic, false, "Error reading help file.",
         "Element beyond the array's reach in line 316 of virtual3"},
        {"no help file", kShortTopic, true, "No help found for this situation.",
         "Cannot find help file"},
    };
    for (const WindowMessage& c : cases) {
        screen::headless_begin();
        // The bare name is resolved against the working directory, so this reaches the fixture
        // file only while the scratch folder is that directory.
        if (c.remove_help_file) std::filesystem::remove("VORNEL.HLP");
        // None of these keys closes the message, so the queue runs dry with the window open and
        // show() returns false.
        ASSERT_FALSE(show(c.context, 5, 10, {'x', screen::kKeyEnter, screen::kKeyDown})) << c.what;
        EXPECT_EQ(trimmed(screen::headless_text(17, 20, 40)), c.window_text) << c.what;
        EXPECT_EQ(trimmed(screen::headless_text(19, 20, 40)), "Press [ESC] to continue...")
            << c.what;
        EXPECT_EQ(trimmed(screen::headless_text(3, 6, 69)), c.message_line) << c.what;
        EXPECT_EQ(trimmed(screen::headless_text(16, 16, 59)), "") << c.what;
    }
}

TEST_F(HelpViewerTest, ClosingGivesBackTheScreenTheCursorAndRemovesTheStore) {
    // Gives the cells varied contents that depend on their position, so a block put back in the
    // wrong place or left out shows up in the comparison. Row 1, column 1 gets attribute (7 + 1) %
    // 200 + 1 = 9 and the letter B.
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            screen::write_cell(
                row, column,
                static_cast<uint16_t>(((row * 7 + column) % 200 + 1) << 8 | ('A' + column % 26)));
    screen::set_cursor(4, 33);
    std::array<uint8_t, screen::kScreenSaveBytes> before{};
    screen::save_screen(before.data());
    input::set_help_context(kLongTopic);
    screen::set_cursor(4, 33);
    // Scrolls first, so that the window has been redrawn several times before Esc closes it.
    screen::headless_push_keys(
        {screen::kKeyDown, screen::kKeyDown, screen::kKeyUp, screen::kKeyEsc});
    EXPECT_TRUE(input::show_help());
    int row, column;
    screen::headless_cursor(row, column);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 33);
    std::array<uint8_t, screen::kScreenSaveBytes> after{};
    screen::save_screen(after.data());
    EXPECT_EQ(before, after);
    EXPECT_FALSE(std::filesystem::exists(input::kHelpStoreName));
}

TEST_F(HelpViewerTest, StoreLeftFromAnEarlierRequestIsReplaced) {
    // The bytes are plain text, not a store, so the topic can only appear if show_help makes a new
    // store under this name.
    write_text_file(input::kHelpStoreName, "stale bytes of a request cut short");
    ASSERT_FALSE(show(kShortTopic, 5, 10, {}));
    EXPECT_EQ(text_row(15, 15, 0), "one");
}

TEST_F(HelpViewerTest, ShippedTopicsShowInTheWindow) {
    std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/data/",
                  VORNEL_SOURCE_DIR);
    for (int16_t context = 1001; context <= 1039; ++context) {
        screen::headless_begin();
        ASSERT_FALSE(show(context, 5, 10, {})) << context;
        EXPECT_NE(text_row(15, 15, 0), "") << context;
        // With the window at 15,15 the message for an unknown topic would stand in row 17, the
        // second text row.
        EXPECT_EQ(trimmed(screen::headless_text(17, 20, 40)).find("No help found"),
                  std::string::npos)
            << context;
    }
}

}  // namespace
