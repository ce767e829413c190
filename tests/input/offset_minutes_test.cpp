#include <string>

#include "input/chart_form.h"
#include "input/chart_select.h"
#include "input/editor.h"
#include "input/value_text.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"

namespace {

constexpr uint8_t kFrameSide = 0xBA;  // the work window's double line

struct ShownOffset {
    int16_t gmt_offset;
    int16_t remainder;
    OffsetLabel label;
    const char* text;  // the field's cells
};

class OffsetTextTest : public FormsTest, public ::testing::WithParamInterface<ShownOffset> {};

TEST_P(OffsetTextTest, WholeHoursAsBeforeMinutesWithTheSignOfTheWholeOffset) {
    const ShownOffset& c = GetParam();
    set_offset_label(c.label);
    TimeGroup time{};
    time.gmt_offset = c.gmt_offset;
    time.offset_remainder = c.remainder;
    show_gmt_offset_field(9, 60, time);
    EXPECT_EQ(headless_text(9, 60, 16), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, OffsetTextTest,
    ::testing::Values(ShownOffset{-5, -1800, OffsetLabel::kHours, "(GMT +05:30 hrs)"},
                      ShownOffset{-5, -1800, OffsetLabel::kBare, "(GMT +05:30)    "},
                      ShownOffset{0, -2400, OffsetLabel::kHours, "(GMT +00:40 hrs)"},
                      ShownOffset{0, -2398, OffsetLabel::kHours, "(GMT +00:40 hrs)"},
                      ShownOffset{3, 1800, OffsetLabel::kHours, "(GMT -03:30 hrs)"},
                      ShownOffset{-5, 0, OffsetLabel::kHours, "(GMT +05 hrs)   "},
                      ShownOffset{-5, 0, OffsetLabel::kBare, "(GMT +05 hrs)   "},
                      ShownOffset{0, 0, OffsetLabel::kHours, "(GMT -00 hrs)   "},
                      ShownOffset{-14, -60, OffsetLabel::kHours, "(GMT +00:00 hrs)"}));

TEST_F(FormsTest, OffsetLeftAsShownKeepsItsSecondsAndATypedOneReplacesThem) {
    TimeGroup time{};
    time.zone = -1;
    time.offset_remainder = -2398;  // local mean time, to the second
    headless_push_keys({kKeyEnd, kKeyRight});
    EXPECT_EQ(gmt_offset_field(9, 60, time), kKeyRight);
    EXPECT_EQ(time.gmt_offset, 0);
    EXPECT_EQ(time.offset_remainder, -2398);

    headless_push_keys(keys_of("+0041") + std::vector<uint16_t>{kKeyEnter});
    EXPECT_EQ(gmt_offset_field(9, 60, time), kKeyEnter);
    EXPECT_EQ(time.gmt_offset, 0);
    EXPECT_EQ(time.offset_remainder, -2460);

    // A whole-hour offset typed clears the minutes and is shown as before.
    headless_push_keys(keys_of("+0700") + std::vector<uint16_t>{kKeyEnter});
    EXPECT_EQ(gmt_offset_field(9, 60, time), kKeyEnter);
    EXPECT_EQ(time.gmt_offset, -7);
    EXPECT_EQ(time.offset_remainder, 0);
    EXPECT_EQ(headless_text(9, 60, 16), "(GMT +07 hrs)   ");
}

TEST_F(FormsTest, AnotherZoneClearsTheMinutesAndIntRemembersThem) {
    TimeGroup time{};
    time.zone = -1;
    time.gmt_offset = -5;
    time.offset_remainder = -2700;  // +05:45
    core.calc_field_changed = 0;
    headless_push_keys({kKeyLeft, kKeyRight, kKeyDown});  // GMT and back to INT
    EXPECT_EQ(zone_field(9, 54, time), kKeyDown);
    EXPECT_EQ(time.offset_remainder, -2700);
    EXPECT_EQ(core.calc_field_changed, 0);

    headless_push_keys({kKeyLeft, kKeyDown});  // GMT
    EXPECT_EQ(zone_field(9, 54, time), kKeyDown);
    EXPECT_EQ(time.zone, 0);
    EXPECT_EQ(time.gmt_offset, 0);
    EXPECT_EQ(time.offset_remainder, 0);
    EXPECT_EQ(core.calc_field_changed, 1);
}

TEST_F(FormsTest, ChartFormStoresTheOffsetWithMinutesAndErasingClearsThem) {
    erase_chart(0);
    // To the zone field, GMT -> INT with Enter, then +05:30.
    const std::vector<uint16_t> keys = std::vector<uint16_t>(4, kKeyEnter) +
                                       std::vector<uint16_t>{kKeyRight, kKeyEnter} +
                                       keys_of("+0530") + std::vector<uint16_t>{kKeyEnter};
    EXPECT_FALSE(run_keys(keys, [] { chart_form(0); }));
    EXPECT_EQ(core.chart_input[0].zone, -1);
    EXPECT_EQ(core.chart_input[0].gmt_offset, -5);
    EXPECT_EQ(core.offset_remainder[0], -1800);
    EXPECT_EQ(core.offset_remainder[1], 0);
    EXPECT_EQ(headless_text(9, 54, 22), "INT   (GMT +05:30 hrs)");
    EXPECT_EQ(headless_character(9, 76), kFrameSide);
    EXPECT_EQ(core.moment_done[0], 0);

    core.slot_empty[0] = 1;
    core.atlas_zone[0] = 3;
    EXPECT_TRUE(erase_chart(0));
    EXPECT_EQ(core.offset_remainder[0], 0);
    EXPECT_EQ(core.atlas_zone[0], 0);
}

TEST_F(FormsTest, SettingsScreenShowsMinutesWithoutHoursAndStoresThemForTheEvent) {
    core.event_year = 2000;
    core.event_month = 1;
    core.event_day = 1;
    core.event_zone = -1;
    core.event_gmt_offset = -5;
    core.event_offset_remainder = -2700;
    EXPECT_FALSE(run_keys({}, [] { verify_transit(); }));
    EXPECT_EQ(text_at(12, 56), "INT   (GMT +05:45)");
    EXPECT_EQ(headless_character(12, 76), kFrameSide);

    // Time, AM/PM, then the zone: INT with Enter and -03:30.
    const std::vector<uint16_t> keys = std::vector<uint16_t>{kKeyDown, kKeyEnter, kKeyEnter} +
                                       std::vector<uint16_t>{kKeyEnter} + keys_of("-0330") +
                                       std::vector<uint16_t>{kKeyEnter};
    EXPECT_FALSE(run_keys(keys, [] { verify_transit(); }));
    EXPECT_EQ(core.event_zone, -1);
    EXPECT_EQ(core.event_gmt_offset, 3);
    EXPECT_EQ(core.event_offset_remainder, 1800);
    EXPECT_EQ(text_at(12, 56), "INT   (GMT -03:30)");
    EXPECT_EQ(headless_character(12, 76), kFrameSide);
}

}  // namespace
