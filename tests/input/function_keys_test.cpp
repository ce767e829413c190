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

namespace {

TEST_F(FormsTest, DispatcherClearsTheMessageLineAndPassesOtherKeys) {
    struct {
        uint16_t key;
        uint16_t result;
    } cases[] = {
        {kKeyF1, kBackToMain},  {kKeyF5, kKeyF5}, {kKeyF6, kKeyF6}, {kKeyEsc, kKeyEsc},
        {kKeyEnter, kKeyEnter}, {kKeyUp, kKeyUp}, {'7', '7'},
    };
    for (const auto& c : cases) {
        error_message("An earlier message");
        EXPECT_EQ(handle_function_key(c.key), c.result) << c.key;
        EXPECT_FALSE(screen_shows("An earlier message")) << c.key;
    }
}

TEST_F(FormsTest, F4WithoutPrintingReturnsThePrintPath) {
    bool returned =
        run_keys({kKeyEsc}, [] { EXPECT_EQ(handle_function_key(kKeyF4), kPrintPathTaken); });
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
    core.slot_empty[bounded_slot(core.current_slot)] = 0;
    core.print_options[0] = 1;
    headless_push_keys(GetParam().keys);
    int code = -1;
    try {
        handle_function_key(GetParam().key);
    } catch (const ProcessExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(code, 0);
    CoreRecord saved{};
    ASSERT_TRUE(read_core_file(kCoreFileName, kCoreRecordSize, &saved));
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
    const Case cases[] = {
        {kNatal, false, false, true},
        {kNatal, true, false, false},
        {kComparative, true, false, true},
        {kComparative, true, true, false},
    };
    for (const Case& c : cases) {
        headless_begin();
        build_default_record(core);
        core.chart_type = c.chart_type;
        core.current_slot = 0;
        core.slot_empty[0] = c.chart_a_entered ? 0 : 1;
        core.slot_empty[1] = c.chart_b_entered ? 0 : 1;
        bool chained = false;
        try {
            EXPECT_EQ(handle_function_key(kKeyF3), kKeyHandled);
        } catch (const ProcessExit&) {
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
    ::testing::Values(HandOver{"F3_display", {}, kKeyF3, "DISPLAY"},
                      HandOver{"F4_then_Enter_print", {kKeyEnter}, kKeyF4, "PRINT"}),
    [](const ::testing::TestParamInfo<HandOver>& info) { return std::string(info.param.name); });

}  // namespace
