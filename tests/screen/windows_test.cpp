/*
 * Checks the windows, banners, messages and colours by drawing on a headless page and reading back
 * characters and attributes. The fixture clears the core record, gives it the colour set and
 * starts a fresh page, since the drawing calls take their colours from that record. Tests of
 * messages and progress first call apply_colours, which carries the record's categories into the
 * colour state. Questions get their keys from a queue filled beforehand, and their beeps are
 * recorded for checking.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/colour_sets.h"
#include "core/core_record.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

// The parameter is a reference to an array of the exact size, so a set of another length does not
// compile.
void use_colours(const int16_t (&set)[core::kColourCategories]) {
    for (int i = 0; i < core::kColourCategories; ++i) core::record.colours[i] = set[i];
}

class Windows : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&core::record, 0, sizeof core::record);
        use_colours(core::kColourSet);
        screen::headless_begin();
    }
};

struct BannerCase {
    int16_t chart_type;
    int16_t slot;
    const char* type_banner;  // at (4, 9); null: nothing there
    const char* slot_banner;  // at (4, 62)
};

TEST_F(Windows, ChartBannersFollowChartTypeAndSlotInTheFramesColour) {
    // The type and the slot are judged separately: type 7 has no banner but slot 1 still shows
    // Chart B. Type 3 shows no slot banner even with a valid slot.
    const BannerCase cases[] = {
        {0, 0, "\xB5 Natal Chart \xC6", "\xB5 Chart A \xC6"},
        {1, 1, "\xB5 Transit Chart \xC6", "\xB5 Chart B \xC6"},
        {2, 0, "\xB5 Progressed Chart \xC6", "\xB5 Chart A \xC6"},
        {3, 1, "\xB5 Comparative Chart \xC6", nullptr},
        {7, 1, nullptr, "\xB5 Chart B \xC6"},  // a damaged record: no type banner
        {-2, 5, nullptr, nullptr},
    };
    for (const BannerCase& c : cases) {
        // A fresh page for each case, so that a banner from the case before cannot pass for this
        // one's.
        screen::headless_begin();
        core::record.chart_type = c.chart_type;
        core::record.current_slot = c.slot;
        screen::draw_work_window();
        screen::draw_chart_banner();
        const std::string frame_edge(30, static_cast<char>(0xCD));
        // Where no banner belongs, the double line of the frame must run on unbroken. 15
        // characters are checked for the type and 11 for the slot, the width of "Chart A" with its
        // ends.
        const std::string type_text = c.type_banner ? c.type_banner : frame_edge.substr(0, 15);
        EXPECT_EQ(screen::headless_text(4, 9, static_cast<int>(type_text.size())), type_text)
            << c.chart_type;
        const std::string slot_text = c.slot_banner ? c.slot_banner : frame_edge.substr(0, 11);
        EXPECT_EQ(screen::headless_text(4, 62, 11), slot_text) << c.chart_type << "/" << c.slot;
        EXPECT_EQ(screen::headless_attribute(4, 10), 0x1E);  // attribute 0 kept the frame's colour
        EXPECT_EQ(screen::headless_attribute(4, 63), 0x1E);
    }
}

TEST_F(Windows, ColourSetDrawsTheWorkAreaWhiteOnBlueAndItsFrameYellowOnBlue) {
    screen::draw_work_window();
    EXPECT_EQ(screen::headless_character(4, 5), 0xC9);
    EXPECT_EQ(screen::headless_character(4, 76), 0xBB);
    EXPECT_EQ(screen::headless_character(23, 5), 0xC8);
    EXPECT_EQ(screen::headless_character(23, 76), 0xBC);
    EXPECT_EQ(screen::headless_character(12, 5), 0xBA);
    EXPECT_EQ(screen::headless_character(12, 76), 0xBA);
    EXPECT_EQ(screen::headless_attribute(4, 40), 0x1E);
    EXPECT_EQ(screen::headless_attribute(15, 76), 0x1E);
    for (int row : {5, 13, 22}) {
        for (int column : {6, 40, 75})
            EXPECT_EQ(screen::headless_attribute(row, column), 0x1F) << row << "," << column;
    }
    // The frame stands in columns 5 and 76, which leaves 70 columns inside, from 6 to 75.
    EXPECT_EQ(screen::headless_text(5, 6, 70), std::string(70, ' '));
    EXPECT_EQ(screen::headless_attribute(3, 40), 0x07);  // outside the window: untouched
}

TEST_F(Windows, TitleScreenHasTheFrameMakersTitleBannerAndKeyLine) {
    screen::draw_title_screen();
    EXPECT_EQ(screen::headless_character(1, 1), 0xC9);
    EXPECT_EQ(screen::headless_character(25, 80), 0xBC);
    EXPECT_EQ(screen::headless_text(1, 52, 24), "\xB5 Brambex Publications \xC6");
    EXPECT_EQ(screen::headless_text(1, 5, 24), "\xB5 Vornel  2.05 BETA \xC6\xCD\xCD\xCD");
    EXPECT_EQ(screen::headless_text(24, 8, 66),
              "<F1>-MAIN MENU   <F2>-Help   <F3>-Display Chart   <F4>-Print Chart");
    EXPECT_EQ(screen::headless_attribute(24, 8), 0x1E);
    EXPECT_EQ(screen::headless_attribute(12, 40), 0x1F);

    screen::show_linking();
    // The new banner has 11 characters and the old one 21, so the frame's line must be drawn again
    // over the rest; 11 + 13 covers the 24 cells checked before.
    EXPECT_EQ(screen::headless_text(1, 5, 24),
              "\xB5 LINKING \xC6" + std::string(13, static_cast<char>(0xCD)));
    // 0x9E is 0x1E with the blink bit 0x80 set. Column 7 holds the L; the banner's end at column 5
    // does not blink.
    EXPECT_EQ(screen::headless_attribute(1, 7), 0x9E);  // the frame's colour, blinking
    EXPECT_EQ(screen::headless_attribute(1, 5), 0x1E);

    screen::show_key_line(2);
    // 24 blanks, 24 characters and 25 blanks make up the 73 columns of the line, so nothing of the
    // longer function key line may remain.
    EXPECT_EQ(screen::headless_text(24, 4, 73),
              std::string(24, ' ') + "<ESC> to cancel printing" + std::string(25, ' '));
    screen::show_key_line(0);
    EXPECT_EQ(screen::headless_text(24, 4, 73), std::string(73, ' '));
    EXPECT_EQ(screen::headless_character(24, 1), 0xBA);
}

TEST_F(Windows, ClearScreenLeavesGreyOnBlackWithTheCursorTopLeft) {
    screen::draw_title_screen();
    screen::clear_screen();
    EXPECT_EQ(screen::headless_row(1), std::string(80, ' '));
    EXPECT_EQ(screen::headless_attribute(25, 80), 0x07);
    int row = 0, column = 0;
    screen::headless_cursor(row, column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
}

TEST_F(Windows, MessagesUseTheirCategoriesAndClearTheLineFirst) {
    screen::apply_colours();
    screen::message("A long message that fills the line");
    screen::error_message("Short");
    EXPECT_EQ(screen::headless_text(3, 6, 69), "Short" + std::string(64, ' '));
    EXPECT_EQ(screen::headless_attribute(3, 6), 0xF4);
    // "Short" ends at column 10, so column 12 shows the clearing and not the message. The two
    // attributes must differ.
    EXPECT_EQ(screen::headless_attribute(3, 12), 0x1F);  // cleared in the window colour
    screen::clear_message();
    EXPECT_EQ(screen::headless_text(3, 6, 69), std::string(69, ' '));
}

TEST_F(Windows, AskYesNoIgnoresOtherKeysWithTheErrorAlarm) {
    screen::apply_colours();
    screen::headless_push_keys({'x', screen::kKeyF1, screen::kKeyEnter, 'y'});
    EXPECT_TRUE(screen::ask_yes_no("Save it (Y/N)?"));
    const auto& beeps = screen::headless_beeps();
    // One beep for the prompt and two for each of the three refused keys, Enter among them; the
    // final 'y' makes none. That gives 7.
    ASSERT_EQ(beeps.size(), 1u + 3 * 2);
    EXPECT_EQ(beeps[0].frequency, 1000);  // the prompt alarm
    EXPECT_EQ(beeps[0].duration, 20);
    for (std::size_t i = 1; i < beeps.size(); i += 2) {
        EXPECT_EQ(beeps[i].frequency, 1200);
        EXPECT_EQ(beeps[i + 1].frequency, 650);
    }
    EXPECT_EQ(screen::headless_text(3, 6, 69), std::string(69, ' '));

    screen::headless_push_keys({'N'});
    EXPECT_FALSE(screen::ask_yes_no("Again (Y/N)?"));
    screen::headless_push_keys({'n'});
    EXPECT_FALSE(screen::ask_yes_no("Again (Y/N)?"));
    screen::headless_push_keys({'Y'});
    EXPECT_TRUE(screen::ask_yes_no("Again (Y/N)?"));
}

TEST_F(Windows, AskYesNoWaitsWithTheCursorAfterTheQuestion) {
    screen::apply_colours();
    // With no keys queued, the read throws instead of waiting. This lets the test look at the
    // screen just as it stands while the question is open.
    EXPECT_THROW(screen::ask_yes_no("Quit (Y/N)?"), screen::KeysExhausted);
    EXPECT_EQ(screen::headless_text(3, 6, 11), "Quit (Y/N)?");
    int row = 0, column = 0;
    screen::headless_cursor(row, column);
    EXPECT_EQ(row, 3);
    // The question fills columns 6 to 16, and the cursor waits at 19, after two blanks.
    EXPECT_EQ(column, 11 + 8);
}

TEST_F(Windows, ProgressLineTurnsItsMarksAndEndsInComplete) {
    screen::apply_colours();
    screen::progress_begin(3, "Calculating Houses:");
    EXPECT_EQ(screen::headless_text(3, 6, 23), "Calculating Houses: \x10\x10\x10");
    int row = 0, column = 0;
    screen::headless_cursor(row, column);
    // The label takes 19 characters from column 6 and a blank follows, so the first mark is at
    // column 26. The cursor waits on it, and each step turns one mark and moves to the next.
    EXPECT_EQ(column, 19 + 7);
    screen::progress_step();
    EXPECT_EQ(screen::headless_text(3, 26, 3), "\x16\x10\x10");
    screen::progress_step();
    screen::progress_step();
    EXPECT_EQ(screen::headless_text(3, 6, 23), "Calculating Houses: \x16\x16\x16");
    EXPECT_EQ(screen::headless_attribute(3, 28), 0x1F);
    screen::progress_end();
    EXPECT_EQ(screen::headless_text(3, 6, 23), "Complete." + std::string(14, ' '));
    EXPECT_EQ(screen::headless_attribute(3, 6), 0x1F);

    // Without an open progress line, steps and the end leave the screen alone.
    screen::set_cursor(10, 10);
    screen::progress_step();
    screen::progress_end();
    EXPECT_EQ(screen::headless_character(10, 10), ' ');
    EXPECT_EQ(screen::headless_text(3, 6, 9), "Complete.");
}

TEST_F(Windows, ApplyColoursTakesTheRecordsCategoriesAndCallsTheHook) {
    // Being static, the counter can be used by the lambda without a capture. It is set to 0
    // separately because a static is initialized only once, even if the test is repeated.
    static int hook_calls;
    hook_calls = 0;
    screen::after_apply_colours = [] { ++hook_calls; };
    use_colours(core::kMonochromeSet);
    core::record.colours[core::kBackground] = 0x0117;  // only the low byte is an attribute
    screen::apply_colours();
    // The hook is global and would otherwise be called by every later test that applies colours.
    screen::after_apply_colours = nullptr;
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(screen::colour_state.window, 0x17);
    EXPECT_EQ(screen::colour_state.text, 0x07);
    EXPECT_EQ(screen::colour_state.highlight, 0x70);
    EXPECT_EQ(screen::colour_state.box, 0x07);

    screen::print_highlighted_at(6, 6, "hi");
    screen::print_at(6, 9, "lo");
    screen::print_coloured(6, 12, core::kEditFields, "ed");
    EXPECT_EQ(screen::headless_attribute(6, 6), 0x70);
    EXPECT_EQ(screen::headless_attribute(6, 9), 0x07);
    EXPECT_EQ(screen::headless_attribute(6, 12), 0x09);
    screen::put_char_at(6, 6, 'H');
    EXPECT_EQ(screen::headless_text(6, 6, 2), "Hi");
    // put_char_at changes only the character: the cell keeps the highlight from before.
    EXPECT_EQ(screen::headless_attribute(6, 6), 0x70);
}

TEST_F(Windows, SingleBoxCornersAndEdges) {
    screen::set_box_attribute(0x0B);
    screen::draw_single_box(6, 10, 9, 20);
    // Columns 10 to 20 are 11 cells: two corners and 9 of edge.
    EXPECT_EQ(screen::headless_text(6, 10, 11), "\xDA" + std::string(9, '\xC4') + "\xBF");
    EXPECT_EQ(screen::headless_text(9, 10, 11), "\xC0" + std::string(9, '\xC4') + "\xD9");
    EXPECT_EQ(screen::headless_character(7, 10), 0xB3);
    EXPECT_EQ(screen::headless_character(8, 20), 0xB3);
    EXPECT_EQ(screen::headless_character(7, 15), ' ');
    EXPECT_EQ(screen::headless_attribute(9, 20), 0x0B);
}

}  // namespace
