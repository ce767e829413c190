/*
 * Runs print_options_menu over queued keys and checks the rows it draws and the flags it leaves in
 * core::record, nine in print_options and a tenth in aspect_detail_option. Two results are kept
 * apart: run_keys tells whether the menu returned before the keys ran out, and the menu's own
 * result tells whether to print. The flags live in the shared record and outlast a run, so tests
 * set them before they count on them, and start the screen afresh where old rows could mislead.
 */
#include <string>

#include "core/core_record.h"

#include "input/print_options.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Ties a chart type to the texts expected on rows 13 and 16, where the options with index 5 and 8
// stand.
struct ListCase {
    const char* name;
    int16_t chart_type;
    const char* option_5;  // row 13; empty when only five options are shown
    const char* option_8;
};

class PrintOptionsListTest : public FormsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PrintOptionsListTest, ShowsTheOptionsOfTheChartType) {
    core::record.chart_type = GetParam().chart_type;
    // Alternates the flags so that a row showing its neighbour's value is noticed. Option i stands
    // on row 8 + i: index 1 on row 9 reads Y, index 4 on row 12 reads N, index 5 on row 13 reads
    // Y.
    for (int i = 0; i < 9; ++i) core::record.print_options[i] = static_cast<int16_t>(i % 2);
    EXPECT_FALSE(run_keys({}, [] { input::print_options_menu(core::record); }));
    EXPECT_EQ(text_at(8, 18), "N - Natal Houses and Planets");
    EXPECT_EQ(text_at(12, 18), "N - Natal Midpoints");
    EXPECT_EQ(text_at(9, 18), "Y - Classical Analysis");
    std::string option_5 = GetParam().option_5;
    // With five options shown, the rows that the longer lists use for index 5 and 8 must be blank.
    if (option_5.empty()) {
        EXPECT_EQ(text_at(13, 6), "");
        EXPECT_EQ(text_at(16, 6), "");
    } else {
        EXPECT_EQ(text_at(13, 18), "Y - " + option_5);
        EXPECT_EQ(text_at(16, 18), std::string("N - ") + GetParam().option_8);
    }
    EXPECT_EQ(text_at(18, 18), "Press [ENTER] to start printing");
    EXPECT_EQ(screen::headless_attribute(8, 18),
              static_cast<uint8_t>(core::record.colours[core::kSelectedItems]));
}

// The row with type 7 expects a value outside the four named types to be drawn with the same short
// list as a natal chart.
INSTANTIATE_TEST_SUITE_P(
    Types, PrintOptionsListTest,
    ::testing::Values(
        ListCase{"Natal", core::kNatal, "", ""}, ListCase{"UnknownType7", 7, "", ""},
        ListCase{"Transit", core::kTransit, "Transit Planets", "Aspect Time Lines"},
        ListCase{"Progressed", core::kProgressed, "Progressed Planets", "Aspect Time Lines"},
        ListCase{"Comparative", core::kComparative, "Comparative Planets", "Aspect Time Lines"}),
    CaseNameField{});

TEST_F(FormsTest, NatalMenuWrapsAfterTheFifthAndKeepsTheHiddenValues) {
    core::record.chart_type = core::kNatal;
    for (int i = 0; i < 9; ++i) core::record.print_options[i] = 1;
    // Starts as true, so the false after Esc must come from the menu.
    bool print = true;
    // A typed Y or N also steps down one line. The n on 0 leads to 1, Down to 2, N on 2 leads to
    // 3, and two Ups and two Downs end on 3 again, where the last n is typed.
    EXPECT_TRUE(run_keys({'n', screen::kKeyDown, 'N', screen::kKeyUp, screen::kKeyUp,
                          screen::kKeyDown, screen::kKeyDown, 'n', 'x', screen::kKeyEsc},
                         [&] { print = input::print_options_menu(core::record); }));
    EXPECT_FALSE(print);
    // n on 0, N on 2, a walk up and back down to 3, n on 3; x is refused.
    int16_t expected[9] = {0, 1, 0, 0, 1, 1, 1, 1, 1};
    // Index 5 to 8 aren't shown for a natal chart and must keep their 1.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(core::record.print_options[i], expected[i]) << i;
    EXPECT_EQ(error_alarms(), 1u);

    // Up from the first goes to the fifth; Down from the fifth to the first.
    EXPECT_TRUE(run_keys({screen::kKeyUp, 'y', 'n', screen::kKeyEnter},
                         [&] { print = input::print_options_menu(core::record); }));
    EXPECT_TRUE(print);
    EXPECT_EQ(core::record.print_options[4], 1);
    EXPECT_EQ(core::record.print_options[0], 0);
}

