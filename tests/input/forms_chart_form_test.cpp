#include <cstring>
#include <string>

#include "input/chart_form.h"
#include "input/editor.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"

namespace {

const char* const kPrompts[] = {
    "Type the name of the client",
    "Type the date of birth",
    "Type the time of birth",
    "Use arrow keys (<-,->) to select AM/PM",
    "Use arrow keys (<-,->) to select time zone",
    "Enter city and state of birth",
    "Enter LATITUDE of birthplace",
    "Enter [N]orth or [S]outh",
    "Enter LONGITUDE of birthplace",
    "Enter [E]ast or [W]est",
};

int field_shown() {
    std::string prompt = FormsTest::text_at(17, 9);
    for (int i = 0; i < 10; ++i)
        if (prompt == kPrompts[i]) return i;
    return -1;
}

// Enter walks the fields in order, so field n is n Enters away on a fresh chart.
std::vector<uint16_t> go_to_field(int field) {
    return std::vector<uint16_t>(field, kKeyEnter);
}

struct MoveCase {
    int from;
    std::vector<uint16_t> keys;
    int to;
};

class ChartFormNavigationTest : public FormsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ChartFormNavigationTest, GoesWhereTheTableSays) {
    erase_chart(0);
    EXPECT_FALSE(run_keys(go_to_field(GetParam().from), [] { chart_form(0); }));
    ASSERT_EQ(field_shown(), GetParam().from);
    EXPECT_FALSE(run_keys(go_to_field(GetParam().from) + GetParam().keys, [] { chart_form(0); }));
    EXPECT_EQ(field_shown(), GetParam().to);
    EXPECT_EQ(error_alarms(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChartFormNavigationTest,
    ::testing::Values(
        MoveCase{0, kUp, 8}, MoveCase{1, kUp, 0}, MoveCase{2, kUp, 1}, MoveCase{3, kUp, 1},
        MoveCase{4, kUp, 1}, MoveCase{5, kUp, 2}, MoveCase{6, kUp, 5}, MoveCase{7, kUp, 5},
        MoveCase{8, kUp, 6}, MoveCase{9, kUp, 6}, MoveCase{0, kDown, 1}, MoveCase{1, kDown, 2},
        MoveCase{2, kDown, 5}, MoveCase{3, kDown, 5}, MoveCase{4, kDown, 5}, MoveCase{5, kDown, 6},
        MoveCase{6, kDown, 8}, MoveCase{7, kDown, 8}, MoveCase{8, kDown, 0}, MoveCase{9, kDown, 0},
        MoveCase{9, kEnter, 0}, MoveCase{2, kRightAtEnd, 3}, MoveCase{2, kLeftAtStart, 4},
        MoveCase{6, kRightAtEnd, 7}, MoveCase{6, kLeftAtStart, 7}, MoveCase{7, kLeftAtStart, 6},
        MoveCase{8, kRightAtEnd, 9}, MoveCase{9, kLeftAtStart, 8}, MoveCase{1, kLeftAtStart, 1},
        MoveCase{1, kRightAtEnd, 1}));

TEST_F(FormsTest, CitySelectKeyIsRefusedOutsideThePlaceFields) {
    erase_chart(0);
    for (int field = 0; field <= 4; ++field) {
        headless_beeps().clear();
        EXPECT_FALSE(run_keys(go_to_field(field) + std::vector<uint16_t>{kKeyF6, kKeyF5},
                              [] { chart_form(0); }));
        EXPECT_EQ(error_alarms(), 2u) << field;
        EXPECT_EQ(field_shown(), field);
        EXPECT_EQ(headless_text(22, 9, 21), "<F5> for CHART SELECT");
        EXPECT_EQ(headless_text(22, 32, 20), std::string(20, ' '));
    }
    EXPECT_FALSE(run_keys(go_to_field(5), [] { chart_form(0); }));
    EXPECT_EQ(headless_text(22, 32, 20), "<F6> for CITY SELECT");
}

TEST_F(FormsTest, TypedChartReachesTheRecord) {
    erase_chart(0);
    std::vector<uint16_t> keys =
        keys_of("Jane Doe") + kEnter + keys_of("07041976") + kEnter + keys_of("093015") + kEnter +
        std::vector<uint16_t>{kKeyRight, kKeyEnter} + std::vector<uint16_t>{kKeyRight, kKeyEnter} +
        keys_of("-03") + kEnter + keys_of("Boston, MA") + kEnter + keys_of("4221") + kEnter +
        std::vector<uint16_t>{'N', kKeyEnter} + keys_of("07103") + kEnter +
        std::vector<uint16_t>{'W', kKeyEsc};
    EXPECT_TRUE(run_keys(keys, [] { chart_form(0); }));
    const ChartInput& chart = core.chart_input[0];
    EXPECT_STREQ(chart.name, "Jane Doe");
    EXPECT_EQ(chart.year, 1976);
    EXPECT_EQ(chart.month, 7);
    EXPECT_EQ(chart.day, 4);
    EXPECT_EQ(chart.hour, 9);
    EXPECT_EQ(chart.minute, 30);
    EXPECT_EQ(chart.second, 15);
    EXPECT_EQ(chart.ampm, 1);
    EXPECT_EQ(chart.zone, -1);
    EXPECT_EQ(chart.gmt_offset, 3);
    EXPECT_EQ(std::string(chart.place, strnlen(chart.place, 40)), "Boston, MA");
    EXPECT_EQ(chart.latitude, 42 * 60 + 21);
    EXPECT_EQ(chart.longitude, 71 * 60 + 3);
    EXPECT_EQ(core.slot_valid[0], 1);
    EXPECT_EQ(core.slot_empty[0], 0);
    EXPECT_EQ(error_alarms(), 0u);
}

TEST_F(FormsTest, NewChartStaysInvalidUntilItsDateFieldIsLeft) {
    erase_chart(0);
    // Name typed, then straight to the place fields by Up from the name.
    EXPECT_TRUE(run_keys(keys_of("Ann") + std::vector<uint16_t>{kKeyUp, kKeyUp, kKeyEsc},
                         [] { chart_form(0); }));
    EXPECT_EQ(core.slot_empty[0], 0);
    EXPECT_EQ(core.slot_valid[0], 0);
    EXPECT_EQ(core.chart_input[0].year, 0);
    EXPECT_TRUE(run_keys({kKeyDown, kKeyEsc}, [] { chart_form(0); }));
    EXPECT_EQ(core.chart_input[0].year, 1980);
    EXPECT_EQ(core.slot_valid[0], 1);
}

struct StageCase {
    const char* name;
    int16_t chart_type;
    std::vector<uint16_t> keys;  // from field 0, ending with Esc
    int16_t moment_a;
    int16_t moment_b;
};

class StageFlagTest : public FormsTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageFlagTest, ClearsTheMomentsTheChangeMakesOutOfDate) {
    erase_chart(0);
    EXPECT_TRUE(run_keys({kKeyDown, kKeyEsc}, [] { chart_form(0); }));  // date reaches the record
    core.chart_type = GetParam().chart_type;
    core.moment_done[0] = 1;
    core.moment_done[1] = 1;
    EXPECT_TRUE(run_keys(GetParam().keys, [] { chart_form(0); }));
    EXPECT_EQ(core.moment_done[0], GetParam().moment_a);
    EXPECT_EQ(core.moment_done[1], GetParam().moment_b);
    EXPECT_EQ(core.slot_valid[0], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StageFlagTest,
    ::testing::Values(StageCase{"name_keeps_moment", kNatal,
                                keys_of("Bo") + std::vector<uint16_t>{kKeyEsc}, 1, 1},
                      StageCase{"place_keeps_moment", kTransit,
                                std::vector<uint16_t>{kKeyUp, kKeyUp, kKeyUp} + keys_of("X") +
                                    std::vector<uint16_t>{kKeyEsc},
                                1, 1},
                      StageCase{"unchanged_time_keeps_moment", kTransit,
                                std::vector<uint16_t>{kKeyDown, kKeyDown, kKeyEsc}, 1, 1},
                      StageCase{"time_natal_clears_own", kNatal,
                                std::vector<uint16_t>{kKeyDown, kKeyDown, '1', kKeyEsc}, 0, 1},
                      StageCase{"time_transit_clears_both", kTransit,
                                std::vector<uint16_t>{kKeyDown, kKeyDown, '1', kKeyEsc}, 0, 0},
                      StageCase{"latitude_progressed_clears_both", kProgressed,
                                std::vector<uint16_t>{kKeyUp, kKeyUp, '2', kKeyEsc}, 0, 0},
                      StageCase{"hemisphere_comparative_clears_own", kComparative,
                                std::vector<uint16_t>{kKeyUp, kKeyEnd, kKeyRight, 'E', kKeyEsc}, 0,
                                1}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

TEST_F(FormsTest, EraseAsksOnlyWhenTheSlotHoldsAChart) {
    core.slot_empty[1] = 1;
    std::memcpy(core.chart_input[1].name, "Kept", 5);
    EXPECT_TRUE(erase_chart(1));  // no question: no keys needed
    EXPECT_EQ(core.chart_input[1].name[0], 0);

    std::memcpy(core.chart_input[1].name, "Kept", 5);
    core.slot_empty[1] = 0;
    core.slot_valid[1] = core.moment_done[1] = core.positions_done[1] = core.analysis_done[1] = 1;
    EXPECT_FALSE(run_keys({}, [] { erase_chart(1); }));
    EXPECT_TRUE(screen_shows("Chart in memory - OK to Erase (Y/N)?"));
    headless_push_key('n');
    EXPECT_FALSE(erase_chart(1));
    EXPECT_STREQ(core.chart_input[1].name, "Kept");
    headless_push_key('y');
    EXPECT_TRUE(erase_chart(1));
    EXPECT_EQ(core.chart_input[1].name[0], 0);
    EXPECT_EQ(core.slot_empty[1], 1);
    EXPECT_EQ(
        core.slot_valid[1] + core.moment_done[1] + core.positions_done[1] + core.analysis_done[1],
        0);
}

TEST_F(FormsTest, ErasedChartShowsTheDefaults) {
    erase_chart(0);
    draw_chart_form(0);
    EXPECT_EQ(headless_text(8, 26, 10), "01/01/1980");
    EXPECT_EQ(headless_text(9, 26, 8), "00:00:00");
    EXPECT_EQ(headless_text(9, 50, 23), "AM  GMT   (GMT -00 hrs)");
    EXPECT_EQ(headless_text(13, 26, 24), " 00:00 [ DD:MM]  N [N/S]");
    EXPECT_EQ(headless_text(14, 26, 24), "000:00 [DDD:MM]  W [E/W]");
    EXPECT_EQ(text_at(6, 9), "Name of Client:");
}

TEST(ChartValidity, BoundsOfEachValue) {
    struct {
        void (*change)(ChartInput&);
        bool valid;
    } cases[] = {
        {[](ChartInput&) {}, true},
        {[](ChartInput& c) { c.month = 13; }, false},
        {[](ChartInput& c) { c.day = 0; }, false},
        {[](ChartInput& c) { c.day = 31; }, false},  // April has 30
        {[](ChartInput& c) {
             c.month = 2;
             c.day = 29;
         },
         false},
        {[](ChartInput& c) {
             c.year = 2000;
             c.month = 2;
             c.day = 29;
         },
         true},
        {[](ChartInput& c) { c.year = 2100; }, false},
        {[](ChartInput& c) { c.year = 1600; }, true},
        {[](ChartInput& c) { c.hour = 24; }, false},
        {[](ChartInput& c) { c.second = 60; }, false},
        {[](ChartInput& c) { c.latitude = -5400; }, true},
        {[](ChartInput& c) { c.latitude = 5401; }, false},
        {[](ChartInput& c) { c.longitude = -10801; }, false},
        {[](ChartInput& c) {
             c.zone = 99;
             c.gmt_offset = 99;
         },
         true},
    };
    for (const auto& c : cases) {
        ChartInput chart{};
        chart.year = 1986;
        chart.month = 4;
        chart.day = 15;
        c.change(chart);
        core.current_slot = 0;
        core.chart_input[1] = chart;
        EXPECT_EQ(chart_is_valid(1), c.valid);
    }
}

}  // namespace
