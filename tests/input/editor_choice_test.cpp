/*
 * Drives the choice-list fields, the hotkey menu and the fields' handling of a failed buffer
 * request with scripted keys on the headless terminal. A test pushes keys, calls a field, and
 * checks the key it returned, the value in its group or in core::record, and the text on the
 * screen. The calculation flag lives in the shared record and stays set once raised, so tests
 * clear it before a step that must leave it alone. The failure tests replace a global allocator
 * pointer and have to put it back before they end.
 */
#include <cstdlib>
#include <string>

#include "core/chart_settings.h"
#include "core/process.h"
#include "input/choice_fields.h"
#include "input/date_time_fields.h"
#include "input/menu_select.h"
#include "input/place_fields.h"
#include "input/record_groups.h"
#include "input/work_buffer.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"

namespace {

TEST_F(FormsTest, ChoiceListCyclesBothWaysAndStoresOnEveryLeaveKey) {
    input::TimeGroup time{};
    screen::headless_push_keys(
        {screen::kKeyLeft, screen::kKeyEsc});  // AM -> PM, from the first to the last
    // A zeroed group starts on AM, choice 0, and Left wraps to PM, choice 1. ESC stores the choice
    // just as the other leave keys do; it does not cancel.
    EXPECT_EQ(input::ampm_field(9, 50, time), screen::kKeyEsc);
    EXPECT_EQ(time.ampm, 1);
    EXPECT_EQ(core::record.calc_field_changed, 1);
    EXPECT_EQ(screen::headless_text(20, 9, 6), "AM  PM");

    core::record.calc_field_changed = 0;
    // Right wraps from PM to AM, 'x' only sounds the alarm, and the second Right returns to PM.
    // The choice ends where it began, so the flag must stay clear although the highlight moved.
    screen::headless_push_keys({screen::kKeyRight, 'x', screen::kKeyRight, screen::kKeyF2});
    EXPECT_EQ(input::ampm_field(9, 50, time), screen::kKeyF2);
    EXPECT_EQ(time.ampm, 1);
    EXPECT_EQ(core::record.calc_field_changed, 0);
    EXPECT_EQ(error_alarms(), 1u);
}

TEST_F(FormsTest, ZoneOffsetFollowsTheHighlight) {
    input::TimeGroup time{};  // GMT
    // The keys run out while the field is still open, so the texts below show the offset following
    // the highlight before a leave key has been pressed.
    EXPECT_FALSE(
        run_keys({screen::kKeyLeft, screen::kKeyLeft}, [&] { input::zone_field(9, 54, time); }));
    EXPECT_EQ(screen::headless_text(9, 54, 3), "BST");
    EXPECT_EQ(screen::headless_text(9, 60, 13), "(GMT -09 hrs)");

    time = input::TimeGroup{};
    // The list runs GMT, INT, EST, which is not the order of the stored codes 0, -1 and 1. Two
    // Rights are therefore needed to reach code 1.
    screen::headless_push_keys({screen::kKeyRight, screen::kKeyRight, screen::kKeyDown});  // EST
    EXPECT_EQ(input::zone_field(9, 54, time), screen::kKeyDown);
    EXPECT_EQ(time.zone, 1);
    // Offsets are stored with west positive, so five hours behind GMT is 5. The display turns the
    // sign round.
    EXPECT_EQ(time.gmt_offset, 5);
    EXPECT_EQ(core::record.calc_field_changed, 1);
}

TEST_F(FormsTest, IntZoneOpensTheOffsetFieldOnEnterAndRemembersItsOffset) {
    input::TimeGroup time{};
    screen::headless_push_keys({screen::kKeyRight, screen::kKeyEnter});  // GMT -> INT
    // Enter on INT does not leave the zone field but opens the offset field, which takes these
    // keys. Its Enter is the key returned below. "+03" lies east and is stored as -3.
    screen::headless_push_keys(keys_of("+03") + std::vector<uint16_t>{screen::kKeyEnter});
    EXPECT_EQ(input::zone_field(9, 54, time), screen::kKeyEnter);
    EXPECT_EQ(time.zone, -1);
    EXPECT_EQ(time.gmt_offset, -3);
    EXPECT_EQ(screen::headless_text(9, 54, 3), "INT");
    EXPECT_EQ(screen::headless_text(9, 60, 13), "(GMT +03 hrs)");

    // Cycling away and back to INT shows the remembered offset; Down keeps it.
    core::record.calc_field_changed = 0;
    // Left goes to GMT and Right comes back to INT. Down leaves without opening the offset field,
    // and as zone and offset equal the stored ones, the flag stays clear.
    screen::headless_push_keys({screen::kKeyLeft, screen::kKeyRight, screen::kKeyDown});
    EXPECT_EQ(input::zone_field(9, 54, time), screen::kKeyDown);
    EXPECT_EQ(time.gmt_offset, -3);
    EXPECT_EQ(core::record.calc_field_changed, 0);

    // From another zone INT starts at offset 0.
    time.zone = 1;
    time.gmt_offset = 5;
    // One step left of EST is INT. The 5 belonged to EST and must not be carried over, so the
    // offset starts at 0.
    screen::headless_push_keys({screen::kKeyLeft, screen::kKeyUp});
    EXPECT_EQ(input::zone_field(9, 54, time), screen::kKeyUp);
    EXPECT_EQ(time.zone, -1);
    EXPECT_EQ(time.gmt_offset, 0);
}

TEST_F(FormsTest, ChoiceDisplayFormsShowDashesForUnknownCodes) {
    input::TimeGroup time{};
    // No zone has code 42, so the name becomes dashes. The offset does not depend on the name and
    // is still shown, 7 as -07.
    time.zone = 42;
    time.gmt_offset = 7;
    input::show_zone_field(9, 54, time);
    EXPECT_EQ(screen::headless_text(9, 54, 19), "---   (GMT -07 hrs)");
    // Systems are numbered from 0, so the count itself is the first number without a name.
    core::record.house_system = core::kHouseSystemCount;
    input::show_house_field(8, 29);
    EXPECT_EQ(screen::headless_text(8, 29, 3), "---");
    core::record.house_system = 1;
    input::show_house_field(8, 29);
    EXPECT_EQ(screen::headless_text(8, 29, 13), "PLACIDUS     ");
}

// The house systems cycle on after Equal through the seven others; their
// list of 13-character texts runs over three rows inside the window.
TEST_F(FormsTest, HouseSystemChoiceCyclesThroughTenSystemsInThreeRows) {
    core::record.house_system = 2;
    core::record.calc_field_changed = 0;
    screen::headless_push_keys({screen::kKeyRight, screen::kKeyEnter});
    EXPECT_EQ(input::house_field(8, 29), screen::kKeyEnter);
    EXPECT_EQ(core::record.house_system, 3);
    EXPECT_EQ(core::record.calc_field_changed, 1);
    EXPECT_EQ(screen::headless_text(8, 29, 13), "WHOLE SIGN   ");
    // Texts are padded to 13 characters with two blanks between them. Four to a row take 4 * 13 +
    // 3 * 2 = 58 columns, and the last two take 28.
    EXPECT_EQ(screen::headless_text(20, 9, 58),
              "KOCH           PLACIDUS       EQUAL          WHOLE SIGN   ");
    EXPECT_EQ(screen::headless_text(21, 9, 58),
              "PORPHYRY       REGIOMONTANUS  CAMPANUS       ALCABITIUS   ");
    EXPECT_EQ(screen::headless_text(22, 9, 28), "TOPOCENTRIC    MERIDIAN     ");
    screen::headless_push_keys({screen::kKeyLeft, screen::kKeyLeft, screen::kKeyLeft,
                                screen::kKeyLeft, screen::kKeyEnter});
    // The field reads the record when it is called, so setting it after the push is in time. Four
    // Lefts from 0 wrap through 9, 8 and 7 to 6.
    core::record.house_system = 0;
    EXPECT_EQ(input::house_field(8, 29), screen::kKeyEnter);
    EXPECT_EQ(core::record.house_system, 6);
}

TEST_F(FormsTest, SettingsChoicesFlagCalculationChangesButNotYears) {
    core::record.years = 1;
    core::record.house_system = 0;
    core::record.calc_field_changed = 0;
    screen::headless_push_keys({screen::kKeyRight, screen::kKeyEnter});
    EXPECT_EQ(input::years_field(11, 29), screen::kKeyEnter);
    EXPECT_EQ(core::record.years, 2);
    // The years setting changed from 1 to 2, yet the calculation flag stays clear. The house
    // system below does raise it.
    EXPECT_EQ(core::record.calc_field_changed, 0);
    screen::headless_push_keys({screen::kKeyLeft, screen::kKeyEnter});
    EXPECT_EQ(input::house_field(8, 29), screen::kKeyEnter);
    EXPECT_EQ(core::record.house_system, 9);
    EXPECT_EQ(core::record.calc_field_changed, 1);
}

// The third number of a row is the item Up moves to: 2 leads to 1, 1 to 0, and 0 round to 2. The
// last row has hotkey 0 and no other row leads to it, so it can only be displayed.
const input::MenuItem kItems[] = {
    {5, 10, 2, 1, 0, 0, 'a', "alpha"},
    {6, 10, 0, 2, 1, 1, 'b', "beta"},
    {7, 10, 1, 0, 2, 2, 'c', "gamma"},
    {9, 10, 0, 0, 0, 0, 0, "shown only"},
};

// menu_select gets its keys through this callback. The argument is not needed here, so it has no
// name.
uint16_t read_one_key(uint16_t) {
    return screen::read_key();
}

TEST_F(FormsTest, MenuHotkeyOnlyMovesAndEnterChooses) {
    int current = 0;
    // 'c' moves the highlight to item 2 but does not return. Enter then returns the hotkey of the
    // current item, which happens to be 'c' as well.
    screen::headless_push_keys({'c', screen::kKeyEnter});
    EXPECT_EQ(input::menu_select(4, current, kItems, read_one_key), 'c');
    EXPECT_EQ(current, 2);

    screen::headless_push_keys(
        {screen::kKeyUp, screen::kKeyUp, screen::kKeyUp, screen::kKeyEnter});  // 2 -> 1 -> 0 -> 2
    EXPECT_EQ(input::menu_select(4, current, kItems, read_one_key), 'c');

    current = 9;  // clamped to the last item
    // 'z' is no item's hotkey. The menu hands it back to the caller and leaves the choice where it
    // was.
    screen::headless_push_keys({'z'});
    EXPECT_EQ(input::menu_select(4, current, kItems, read_one_key), 'z');
    EXPECT_EQ(current, 3);
    EXPECT_EQ(screen::headless_attribute(9, 10),
              static_cast<uint8_t>(core::record.colours[core::kNormalText]));
}

// Module and line are the location expected in the fatal error message, not a place in these
// tests. run is a plain function pointer, so its lambda cannot capture and must declare its own
// values.
struct FailedRequestCase {
    const char* module;
    int line;
    void (*run)();
};

class WorkBufferFailureTest : public FormsTest,
                              public ::testing::WithParamInterface<FailedRequestCase> {};

// Each case by the module and location of its fatal error: "shell1_49".
std::string failed_request_name(const ::testing::TestParamInfo<FailedRequestCase>& info) {
    // GoogleTest needs a different name for each case, made of letters, digits and underscores.
    // Module and line together give that.
    return std::string(info.param.module) + "_" + std::to_string(info.param.line);
}

TEST_P(WorkBufferFailureTest, EndsWithTheFatalErrorOfTheHandler) {
    // Refuses a request of whatever size, so the field under test fails at its first one.
    input::work_buffer_allocate = [](std::size_t) -> void* { return nullptr; };
    // No exit leaves this at -1, so the check for 0 also proves that the process exit was really
    // raised.
    int code = -1;
    try {
        GetParam().run();
    } catch (const core::ProcessExit& exit) {
        code = exit.code;
    }
    // The pointer is global, so it is restored before the checks; later tests would otherwise fail
    // on their first buffer.
    input::work_buffer_allocate = std::malloc;
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(screen_shows("FATAL ERROR: MALLOC FAILURE"));
    EXPECT_TRUE(screen_shows("File " + std::string(GetParam().module) + " line " +
                             std::to_string(GetParam().line)));
}

// Each case calls one field with an empty value and pushes no keys, since the buffer request fails
// before input is needed.
INSTANTIATE_TEST_SUITE_P(Handlers, WorkBufferFailureTest,
                         ::testing::Values(FailedRequestCase{"shell1", 49,
                                                             [] {
                                                                 char text[40] = {};
                                                                 input::text_field(6, 26, 40, text);
                                                             }},
                                           FailedRequestCase{"shell1", 130,
                                                             [] {
                                                                 input::DateGroup d{};
                                                                 input::date_field(8, 26, d);
                                                             }},
                                           FailedRequestCase{"shell1", 202,
                                                             [] {
                                                                 input::TimeGroup t{};
                                                                 input::time_field(9, 26, t);
                                                             }},
                                           FailedRequestCase{"shell1", 273,
                                                             [] {
                                                                 input::TimeGroup t{};
                                                                 input::gmt_offset_field(9, 60, t);
                                                             }},
                                           FailedRequestCase{"shell3", 60,
                                                             [] {
                                                                 input::PlaceGroup p{};
                                                                 input::latitude_field(13, 26, p);
                                                             }},
                                           FailedRequestCase{"shell3", 192,
                                                             [] {
                                                                 input::PlaceGroup p{};
                                                                 input::longitude_field(14, 26, p);
                                                             }}),
                         failed_request_name);

}  // namespace
