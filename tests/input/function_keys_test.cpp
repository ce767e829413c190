/*
 * Calls input::handle_function_key on a headless screen and checks how control comes back: as a
 * returned code, or as a core::ProcessExit thrown when another program takes over. core::record is
 * the shared input and is set before the call; for a hand-over the saved copy is then read back
 * from the core file. Keys that a menu will ask for must be queued before the handler runs.
 */
#include <cstring>
#include <string>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/process.h"
#include "frame/frame.h"
#include "input/input_program.h"
#include "screen/video.h"
#include "screen/windows.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/case_names.h"

namespace {

TEST_F(FormsTest, DispatcherClearsTheMessageLineAndPassesOtherKeys) {
    struct {
        uint16_t key;
        uint16_t result;
    } cases[] = {
        {screen::kKeyF1, frame::kBackToMain},
        {screen::kKeyF5, screen::kKeyF5},
        {screen::kKeyF6, screen::kKeyF6},
        {screen::kKeyEsc, screen::kKeyEsc},
        {screen::kKeyEnter, screen::kKeyEnter},
        {screen::kKeyUp, screen::kKeyUp},
        {'7', '7'},
    };
    for (const auto& c : cases) {
        screen::error_message("An earlier message");
        EXPECT_EQ(input::handle_function_key(c.key), c.result) << c.key;
        EXPECT_FALSE(screen_shows("An earlier message")) << c.key;
    }
}

TEST_F(FormsTest, F4WithoutPrintingReturnsThePrintPath) {
    // Esc answers the menu that F4 opens. The handler then returns kPrintPathTaken instead of
    // passing Esc on, and the menu text is still on the screen.
    bool returned = run_keys({screen::kKeyEsc}, [] {
        EXPECT_EQ(input::handle_function_key(screen::kKeyF4), frame::kPrintPathTaken);
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(text_at(6, 18), "Select one or more options:");
}

// The program keys that hand over to another program: the record is saved
// naming it and the process ends with 0.
struct HandOver {
    const char* name;
    std::vector<uint16_t> keys;  // after the function key
    uint16_t key;
    const char* next_program;
};

class HandOverTest : public FormsTest, public ::testing::WithParamInterface<HandOver> {};

TEST_P(HandOverTest, ChainsToTheNamedProgram) {
    // 0 marks the slot as entered; with 1, F3 would refuse a natal chart and return without
    // throwing.
    core::record.slot_empty[core::current_slot()] = 0;
    core::record.print_options[0] = 1;
    screen::headless_push_keys(GetParam().keys);
    // Stays -1 if the handler returns normally, so a missing hand-over fails the comparison with
    // 0.
    int code = -1;
    try {
        input::handle_function_key(GetParam().key);
    } catch (const core::ProcessExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(code, 0);
    core::CoreRecord saved{};
    ASSERT_TRUE(core::read_core_file(core::kCoreFileName, core::kCoreRecordSize, &saved));
    // strnlen keeps the read inside the array even when the name fills it without a terminating
    // zero.
    EXPECT_EQ(
        std::string(saved.next_program, strnlen(saved.next_program, sizeof saved.next_program)),
        GetParam().next_program);
    EXPECT_EQ(saved.quit_request, 0);
}

// Before any chart exists the display has nothing to show: F3 says so and
// the program stays.
TEST_F(FormsTest, F3WithoutAChartSaysSoAndStays) {
    struct Case {
        int16_t chart_type;
        bool chart_a_entered;
        bool chart_b_entered;
        bool refused;
    };
    // A natal chart needs slot 0 alone, a comparative one needs both slots: with A entered and B
    // empty, natal goes through and comparative is refused.
    const Case cases[] = {
        {core::kNatal, false, false, true},
        {core::kNatal, true, false, false},
        {core::kComparative, true, false, true},
        {core::kComparative, true, true, false},
    };
    for (const Case& c : cases) {
        screen::headless_begin();
        build_default_record(core::record);
        core::record.chart_type = c.chart_type;
        core::record.current_slot = 0;
        core::record.slot_empty[0] = c.chart_a_entered ? 0 : 1;
        core::record.slot_empty[1] = c.chart_b_entered ? 0 : 1;
        bool chained = false;
        try {
            // When the handler throws, this comparison is skipped and the catch records the
            // hand-over instead.
            EXPECT_EQ(input::handle_function_key(screen::kKeyF3), frame::kKeyHandled);
        } catch (const core::ProcessExit&) {
            chained = true;
        }
        EXPECT_EQ(chained, !c.refused) << c.chart_type << c.chart_a_entered << c.chart_b_entered;
        if (!c.refused) continue;
        EXPECT_EQ(text_at(3, 6), "No chart has been entered yet");
        EXPECT_EQ(error_alarms(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HandOverTest,
    ::testing::Values(HandOver{"F3_display", {}, screen::kKeyF3, "DISPLAY"},
                      HandOver{
                          "F4_then_Enter_print", {screen::kKeyEnter}, screen::kKeyF4, "PRINT"}),
    CaseNameField{});

}  // namespace
