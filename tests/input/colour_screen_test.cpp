// The colour screen through the headless terminal: palette moves and their
// edges, blink, category paging, and the refusal of attribute 0.
#include <gtest/gtest.h>

#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/process.h"
#include "input/colour_screen.h"
#include "input/input_program.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "tests/support/case_names.h"

namespace {

using Keys = std::vector<uint16_t>;

// The left operand is taken by value, so the sum grows a copy and the caller's script can be used
// again. Scripts are read from left to right, in the order the keys are pushed.
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Parentheses choose the vector constructor that takes a count and a value. With braces the two
// arguments would be read as a list of two keys.
Keys repeated(int count, uint16_t key) {
    return Keys(count, key);
}

class ColourScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        // Rebuilding the record first gives each test the default colours, so a colour stored by
        // one test cannot move the starting cell of the next.
        build_default_record(core::record);
        screen::headless_begin();
        core::set_exit_trap(true);
        input::install_input_program();
    }
    // For scripts that make the screen return by itself. The check for leftover keys catches a
    // screen that returned too early. A script that runs dry throws screen::KeysExhausted instead,
    // and tests that want this push their keys and call the screen directly.
    void run(const Keys& keys) {
        screen::headless_push_keys(keys);
        input::colour_screen();
        EXPECT_EQ(screen::headless_keys_left(), 0u);
    }
    // The "<" and ">" stand around the cell of the selected palette entry.
    static void expect_selected(int column, int row) {
        // A cell is two characters wide and the cells lie four columns apart, which leaves room
        // for the marks. Palette column 2 starts at screen column 15, so its marks stand at 14 and
        // 17.
        const int at = 7 + 4 * column;
        EXPECT_EQ(screen::headless_character(5 + row, at - 1), '<')
            << "column " << column << " row " << row;
        EXPECT_EQ(screen::headless_character(5 + row, at + 2), '>')
            << "column " << column << " row " << row;
    }
    static int error_alarms() {
        int count = 0;
        // The comparison adds 1 for a beep at the alarm's frequency and 0 for another, so other
        // sounds do not disturb the count.
        for (const screen::Beep& beep : screen::headless_beeps()) count += beep.frequency == 1200;
        return count;
    }
};

TEST_F(ColourScreen, DrawsThePaletteInFixedColours) {
    core::record.colours[core::kBackground] = 0x1E;
    core::record.colours[core::kNormalText] = 0x4F;
    // No Enter follows, so the screen asks for another key and throws. The display stays as it was
    // while choosing and can be inspected.
    screen::headless_push_key(screen::kKeyRight);
    EXPECT_THROW(input::colour_screen(), screen::KeysExhausted);

    // A cell shows its own attribute as two hex digits: column 1, row 15 is 1 * 16 + 15 = 0x1F,
    // and it is drawn in that attribute.
    EXPECT_EQ(screen::headless_text(5 + 15, 7 + 4, 2), "1F");
    EXPECT_EQ(screen::headless_attribute(5 + 15, 7 + 4), 0x1F);
    EXPECT_EQ(screen::headless_text(5 + 10, 7 + 4 * 7, 2), "7A");
    EXPECT_EQ(screen::headless_attribute(5 + 10, 7 + 4 * 7), 0x7A);
    // Column 0, row 0 would be attribute 0, which cannot be chosen, so its cell is left blank.
    EXPECT_EQ(screen::headless_text(5, 7, 2), "  ");
    EXPECT_EQ(screen::headless_text(5, 50, 10), "Background");
    EXPECT_EQ(screen::headless_text(12, 50, 11), "Edit Fields");
    // Normal text was set to 0x4F above. The label still has 0x07, so the screen stays readable
    // whatever colours are stored.
    EXPECT_EQ(screen::headless_attribute(12, 50), 0x07);
    EXPECT_EQ(screen::headless_text(14, 41, 31), "Use [PgUp] and [PgDn] to select");
    EXPECT_EQ(screen::headless_text(19, 41, 14), "  to MAIN MENU");
    EXPECT_EQ(screen::headless_text(5, 46, 3), "-->");
    // Background 0x1E: column 1, row 14, now moved right to 0x2E.
    expect_selected(2, 14);
    EXPECT_EQ(screen::headless_text(21, 50, 6), "SAMPLE");
    EXPECT_EQ(screen::headless_attribute(21, 50), 0x2E);
    EXPECT_EQ(screen::headless_attribute(22, 22), 0x70);  // <N>on-blink in force
    EXPECT_EQ(screen::headless_attribute(22, 10), 0x07);
}

