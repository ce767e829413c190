#include <cstdlib>
#include <string>

#include "core/process.h"
#include "input/editor.h"
#include "input/work_buffer.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"

namespace {

TEST_F(FormsTest, ChoiceListCyclesBothWaysAndStoresOnEveryLeaveKey) {
    TimeGroup time{};
    headless_push_keys({kKeyLeft, kKeyEsc});  // AM -> PM, from the first to the last
    EXPECT_EQ(ampm_field(9, 50, time), kKeyEsc);
    EXPECT_EQ(time.ampm, 1);
    EXPECT_EQ(core.calc_field_changed, 1);
    EXPECT_EQ(headless_text(20, 9, 6), "AM  PM");

    core.calc_field_changed = 0;
    headless_push_keys({kKeyRight, 'x', kKeyRight, kKeyF2});
    EXPECT_EQ(ampm_field(9, 50, time), kKeyF2);
    EXPECT_EQ(time.ampm, 1);
    EXPECT_EQ(core.calc_field_changed, 0);
    EXPECT_EQ(error_alarms(), 1u);
}

TEST_F(FormsTest, ZoneOffsetFollowsTheHighlight) {
    TimeGroup time{};  // GMT
    EXPECT_FALSE(run_keys({kKeyLeft, kKeyLeft}, [&] { zone_field(9, 54, time); }));
    EXPECT_EQ(headless_text(9, 54, 3), "BST");
    EXPECT_EQ(headless_text(9, 60, 13), "(GMT -09 hrs)");

    time = TimeGroup{};
    headless_push_keys({kKeyRight, kKeyRight, kKeyDown});  // EST
    EXPECT_EQ(zone_field(9, 54, time), kKeyDown);
    EXPECT_EQ(time.zone, 1);
    EXPECT_EQ(time.gmt_offset, 5);
    EXPECT_EQ(core.calc_field_changed, 1);
}

TEST_F(FormsTest, IntZoneOpensTheOffsetFieldOnEnterAndRemembersItsOffset) {
    TimeGroup time{};
    headless_push_keys({kKeyRight, kKeyEnter});  // GMT -> INT
    headless_push_keys(keys_of("+03") + std::vector<uint16_t>{kKeyEnter});
    EXPECT_EQ(zone_field(9, 54, time), kKeyEnter);
    EXPECT_EQ(time.zone, -1);
    EXPECT_EQ(time.gmt_offset, -3);
    EXPECT_EQ(headless_text(9, 54, 3), "INT");
    EXPECT_EQ(headless_text(9, 60, 13), "(GMT +03 hrs)");

    // Cycling away and back to INT shows the remembered offset; Down keeps it.
    core.calc_field_changed = 0;
    headless_push_keys({kKeyLeft, kKeyRight, kKeyDown});
    EXPECT_EQ(zone_field(9, 54, time), kKeyDown);
    EXPECT_EQ(time.gmt_offset, -3);
    EXPECT_EQ(core.calc_field_changed, 0);

    // From another zone INT starts at offset 0.
    time.zone = 1;
    time.gmt_offset = 5;
    headless_push_keys({kKeyLeft, kKeyUp});
    EXPECT_EQ(zone_field(9, 54, time), kKeyUp);
    EXPECT_EQ(time.zone, -1);
    EXPECT_EQ(time.gmt_offset, 0);
}

TEST_F(FormsTest, ChoiceDisplayFormsShowDashesForUnknownCodes) {
    TimeGroup time{};
    time.zone = 42;
    time.gmt_offset = 7;
    show_zone_field(9, 54, time);
    EXPECT_EQ(headless_text(9, 54, 19), "---   (GMT -07 hrs)");
    core.house_system = 9;
    show_house_field(8, 29);
    EXPECT_EQ(headless_text(8, 29, 3), "---");
    core.house_system = 1;
    show_house_field(8, 29);
    EXPECT_EQ(headless_text(8, 29, 9), "PLACIDUS ");
}

TEST_F(FormsTest, SettingsChoicesFlagCalculationChangesButNotYears) {
    core.years = 1;
    core.house_system = 0;
    core.calc_field_changed = 0;
    headless_push_keys({kKeyRight, kKeyEnter});
    EXPECT_EQ(years_field(11, 29), kKeyEnter);
    EXPECT_EQ(core.years, 2);
    EXPECT_EQ(core.calc_field_changed, 0);
    headless_push_keys({kKeyLeft, kKeyEnter});
    EXPECT_EQ(house_field(8, 29), kKeyEnter);
    EXPECT_EQ(core.house_system, 2);
    EXPECT_EQ(core.calc_field_changed, 1);
}

const MenuItem kItems[] = {
    {5, 10, 2, 1, 0, 0, 'a', "alpha"},
    {6, 10, 0, 2, 1, 1, 'b', "beta"},
    {7, 10, 1, 0, 2, 2, 'c', "gamma"},
    {9, 10, 0, 0, 0, 0, 0, "shown only"},
};

uint16_t read_one_key(uint16_t) {
    return read_key();
}

TEST_F(FormsTest, MenuHotkeyOnlyMovesAndEnterChooses) {
    int current = 0;
    headless_push_keys({'c', kKeyEnter});
    EXPECT_EQ(menu_select(4, current, kItems, read_one_key), 'c');
    EXPECT_EQ(current, 2);

    headless_push_keys({kKeyUp, kKeyUp, kKeyUp, kKeyEnter});  // 2 -> 1 -> 0 -> 2
    EXPECT_EQ(menu_select(4, current, kItems, read_one_key), 'c');

    current = 9;  // clamped to the last item
    headless_push_keys({'z'});
    EXPECT_EQ(menu_select(4, current, kItems, read_one_key), 'z');
    EXPECT_EQ(current, 3);
    EXPECT_EQ(headless_attribute(9, 10), static_cast<uint8_t>(core.colours[kNormalText]));
}

struct FailedRequestCase {
    const char* module;
    int line;
    void (*run)();
};

class WorkBufferFailureTest : public FormsTest,
                              public ::testing::WithParamInterface<FailedRequestCase> {};

TEST_P(WorkBufferFailureTest, EndsWithTheFatalErrorOfTheHandler) {
    work_buffer_allocate = [](std::size_t) -> void* { return nullptr; };
    int code = -1;
    try {
        GetParam().run();
    } catch (const ProcessExit& exit) {
        code = exit.code;
    }
    work_buffer_allocate = std::malloc;
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(screen_shows("FATAL ERROR: MALLOC FAILURE"));
    EXPECT_TRUE(screen_shows("File " + std::string(GetParam().module) + " line " +
                             std::to_string(GetParam().line)));
}

INSTANTIATE_TEST_SUITE_P(Handlers, WorkBufferFailureTest,
                         ::testing::Values(FailedRequestCase{"shell1", 49,
                                                             [] {
                                                                 char text[40] = {};
                                                                 text_field(6, 26, 40, text);
                                                             }},
                                           FailedRequestCase{"shell1", 130,
                                                             [] {
                                                                 DateGroup d{};
                                                                 date_field(8, 26, d);
                                                             }},
                                           FailedRequestCase{"shell1", 202,
                                                             [] {
                                                                 TimeGroup t{};
                                                                 time_field(9, 26, t);
                                                             }},
                                           FailedRequestCase{"shell1", 273,
                                                             [] {
                                                                 TimeGroup t{};
                                                                 gmt_offset_field(9, 60, t);
                                                             }},
                                           FailedRequestCase{"shell3", 60,
                                                             [] {
                                                                 PlaceGroup p{};
                                                                 latitude_field(13, 26, p);
                                                             }},
                                           FailedRequestCase{"shell3", 192, [] {
                                                                 PlaceGroup p{};
                                                                 longitude_field(14, 26, p);
                                                             }}));

}  // namespace
