/*
 * Tests the function keys that leave the display program. F1 and F4 must save the record to
 * VORNEL.COR with INPUT as the next program and end the process with code 0, while the shell key
 * must write DEBUG.COR and return to the screen it was pressed on.
 */
#include <cstdlib>

#include "core/core_file.h"
#include "tests/display/display_test_support.h"
#include "tests/support/case_names.h"

namespace {

struct ChainCase {
    const char* name;
    uint16_t key;
    int16_t print_pending;
};

class ChainKeyTest : public DisplayTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainKeyTest, ChainsToTheInputProgramFromEveryScreen) {
    // The three paths lead to the cusp, planet and aspect screens.
    for (const std::vector<uint16_t>& path : {std::vector<uint16_t>{}, std::vector<uint16_t>{'N'},
                                              std::vector<uint16_t>{'N', screen::kKeyEnter}}) {
        load(Fixture::kNatal);
        std::vector<uint16_t> keys = path;
        keys.push_back(GetParam().key);
        ASSERT_EQ(run_until_exit(keys), 0);

        core::CoreRecord saved{};
        ASSERT_TRUE(core::read_core_file("VORNEL.COR", core::kCoreRecordSize, &saved));
        EXPECT_STREQ(saved.next_program, "INPUT");
        EXPECT_EQ(saved.print_pending, GetParam().print_pending);
        EXPECT_EQ(saved.quit_request, 0);
        EXPECT_EQ(screen::headless_keys_left(), 0u);
        // Removed so that the next pass cannot read this pass's file and succeed by mistake.
        std::filesystem::remove("VORNEL.COR");
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ChainKeyTest,
                         ::testing::Values(ChainCase{"F1", screen::kKeyF1, 0},
                                           ChainCase{"F4", screen::kKeyF4, 1}),
                         CaseNameField{});

TEST_F(DisplayTest, ShellKeyDumpsTheRecordAndComesBackToTheSameScreen) {
    // A shell that exits at once lets the test go on without input.
    setenv("SHELL", "/bin/true", 1);
    load(Fixture::kNatal);
    run_until_waiting({'N', screen::kKeyShell});
    EXPECT_TRUE(std::filesystem::exists("DEBUG.COR"));
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Planetary Positions");
    EXPECT_EQ(screen::headless_attribute(5, 6), kTestSelected);
    EXPECT_EQ(take_alarms(), 1);  // the consumed key counts as an invalid one
}

}  // namespace
