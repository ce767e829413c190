/*
 * Tests which keys each screen accepts for each chart type. A case queues its keys in one run,
 * then compares the number of error alarms and the title on row 18 at the end. Letters work in
 * either case, and a refused key sounds one alarm and leaves the screen as it was.
 */
#include "tests/display/display_test_support.h"
#include "tests/support/case_names.h"

namespace {

struct KeyCase {
    const char* name;
    Fixture fixture;
    std::vector<uint16_t> keys;
    int alarms;         // error alarms the keys sound
    const char* title;  // row 18 afterwards
};

class KeyTestTest : public DisplayTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTestTest, OnlyTheKeysOfTheChartTypeLeadToAnotherScreen) {
    const KeyCase& param = GetParam();
    load(param.fixture);
    run_until_waiting(param.keys);
    EXPECT_EQ(take_alarms(), param.alarms);
    EXPECT_EQ(trimmed_text(18, 6), param.title);
}

// The alarm count is the number of refused keys, and asking for the screen already shown is
// refused as well. In Natal_PlanetsAgainThenCusps the first N opens the planets, the next N and n
// are refused, and h returns to the cusps, which makes 2. In Comparative_1ToCusps, b opens Chart
// B, B is refused and 1 goes to the cusps, which makes 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTestTest,
    ::testing::Values(
        // Natal: everything but N is refused on the first cusp screen, H as the current one.
        KeyCase{"Natal_AllButNRefused",
                Fixture::kNatal,
                {'1', '2', 'A', 'B', 'T', 'P', 'H', 'h', 'X', ' ', screen::kKeyEsc},
                11,
                "Displaying House Cusps"},
        KeyCase{
            "Natal_MoveAndFunctionKeysRefused",
            Fixture::kNatal,
            {screen::kKeyEnter, screen::kKeyUp, screen::kKeyF5, screen::kKeyPgDn, screen::kKeyHome},
            5,
            "Displaying House Cusps"},
        KeyCase{"Natal_LowerN", Fixture::kNatal, {'n'}, 0, "Displaying Planetary Positions"},
        KeyCase{"Natal_PlanetsAgainThenCusps",
                Fixture::kNatal,
                {'N', 'N', 'n', 'h'},
                2,
                "Displaying House Cusps"},
        // Transit: T, never P; the derived planets have their own title.
        KeyCase{"Transit_OnlyT",
                Fixture::kTransit,
                {'P', 'A', '1', 't'},
                3,
                "Displaying Transit Planets"},
        KeyCase{"Transit_BackToNatal",
                Fixture::kTransit,
                {'T', 'T', 'N'},
                1,
                "Displaying Natal Planets"},
        // Progressed: P, never T.
        KeyCase{"Progressed_OnlyP",
                Fixture::kProgressed,
                {'T', 'p'},
                1,
                "Displaying Progressed Planets"},
        // Comparative: 1, 2, A, B; H and N are refused.
        KeyCase{"Comparative_HNTPRefused",
                Fixture::kComparative,
                {'H', 'N', 'T', 'P', 'a'},
                4,
                "Displaying Chart A Planets"},
        KeyCase{"Comparative_1ToCusps",
                Fixture::kComparative,
                {'b', 'B', '1'},
                1,
                "Displaying House Cusps"},
        KeyCase{"Comparative_B", Fixture::kComparative, {'B'}, 0, "Displaying Chart B Planets"}),
    CaseNameField{});

TEST_F(DisplayTest, ConsumedFunctionKeysCountAsInvalidKeys) {
    load(Fixture::kNatal);
    run_until_waiting({screen::kKeyF2});
    // F2 does its work, here the help message, and still sounds an alarm.
    EXPECT_EQ(trimmed_text(3, 6), "See bottom of window for options.");
    EXPECT_EQ(take_alarms(), 1);

    // F3 names the running program: chain_to comes straight back.
    run_until_waiting({'N', screen::kKeyF3, screen::kKeyF2});
    // One alarm each for F3 and F2. The call above emptied the beep list, so nothing from the
    // first run is counted.
    EXPECT_EQ(take_alarms(), 2);
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Planetary Positions");
    // A real change of program would have saved the record here.
    EXPECT_FALSE(std::filesystem::exists("VORNEL.COR"));
}

}  // namespace