// The tenth option, the aspect detail page, follows the last of the chart
// type's options on row 17, and the menu wraps after it.
TEST_F(FormsTest, LastTransitOptionWrapsToTheFirst) {
    core::record.chart_type = core::kTransit;
    for (int i = 0; i < 9; ++i) core::record.print_options[i] = 0;
    // Round brackets make eight Downs; braces would make a list of two values. They lead from
    // index 0 to 8, where the first y is typed; it steps on to the tenth option for the second y,
    // which wraps to row 8.
    std::vector<uint16_t> keys(8, screen::kKeyDown);
    EXPECT_FALSE(run_keys(keys + std::vector<uint16_t>{'y', 'y'},
                          [] { input::print_options_menu(core::record); }));
    EXPECT_EQ(core::record.print_options[8], 1);
    EXPECT_EQ(core::record.aspect_detail_option, 1);
    EXPECT_EQ(text_at(17, 18), "Y - Aspect Detail");
    EXPECT_EQ(screen::headless_attribute(8, 18),
              static_cast<uint8_t>(core::record.colours[core::kSelectedItems]));
}

TEST_F(FormsTest, TheAspectDetailOptionIsOnRow17ForEveryChartType) {
    for (int16_t type : {core::kNatal, core::kTransit, core::kProgressed, core::kComparative}) {
        SCOPED_TRACE(type);
        core::record.chart_type = type;
        for (int i = 0; i < 9; ++i) core::record.print_options[i] = 0;
        // The pass before left this at 1, which would make the check below pass without the key.
        core::record.aspect_detail_option = 0;
        // Clears what the previous chart type drew, so row 17 must be drawn again for this one.
        screen::headless_begin();
        // Up from the first option is the tenth; Enter prints with it alone.
        bool print = false;
        // The y sets the tenth option and wraps to the first, so a second Up is needed to end on
        // row 17, where the highlight is checked.
        EXPECT_TRUE(run_keys({screen::kKeyUp, 'y', screen::kKeyUp, screen::kKeyEnter},
                             [&] { print = input::print_options_menu(core::record); }));
        EXPECT_TRUE(print);
        EXPECT_EQ(core::record.aspect_detail_option, 1);
        EXPECT_EQ(text_at(17, 18), "Y - Aspect Detail");
        EXPECT_EQ(screen::headless_attribute(17, 18),
                  static_cast<uint8_t>(core::record.colours[core::kSelectedItems]));
        for (int i = 0; i < 9; ++i) EXPECT_EQ(core::record.print_options[i], 0) << i;
    }
}

TEST_F(FormsTest, AllNoSaysSoAndNestedF4EscLeavesBoth) {
    for (int i = 0; i < 9; ++i) core::record.print_options[i] = 0;
    bool print = false;
    // The first Enter finds no option set, so it sounds the alarm and the menu goes on. Down and y
    // then set index 1, and the second Enter prints.
    EXPECT_TRUE(run_keys({screen::kKeyEnter, screen::kKeyDown, 'y', screen::kKeyEnter},
                         [&] { print = input::print_options_menu(core::record); }));
    EXPECT_TRUE(print);
    EXPECT_EQ(error_alarms(), 1u);
    EXPECT_EQ(core::record.print_options[1], 1);
    EXPECT_EQ(core::record.print_options[0], 0);

    // Takes back the y typed above, with which Enter would print instead of being refused.
    for (int i = 0; i < 9; ++i) core::record.print_options[i] = 0;
    // Starts the alarm count over as well: it is 1 again below, not 2.
    screen::headless_begin();
    EXPECT_FALSE(run_keys({screen::kKeyEnter}, [&] { input::print_options_menu(core::record); }));
    EXPECT_EQ(text_at(3, 6), "No option chosen - type Y beside what to print");
    EXPECT_EQ(screen::headless_attribute(3, 6), core::record.colours[core::kErrorMessages]);
    EXPECT_EQ(error_alarms(), 1u);

    print = true;
    EXPECT_TRUE(run_keys({screen::kKeyF4, 'y', screen::kKeyEsc},
                         [&] { print = input::print_options_menu(core::record); }));
    EXPECT_FALSE(print);
    EXPECT_EQ(core::record.print_options[0], 1);  // typed in the second copy, kept
    // The single Esc was the last key, and the run still returned, so one Esc is enough to leave
    // both copies of the menu.
    EXPECT_EQ(screen::headless_keys_left(), 0u);
}

}  // namespace