// The column and row are where the selection must end. They are checked against the marks on the
// screen and again in the value Enter stores.
struct MoveCase {
    const char* name;
    Keys keys;
    int column;
    int row;
};

class ColourMoves : public ColourScreen, public ::testing::WithParamInterface<MoveCase> {};

// Each edge case presses more keys than there are cells left. From column 0, row 7, ten Rights
// meet an edge seven cells away, twelve Downs one eight rows away and nine Ups one seven rows
// away.
INSTANTIATE_TEST_SUITE_P(
    Palette, ColourMoves,
    ::testing::Values(MoveCase{"RightStopsAtColumn7", repeated(10, screen::kKeyRight), 7, 7},
                      MoveCase{"DownStopsAtRow15", repeated(12, screen::kKeyDown), 0, 15},
                      MoveCase{"UpStopsAtRow0",
                               Keys{screen::kKeyRight} + repeated(9, screen::kKeyUp), 1, 0},
                      MoveCase{"LeftStopsAtColumn0",
                               Keys{screen::kKeyRight, screen::kKeyLeft, screen::kKeyLeft}, 0, 7},
                      MoveCase{"BothWays",
                               Keys{screen::kKeyRight, screen::kKeyRight, screen::kKeyUp,
                                    screen::kKeyDown, screen::kKeyDown},
                               2, 8}),
    CaseNameField{});

TEST_P(ColourMoves, MoveTheSelectionWithoutWrapping) {
    // Background starts at 7: column 0, row 7.
    const MoveCase& c = GetParam();
    screen::headless_push_keys(c.keys);
    EXPECT_THROW(input::colour_screen(), screen::KeysExhausted);
    expect_selected(c.column, c.row);

    screen::headless_begin();
    // A run cut short can leave a changed value in the record, so the start is set again before
    // the same keys are replayed with Enter.
    core::record.colours[core::kBackground] = 7;
    run(c.keys + Keys{screen::kKeyEnter});
    EXPECT_EQ(core::record.colours[core::kBackground], c.column * 16 + c.row);
}

TEST_F(ColourScreen, EnterStoresTheSelectionAndReturns) {
    run({screen::kKeyRight, screen::kKeyDown, screen::kKeyEnter});
    EXPECT_EQ(core::record.colours[core::kBackground], 0x18);
    EXPECT_EQ(error_alarms(), 0);
}

TEST_F(ColourScreen, BlinkIsStoredPerCategoryAndPgDnMovesOn) {
    core::record.colours[core::kNormalText] = 0x9E;  // blinking yellow on blue
    // 'B' adds the blink bit to 7 and gives 0x87. PgDn keeps that and moves to Boxes, where Right
    // and 'n' give 0x17 without blink. Normal text is only visited, so its own blink bit must
    // survive ESC.
    run({'B', screen::kKeyPgDn, screen::kKeyRight, 'n', screen::kKeyPgDn, screen::kKeyEsc});
    EXPECT_EQ(core::record.colours[core::kBackground], 0x87);
    EXPECT_EQ(core::record.colours[core::kBoxes], 0x17);
    EXPECT_EQ(core::record.colours[core::kNormalText], 0x9E);
}

TEST_F(ColourScreen, BlinkingCategoryShowsItsChoice) {
    // 0x9E is the blink bit 0x80 plus 0x1E, and only the 0x1E part picks the cell: column 1, row
    // 14.
    core::record.colours[core::kBackground] = 0x9E;
    EXPECT_THROW(input::colour_screen(), screen::KeysExhausted);
    expect_selected(1, 14);
    EXPECT_EQ(screen::headless_attribute(22, 10), 0x70);  // <B>link in force
    EXPECT_EQ(screen::headless_attribute(21, 50), 0x9E);
    EXPECT_EQ(core::record.colours[core::kBackground], 0x1E);  // the bit is off while choosing
}

