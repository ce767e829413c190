/*
 * Checks what a display run leaves in the record and what the next run makes of it. One test saves
 * the record by leaving through F1, reads the file back and runs again from it, expecting no
 * recalculation and no change. Others follow the progress message and the analysis flag of a first
 * run, and the year index that a print run may have left behind. The tests share the global
 * record, so each loads its fixture before changing or running anything.
 */
#include <cstring>

#include "core/core_file.h"
#include "ephem/driver.h"
#include "tests/display/display_test_support.h"

namespace {

struct RunCase {
    Fixture fixture;
    std::vector<uint16_t> keys;  // visits every screen of the chart type
};

class SecondRunTest : public DisplayTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(SecondRunTest, SavedRecordIsUpToDateForTheNextRun) {
    load(GetParam().fixture);
    // A copy, because the parameter is const and F1 is added here to end the run, then taken off
    // again below.
    std::vector<uint16_t> keys = GetParam().keys;
    keys.push_back(screen::kKeyF1);
    ASSERT_EQ(run_until_exit(keys), 0);

    core::CoreRecord saved{};
    ASSERT_TRUE(core::read_core_file("VORNEL.COR", core::kCoreRecordSize, &saved));
    EXPECT_STREQ(saved.next_program, "INPUT");
    for (int slot = 0; slot < core::kSlotCount; ++slot) {
        EXPECT_EQ(saved.moment_done[slot], 1);
        EXPECT_EQ(saved.positions_done[slot], 1);
        EXPECT_EQ(saved.analysis_done[slot], 1);
    }

    // The second run starts from the file's contents and a fresh screen, so neither the live
    // record nor old text can satisfy the checks.
    core::record = saved;
    screen::headless_begin();
    // Without F1 the run stops while waiting for a key, leaving the screen and record open to
    // inspection.
    keys.pop_back();
    run_until_waiting(keys);
    EXPECT_EQ(trimmed_text(3, 6), "");  // no progress line, no "Complete."
    EXPECT_EQ(std::memcmp(&core::record, &saved, sizeof core::record), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ChartTypes, SecondRunTest,
    ::testing::Values(RunCase{Fixture::kTransit,
                              {'N', screen::kKeyEnter, screen::kKeyEsc, 'T', screen::kKeyEnter}},
                      RunCase{Fixture::kSolarArc,
                              {'P', screen::kKeyEnter, screen::kKeyEsc, 'N', screen::kKeyEnter}},
                      RunCase{Fixture::kComparative,
                              {'2', 'A', screen::kKeyEnter, screen::kKeyEsc, 'B'}}),
    FixtureCaseName{});

TEST_F(DisplayTest, FirstRunShowsTheProgressOfWhatItCalculates) {
    load(Fixture::kNatal);
    run_until_waiting({});
    EXPECT_EQ(trimmed_text(3, 6), "Complete.");
    // The cusp screen alone does not need the analysis; the planet screen asked for by the next
    // run does, and sets the flag.
    EXPECT_EQ(core::record.analysis_done[0], 0);
    run_until_waiting({'N'});
    EXPECT_EQ(trimmed_text(3, 6), "Complete.");
    EXPECT_EQ(core::record.analysis_done[0], 1);
}

struct YearCase {
    Fixture fixture;
    bool reset;
};

class YearIndexTest : public DisplayTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearIndexTest, EventChartsShowTheFirstYearAgain) {
    load(GetParam().fixture);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    const int32_t first_year_day = core::record.chart_moment[1].day_number;
    // As a print run leaves it after its third year.
    core::record.year_index = 2;
    // With the flag still set, the second calculation could keep the first year's moment; clearing
    // it has the moment worked out for index 2, the third year counted from 0.
    core::record.moment_done[1] = 0;
    ASSERT_EQ(ephem::calc_chart(1), 1);
    const int32_t third_year_day = core::record.chart_moment[1].day_number;

    run_until_waiting({});
    const int32_t shown_day = core::record.chart_moment[1].day_number;
    if (GetParam().reset) {
        EXPECT_EQ(core::record.year_index, 0);
        EXPECT_EQ(core::record.moment_done[1], 1);
        EXPECT_EQ(shown_day, first_year_day);
    } else {
        // A comparative chart keeps the index and the moment it was given.
        EXPECT_EQ(core::record.year_index, 2);
        EXPECT_EQ(shown_day, third_year_day);
    }
}

INSTANTIATE_TEST_SUITE_P(ChartTypes, YearIndexTest,
                         ::testing::Values(YearCase{Fixture::kTransit, true},
                                           YearCase{Fixture::kProgressed, true},
                                           YearCase{Fixture::kComparative, false}),
                         FixtureCaseName{});

}  // namespace
