/*
 * Checks how a failed calculation is reported and what the display program does next. The first
 * part writes a status into the shared record and reads the message back from row 3 of the
 * headless screen. The later tests make real runs fail: a cusp or planet failure makes the run
 * return 0, while an aspect failure falls back to the planet screen.
 */
#include "display/display_screens.h"
#include "ephem/driver.h"
#include "tests/display/display_test_support.h"

namespace {

struct StatusCase {
    int16_t status;
    const char* text;
};

class CalcErrorTextTest : public DisplayTest, public ::testing::WithParamInterface<StatusCase> {};

// Each case by its status: "Status3", "StatusMinus1".
std::string status_case_name(const ::testing::TestParamInfo<StatusCase>& info) {
    const int status = info.param.status;
    // Test names may hold letters, digits and underscores only, so the minus sign is spelled out.
    return (status < 0 ? "StatusMinus" : "Status") + std::to_string(status < 0 ? -status : status);
}

TEST_P(CalcErrorTextTest, NamesTheStatusBeforeTheContext) {
    load(Fixture::kNatal);
    core::record.calc_status = GetParam().status;
    display::show_calc_error("calculating planets");
    EXPECT_EQ(trimmed_text(3, 6), std::string(GetParam().text) + " calculating planets");
    EXPECT_EQ(screen::headless_attribute(3, 6), kTestError);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, CalcErrorTextTest,
    ::testing::Values(StatusCase{0, "Uncoded error"}, StatusCase{1, "Floating point error"},
                      StatusCase{2, "Calculation error"}, StatusCase{3, "Chart type error"},
                      StatusCase{4, "User interrupt while"}, StatusCase{5, "Unknown error"},
                      StatusCase{6, "Bad error code"}, StatusCase{-1, "Bad error code"},
                      StatusCase{32767, "Bad error code"}),
    status_case_name);

// A failed cusp or planet calculation ends the display program (run_program returns 0).
TEST_F(DisplayTest, FailedCuspCalculationEndsTheProgram) {
    load(Fixture::kNatal);
    core::record.slot_valid[0] = 0;
    screen::headless_push_key('N');
    EXPECT_EQ(display::run(0, nullptr), 0);
    EXPECT_EQ(trimmed_text(3, 6), "Unknown error calculating house cusps");
    // The queued N is still there, which shows that the run ended before it read a key.
    EXPECT_EQ(screen::headless_keys_left(), 1u);

    // Slot 0 is still invalid here, so this also shows that the chart type is reported ahead of
    // the invalid slot.
    core::record.chart_type = 7;
    EXPECT_EQ(display::run(0, nullptr), 0);
    EXPECT_EQ(trimmed_text(3, 6), "Chart type error calculating house cusps");
    EXPECT_EQ(trimmed_text(19, 6), "Press: <H> for House Cusps");
}

TEST_F(DisplayTest, InterruptedPlanetCalculationEndsTheProgram) {
    load(Fixture::kNatal);
    // This run gets the cusps calculated beforehand, so that the interrupt queued below meets the
    // planet calculation and not the cusps.
    run_until_waiting({});
    screen::headless_push_key('N');
    screen::headless_push_interrupt();
    EXPECT_EQ(display::run(0, nullptr), 0);
    EXPECT_EQ(trimmed_text(3, 6), "User interrupt while calculating planets");
    EXPECT_EQ(core::record.analysis_done[0], 0);
}

TEST_F(DisplayTest, FailedAspectCalculationReturnsToThePlanetScreen) {
    load(Fixture::kComparative);
    core::record.slot_valid[1] = 0;
    // With the view switched, ENTER on a Chart A planet needs slot 1, which is the invalid one.
    // Down had moved the selection from row 5 to row 6, and it must still be there after the
    // failure.
    core::record.switched_view = 1;
    run_until_waiting({'A', screen::kKeyDown, screen::kKeyEnter});
    EXPECT_EQ(trimmed_text(3, 6), "Unknown error calculating planets");
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Chart A Planets");
    EXPECT_EQ(screen::headless_attribute(6, 6), kTestSelected);
    EXPECT_EQ(take_alarms(), 0);
}

}  // namespace