TEST_F(ColourScreen, StoredValuesBeyondTheAttributeByteAreBounded) {
    core::record.colours[core::kBackground] = -1;
    core::record.colours[core::kBoxes] = 0x1234;
    screen::headless_push_key(screen::kKeyPgDn);
    EXPECT_THROW(input::colour_screen(), screen::KeysExhausted);
    // Only the low byte of -1 is kept. PgDn stored it as 0xFF, which is blink plus column 7, row
    // 15.
    EXPECT_EQ(core::record.colours[core::kBackground], 0xFF);
    expect_selected(3, 4);  // 0x34

    screen::headless_begin();
    // A new call starts on Background again, so PgDn is needed once more to reach Boxes.
    run({screen::kKeyPgDn, screen::kKeyEnter});
    EXPECT_EQ(core::record.colours[core::kBoxes], 0x34);
}

TEST_F(ColourScreen, PagingWrapsAroundTheCategories) {
    screen::headless_push_keys({screen::kKeyPgUp});
    EXPECT_THROW(input::colour_screen(), screen::KeysExhausted);
    EXPECT_EQ(screen::headless_text(12, 46, 3), "-->");
    EXPECT_EQ(screen::headless_text(5, 46, 3), "   ");

    screen::headless_begin();
    // PgUp wraps from the first category to the last and PgDn wraps back, so Right and Enter act
    // on Background: 0x07 becomes 0x17.
    run({screen::kKeyPgUp, screen::kKeyPgDn, screen::kKeyRight, screen::kKeyEnter});
    EXPECT_EQ(core::record.colours[core::kBackground], 0x17);
}

TEST_F(ColourScreen, AttributeZeroIsRefusedUntilAnotherIsChosen) {
    // Left does nothing at column 0, and seven Ups lead from row 7 to row 0, the blank cell. As
    // ESC is refused there too, the keys run out and the call throws.
    screen::headless_push_keys(Keys{'B', screen::kKeyLeft} + repeated(7, screen::kKeyUp) +
                               Keys{screen::kKeyEnter, screen::kKeyEsc});
    EXPECT_THROW(input::colour_screen(), screen::KeysExhausted);
    // 'B' stored 0x87 and stayed on Background; Enter and ESC on the empty
    // cell are both refused.
    EXPECT_EQ(screen::headless_text(3, 6, 27), "That color is not available");
    EXPECT_EQ(screen::headless_attribute(3, 6), core::record.colours[core::kErrorMessages]);
    EXPECT_EQ(error_alarms(), 2);
    EXPECT_EQ(screen::headless_text(21, 50, 6), "      ");
    EXPECT_EQ(core::record.colours[core::kBackground], 0);

    screen::headless_begin();
    // The record still holds 0 from the first part, so the run begins on the blank cell. After the
    // refusal, Down selects row 1, which Enter accepts, and the message is erased.
    run(Keys{screen::kKeyLeft} + repeated(7, screen::kKeyUp) +
        Keys{screen::kKeyEnter, screen::kKeyDown, screen::kKeyEnter});
    EXPECT_EQ(core::record.colours[core::kBackground], 1);
    EXPECT_EQ(screen::headless_text(3, 6, 27), std::string(27, ' '));
}

TEST_F(ColourScreen, KeysWithoutAMeaningOnlySoundTheAlarm) {
    const int16_t before = core::record.colours[core::kBackground];
    // The four keys before ESC have no meaning here and give one alarm each. ESC then returns
    // normally with the colour unchanged.
    run({screen::kKeyF1, screen::kKeyF3, screen::kKeyF4, 'x', screen::kKeyEsc});
    EXPECT_EQ(error_alarms(), 4);
    EXPECT_EQ(core::record.colours[core::kBackground], before);
}

}  // namespace
