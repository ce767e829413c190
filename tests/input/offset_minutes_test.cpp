/*
 * Checks how GMT offsets with minutes are shown, typed and stored, first in the single fields and
 * then through the chart form and the settings screen. An offset is kept in two parts, whole hours
 * and a remainder in seconds, and both count west as positive, so the sign on the screen is the
 * opposite of the stored one. The field tests work on a local TimeGroup, while the form tests read
 * the result from core::record. The label style is set apart from the value and decides whether
 * "hrs" follows the minutes.
 */
#include <string>

#include "input/chart_form.h"
#include "input/chart_select.h"
#include "input/choice_fields.h"
#include "input/date_time_fields.h"
#include "input/editor_state.h"
#include "input/record_groups.h"
#include "input/value_text.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/case_names.h"

namespace {

constexpr uint8_t kFrameSide = 0xBA;  // the work window's double line

struct ShownOffset {
    const char* name;
    int16_t gmt_offset;
    // Seconds beyond the whole hours, in the same direction: 3 and 1800 make 12600 seconds west,
    // shown as -03:30.
    int16_t remainder;
    input::OffsetLabel label;
    const char* text;  // the field's cells
};

class OffsetTextTest : public FormsTest, public ::testing::WithParamInterface<ShownOffset> {};

TEST_P(OffsetTextTest, WholeHoursAsBeforeMinutesWithTheSignOfTheWholeOffset) {
    const ShownOffset& c = GetParam();
    // The label is not part of TimeGroup, so it has to be chosen before the field is drawn.
    input::set_offset_label(c.label);
    input::TimeGroup time{};
    time.gmt_offset = c.gmt_offset;
    time.offset_remainder = c.remainder;
    input::show_gmt_offset_field(9, 60, time);
    EXPECT_EQ(screen::headless_text(9, 60, 16), c.text);
}

// Minutes appear when the remainder is not 0, and a whole hour keeps "hrs" under both labels. With
// 0 hours the remainder gives the sign: -2400 shows +00:40. -2398 is 39 minutes 58 seconds and is
// shown rounded to 00:40. The texts are padded to 16 cells, so a shorter one covers a longer one
// drawn before.
INSTANTIATE_TEST_SUITE_P(
    Offsets, OffsetTextTest,
    ::testing::Values(
        ShownOffset{"Plus0530_Hours", -5, -1800, input::OffsetLabel::kHours, "(GMT +05:30 hrs)"},
        ShownOffset{"Plus0530_Bare", -5, -1800, input::OffsetLabel::kBare, "(GMT +05:30)    "},
        ShownOffset{"Plus0040_Hours", 0, -2400, input::OffsetLabel::kHours, "(GMT +00:40 hrs)"},
        ShownOffset{"Plus0040_SecondsLeftOut", 0, -2398, input::OffsetLabel::kHours,
                    "(GMT +00:40 hrs)"},
        ShownOffset{"Minus0330_Hours", 3, 1800, input::OffsetLabel::kHours, "(GMT -03:30 hrs)"},
        ShownOffset{"Plus05_Hours", -5, 0, input::OffsetLabel::kHours, "(GMT +05 hrs)   "},
        ShownOffset{"Plus05_Bare", -5, 0, input::OffsetLabel::kBare, "(GMT +05 hrs)   "},
        ShownOffset{"Greenwich_Hours", 0, 0, input::OffsetLabel::kHours, "(GMT +00 hrs)   "},
        ShownOffset{"BeyondTheLimit", -14, -60, input::OffsetLabel::kHours, "(GMT +00:00 hrs)"}),
    CaseNameField{});

TEST_F(FormsTest, OffsetLeftAsShownKeepsItsSecondsAndATypedOneReplacesThem) {
    input::TimeGroup time{};
    time.zone = -1;
    time.offset_remainder = -2398;  // local mean time, to the second
    // End and Right leave the field without typing. The stored seconds must survive, although the
    // text shows them rounded to 40 minutes; reading the text back would turn -2398 into -2400.
    screen::headless_push_keys({screen::kKeyEnd, screen::kKeyRight});
    EXPECT_EQ(input::gmt_offset_field(9, 60, time), screen::kKeyRight);
    EXPECT_EQ(time.gmt_offset, 0);
    EXPECT_EQ(time.offset_remainder, -2398);

    // 41 minutes are 41 * 60 = 2460 seconds, stored as negative because the offset is east.
    screen::headless_push_keys(keys_of("+0041") + std::vector<uint16_t>{screen::kKeyEnter});
    EXPECT_EQ(input::gmt_offset_field(9, 60, time), screen::kKeyEnter);
    EXPECT_EQ(time.gmt_offset, 0);
    EXPECT_EQ(time.offset_remainder, -2460);

    // A whole-hour offset typed clears the minutes and is shown as before.
    screen::headless_push_keys(keys_of("+0700") + std::vector<uint16_t>{screen::kKeyEnter});
    EXPECT_EQ(input::gmt_offset_field(9, 60, time), screen::kKeyEnter);
    EXPECT_EQ(time.gmt_offset, -7);
    EXPECT_EQ(time.offset_remainder, 0);
    EXPECT_EQ(screen::headless_text(9, 60, 16), "(GMT +07 hrs)   ");
}

TEST_F(FormsTest, AnotherZoneClearsTheMinutesAndIntRemembersThem) {
    input::TimeGroup time{};
    // -1 is INT, the zone with an offset of its own; 0 is GMT.
    time.zone = -1;
    time.gmt_offset = -5;
    time.offset_remainder = -2700;  // +05:45
    core::record.calc_field_changed = 0;
    screen::headless_push_keys(
        {screen::kKeyLeft, screen::kKeyRight, screen::kKeyDown});  // GMT and back to INT
    // Passing over GMT and returning ends with the values it began with, so the remainder comes
    // back and no change is flagged.
    EXPECT_EQ(input::zone_field(9, 54, time), screen::kKeyDown);
    EXPECT_EQ(time.offset_remainder, -2700);
    EXPECT_EQ(core::record.calc_field_changed, 0);

    // Leaving the field while it stands on GMT makes the change final: both parts of the offset
    // become 0 and the change flag is set.
    screen::headless_push_keys({screen::kKeyLeft, screen::kKeyDown});  // GMT
    EXPECT_EQ(input::zone_field(9, 54, time), screen::kKeyDown);
    EXPECT_EQ(time.zone, 0);
    EXPECT_EQ(time.gmt_offset, 0);
    EXPECT_EQ(time.offset_remainder, 0);
    EXPECT_EQ(core::record.calc_field_changed, 1);
}

TEST_F(FormsTest, ChartFormStoresTheOffsetWithMinutesAndErasingClearsThem) {
    input::erase_chart(0);
    // To the zone field, GMT -> INT with Enter, then +05:30.
    const std::vector<uint16_t> keys = std::vector<uint16_t>(4, screen::kKeyEnter) +
                                       std::vector<uint16_t>{screen::kKeyRight, screen::kKeyEnter} +
                                       keys_of("+0530") + std::vector<uint16_t>{screen::kKeyEnter};
    // The keys run out with the form still open, so the values below were stored as the fields
    // were left, not when the form closed.
    EXPECT_FALSE(run_keys(keys, [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.chart_input[0].zone, -1);
    EXPECT_EQ(core::record.chart_input[0].gmt_offset, -5);
    EXPECT_EQ(core::record.offset_remainder[0], -1800);
    EXPECT_EQ(core::record.offset_remainder[1], 0);
    // The 22 cells fill columns 54 to 75, right up to the frame side in column 76.
    EXPECT_EQ(screen::headless_text(9, 54, 22), "INT   (GMT +05:30 hrs)");
    EXPECT_EQ(screen::headless_character(9, 76), kFrameSide);
    EXPECT_EQ(core::record.moment_done[0], 0);

    // Even with the slot already marked empty, erasing has to clear the remainder and the atlas
    // zone; otherwise the next chart would inherit them.
    core::record.slot_empty[0] = 1;
    core::record.atlas_zone[0] = 3;
    EXPECT_TRUE(input::erase_chart(0));
    EXPECT_EQ(core::record.offset_remainder[0], 0);
    EXPECT_EQ(core::record.atlas_zone[0], 0);
}

TEST_F(FormsTest, SettingsScreenShowsMinutesWithoutHoursAndStoresThemForTheEvent) {
    core::record.event_year = 2000;
    core::record.event_month = 1;
    core::record.event_day = 1;
    core::record.event_zone = -1;
    core::record.event_gmt_offset = -5;
    core::record.event_offset_remainder = -2700;
    // With no keys queued the screen is drawn and then waits, which shows the stored event offset
    // before any editing.
    EXPECT_FALSE(run_keys({}, [] { input::verify_transit(); }));
    // These 18 cells end in column 73. With " hrs" added the text would take 22 cells, reach
    // column 77 and overwrite the frame side in column 76.
    EXPECT_EQ(text_at(12, 56), "INT   (GMT +05:45)");
    EXPECT_EQ(screen::headless_character(12, 76), kFrameSide);

    // Time, AM/PM, then the zone: INT with Enter and -03:30.
    const std::vector<uint16_t> keys =
        std::vector<uint16_t>{screen::kKeyDown, screen::kKeyEnter, screen::kKeyEnter} +
        std::vector<uint16_t>{screen::kKeyEnter} + keys_of("-0330") +
        std::vector<uint16_t>{screen::kKeyEnter};
    EXPECT_FALSE(run_keys(keys, [] { input::verify_transit(); }));
    EXPECT_EQ(core::record.event_zone, -1);
    // -03:30 is west, so both parts are positive: 3 hours and 30 * 60 = 1800 seconds.
    EXPECT_EQ(core::record.event_gmt_offset, 3);
    EXPECT_EQ(core::record.event_offset_remainder, 1800);
    EXPECT_EQ(text_at(12, 56), "INT   (GMT -03:30)");
    EXPECT_EQ(screen::headless_character(12, 76), kFrameSide);
}

}  // namespace

namespace {

// On the settings screens the whole-hour text is a cell longer than the
// mask with minutes: no cell of it stays behind while the offset is edited,
// and an offset typed without its sign is east.
TEST_F(FormsTest, NoStrayCellWhileTheOffsetIsEditedOnTheSettingsScreens) {
    input::set_offset_label(input::OffsetLabel::kBare);
    input::TimeGroup time{};
    time.zone = -1;
    input::show_gmt_offset_field(9, 60, time);
    EXPECT_EQ(screen::headless_text(9, 60, 14), "(GMT +00 hrs) ");
    // Running out of keys at once leaves the field in its editing state, with the 12-cell mask
    // over the 13-cell text; the thirteenth cell must now be blank.
    EXPECT_FALSE(run_keys({}, [&] { input::gmt_offset_field(9, 60, time); }));
    EXPECT_EQ(screen::headless_text(9, 60, 14), "(GMT +00:00)  ");
    EXPECT_TRUE(run_keys(keys_of("0530") + kEnter, [&] { input::gmt_offset_field(9, 60, time); }));
    EXPECT_EQ(screen::headless_text(9, 60, 14), "(GMT +05:30)  ");
    EXPECT_EQ(time.gmt_offset, -5);
    EXPECT_EQ(time.offset_remainder, -1800);
    // Leaving out the sign is accepted input and must not sound the alarm.
    EXPECT_EQ(error_alarms(), 0u);
}

}  // namespace
