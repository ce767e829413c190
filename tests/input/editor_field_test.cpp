/*
 * Checks how typed digits become stored dates, times, offsets and angles, and how stored values
 * become text again. Some tests call the parse and format functions directly; others type into the
 * fields and look at the returned key, the alarms and the group. One rule runs through them: a
 * refused text leaves the stored value untouched. Time offsets count west as positive, and angles
 * are minutes of arc with north and west positive.
 */
#include <string>

#include "input/date_time_fields.h"
#include "input/editor_state.h"
#include "input/place_fields.h"
#include "input/record_groups.h"
#include "input/value_text.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"

namespace {

// Types the value over the field and presses Enter; a refused value keeps
// the field open until the keys run out, and never reaches the stored date.
struct DateCase {
    const char* typed;  // MMDDYYYY
    bool accepted;
    // For a refused case this is the date the field started with, which must survive.
    input::DateGroup stored;
};

// A case by the text typed, its signs spelt out: "Typed_plus0530".
template <typename Case>
std::string typed_name(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest allows only letters, digits and underscores in test names, so the signs cannot be
    // used as typed.
    std::string name = "Typed_";
    for (const char* c = info.param.typed; *c != '\0'; ++c)
        name += *c == '+' ? "plus" : *c == '-' ? "minus" : std::string(1, *c);
    return name;
}

class DateFieldTest : public FormsTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateFieldTest, StoresTheParseAndRefusesDatesThatDoNotExist) {
    const DateCase& c = GetParam();
    input::DateGroup date{1980, 1, 1};
    core::record.calc_field_changed = 0;
    // run_keys tells whether the field was left. A refused date keeps it open, the Enter is the
    // last key, and the result is false.
    bool left = run_keys(keys_of(c.typed) + std::vector<uint16_t>{screen::kKeyEnter},
                         [&] { input::date_field(8, 26, date); });
    EXPECT_EQ(left, c.accepted);
    EXPECT_EQ(error_alarms(), c.accepted ? 0u : 1u);
    EXPECT_EQ(date.year, c.stored.year);
    EXPECT_EQ(date.month, c.stored.month);
    EXPECT_EQ(date.day, c.stored.day);
    EXPECT_EQ(core::record.calc_field_changed, c.accepted ? 1 : 0);
}

// The year 2000 is a leap year because 400 divides it; 1900 is not, as only 100 does. 1599 and
// 2100 are calendar years outside the accepted range, while 2099 is still inside.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateFieldTest,
    ::testing::Values(
        DateCase{"02311999", false, {1980, 1, 1}}, DateCase{"02302001", false, {1980, 1, 1}},
        DateCase{"02292001", false, {1980, 1, 1}}, DateCase{"02291900", false, {1980, 1, 1}},
        DateCase{"04311990", false, {1980, 1, 1}}, DateCase{"02292000", true, {2000, 2, 29}},
        DateCase{"02281999", true, {1999, 2, 28}}, DateCase{"04301990", true, {1990, 4, 30}},
        DateCase{"12312099", true, {2099, 12, 31}}, DateCase{"01011599", false, {1980, 1, 1}},
        DateCase{"01012100", false, {1980, 1, 1}}, DateCase{"13011990", false, {1980, 1, 1}},
        DateCase{"01001990", false, {1980, 1, 1}}),
    typed_name<DateCase>);

// What a field refuses leaves the stored value as it was, for the time and
// the angles as for the date.
TEST(ValueText, RefusedTextsStoreNothing) {
    // The start values are not zero and differ from the typed ones, so even a partly stored time
    // would show.
    input::TimeGroup time{7, 8, 9, 0, 0, 0, 0};
    EXPECT_FALSE(input::parse_digits(input::kTimeText, "240000", time));
    // Hour 12 is valid and only minute 60 is not. The hour must not be stored before the whole
    // text has passed.
    EXPECT_FALSE(input::parse_digits(input::kTimeText, "126000", time));
    EXPECT_EQ(time.hour, 7);
    EXPECT_EQ(time.minute, 8);
    EXPECT_EQ(time.second, 9);
    int16_t latitude = 675;
    // 90 degrees and 1 minute is 5401 minutes, one beyond the limit of 5400.
    EXPECT_FALSE(input::parse_latitude("9001N", latitude));
    EXPECT_EQ(latitude, 675);
    int16_t longitude = -4439;
    EXPECT_FALSE(input::parse_longitude("18001W", longitude));
    EXPECT_FALSE(input::parse_longitude("99999E", longitude));
    EXPECT_EQ(longitude, -4439);
    EXPECT_TRUE(input::date_is_valid(2000, 2, 29));
    EXPECT_FALSE(input::date_is_valid(2100, 2, 29));
}

TEST_F(FormsTest, DateFieldKeepsEditingOnLeftAndRightWhileTimeFieldLeaves) {
    input::DateGroup date{1990, 1, 6};
    // The date starts as 01061990. Left stays on the first cell, where '1' makes the month 11. End
    // goes to the last cell and Right stays there; Backspace and Left step back two cells without
    // erasing, and '7' turns 1990 into 1790.
    screen::headless_push_keys({screen::kKeyLeft, '1', screen::kKeyEnd, screen::kKeyRight,
                                screen::kKeyBackspace, screen::kKeyLeft, '7', screen::kKeyEnter});
    EXPECT_EQ(input::date_field(8, 26, date), screen::kKeyEnter);
    EXPECT_EQ(date.month, 11);
    EXPECT_EQ(date.year, 1790);
    EXPECT_EQ(error_alarms(), 0u);

    input::TimeGroup time{};
    // In the time field the same key leaves at the edge: Left from the first cell, and Right from
    // the last one below.
    screen::headless_push_keys({screen::kKeyLeft});
    EXPECT_EQ(input::time_field(9, 26, time), screen::kKeyLeft);
    screen::headless_push_keys({screen::kKeyEnd, screen::kKeyRight});
    EXPECT_EQ(input::time_field(9, 26, time), screen::kKeyRight);
    screen::headless_push_keys(
        {screen::kKeyBackspace, screen::kKeyEnter});  // Backspace at the first cell is refused
    EXPECT_EQ(input::time_field(9, 26, time), screen::kKeyEnter);
    EXPECT_EQ(error_alarms(), 1u);
}

TEST_F(FormsTest, TimeFieldRefusesOutOfRangeTimes) {
    input::TimeGroup time{};
    EXPECT_FALSE(run_keys(keys_of("240000") + std::vector<uint16_t>{screen::kKeyEnter},
                          [&] { input::time_field(9, 26, time); }));
    EXPECT_EQ(error_alarms(), 1u);
    // One second before midnight is the largest time accepted.
    screen::headless_push_keys(keys_of("235959") + std::vector<uint16_t>{screen::kKeyEnter});
    time = input::TimeGroup{};
    EXPECT_EQ(input::time_field(9, 26, time), screen::kKeyEnter);
    EXPECT_EQ(time.hour, 23);
    EXPECT_EQ(time.minute, 59);
    EXPECT_EQ(time.second, 59);
    EXPECT_EQ(screen::headless_text(9, 26, 21), "23:59:59   [HH:MM:SS]");
}

struct OffsetCase {
    const char* typed;
    bool accepted;
    // Whole hours with west positive. The remainder holds the rest in seconds with the same sign,
    // so "-0330" gives 3 and 1800.
    int16_t stored;
    int16_t remainder;
};

class OffsetFieldTest : public FormsTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetFieldTest, SignIsWestPositive) {
    const OffsetCase& c = GetParam();
    input::TimeGroup time{};
    time.gmt_offset = 99;  // shown as "+00:00", never left alone when refused
    time.offset_remainder = 7;
    bool left = run_keys(keys_of(c.typed) + std::vector<uint16_t>{screen::kKeyEnter},
                         [&] { input::gmt_offset_field(9, 60, time); });
    EXPECT_EQ(left, c.accepted);
    if (c.accepted) {
        EXPECT_EQ(time.gmt_offset, c.stored);
        EXPECT_EQ(time.offset_remainder, c.remainder);
    } else {
        // The stored columns of a refused case are not used. The odd start values 99 and 7 must
        // still be there, although the field displayed zero.
        EXPECT_EQ(time.gmt_offset, 99);
        EXPECT_EQ(time.offset_remainder, 7);
    }
}

// Hours and minutes follow the sign; what is left untyped of "+00:00" stays.
// Digits typed from the sign's cell are east, as if "+" came first.
INSTANTIATE_TEST_SUITE_P(
    Offsets, OffsetFieldTest,
    ::testing::Values(OffsetCase{"-05", true, 5, 0}, OffsetCase{"+05", true, -5, 0},
                      OffsetCase{"012", true, -1, -1200}, OffsetCase{"0530", true, -5, -1800},
                      OffsetCase{"1000", true, -10, 0}, OffsetCase{"+13", true, -13, 0},
                      OffsetCase{"+1400", true, -14, 0}, OffsetCase{"+0530", true, -5, -1800},
                      OffsetCase{"-0330", true, 3, 1800}, OffsetCase{"+0040", true, 0, -2400},
                      OffsetCase{"+1401", false, 0, 0}, OffsetCase{"-15", false, 0, 0},
                      OffsetCase{"+0060", false, 0, 0}, OffsetCase{"-+5", false, 0, 0}),
    typed_name<OffsetCase>);

TEST(ValueText, StoredValuesAndTheirDefaults) {
    struct {
        int16_t value;
        const char* offset;
    } offsets[] = {{0, "+00"}, {5, "-05"}, {-12, "+12"}, {13, "-13"}, {-14, "+14"}, {15, "+00"}};
    for (const auto& c : offsets) {
        // Room for the sign, two digits and the terminating zero.
        char text[4];
        input::offset_to_text(c.value, text);
        EXPECT_STREQ(text, c.offset) << c.value;
    }
    // Each value is formatted both ways because the limits differ: 5401 is too large for a
    // latitude and falls back to 0000N, but is a good longitude of 90 degrees 1 minute west.
    // -10801 is beyond both limits.
    struct {
        int16_t value;
        const char* latitude;
        const char* longitude;
    } angles[] = {{675, "1115N", "01115W"},
                  {-5400, "9000S", "09000E"},
                  {5401, "0000N", "09001W"},
                  {-10801, "0000N", "00000W"},
                  {0, "0000N", "00000W"}};
    for (const auto& c : angles) {
        input::AngleText latitude;
        input::AngleText longitude;
        input::latitude_to_text(c.value, latitude);
        input::longitude_to_text(c.value, longitude);
        EXPECT_STREQ(latitude, c.latitude) << c.value;
        EXPECT_STREQ(longitude, c.longitude) << c.value;
    }
    input::DigitValue date;
    // Month 0 spoils the whole date: the year and day are not kept, and the default 01011980 is
    // shown.
    input::digits_to_text(input::kDateText, input::DateGroup{1999, 0, 5}, date);
    EXPECT_STREQ(date, "01011980");
    input::digits_to_text(input::kDateText, input::DateGroup{1986, 4, 15}, date);
    EXPECT_STREQ(date, "04151986");
    input::DigitValue time;
    input::digits_to_text(input::kTimeText, input::TimeGroup{24, 0, 0, 0, 0, 0, 0}, time);
    EXPECT_STREQ(time, "000000");
    input::digits_to_text(input::kTimeText, input::TimeGroup{9, 30, 15, 0, 0, 0, 0}, time);
    EXPECT_STREQ(time, "093015");
}

TEST(ValueText, LongitudeTooLargeForTheRecordIsRefusedNotWrapped) {
    int16_t longitude = 0;
    // 999 degrees and 99 minutes make 60039, too large for 16 bits. Wrapped, it would become -5497
    // and pass for a valid longitude, so the limit has to be checked before the value is narrowed.
    EXPECT_FALSE(input::parse_longitude("99999W", longitude));
    EXPECT_FALSE(input::parse_longitude("99999E", longitude));
    EXPECT_TRUE(input::parse_longitude("18000E", longitude));
    // 180 * 60 = 10800, negative for east. The limit itself is still accepted.
    EXPECT_EQ(longitude, -10800);
    EXPECT_FALSE(input::parse_longitude("18001W", longitude));
}

TEST_F(FormsTest, LatitudeMinutesCarryAndTheLimitHolds) {
    input::PlaceGroup place{};
    // 10 degrees and 75 minutes are added up as 10 * 60 + 75 = 675, which is displayed as 11:15.
    screen::headless_push_keys(keys_of("1075") + std::vector<uint16_t>{screen::kKeyEnter});
    EXPECT_EQ(input::latitude_field(13, 26, place), screen::kKeyEnter);
    EXPECT_EQ(place.latitude, 675);
    input::show_latitude_field(13, 26, place);
    EXPECT_EQ(screen::headless_text(13, 26, 15), " 11:15 [ DD:MM]");

    EXPECT_FALSE(run_keys(keys_of("9001") + std::vector<uint16_t>{screen::kKeyEnter},
                          [&] { input::latitude_field(13, 26, place); }));
    EXPECT_EQ(error_alarms(), 1u);

    // One minute south is enough to carry the hemisphere. The digits replace the size of the angle
    // and keep its sign, so 9000 becomes -5400.
    place.latitude = -1;  // south: the degrees keep the hemisphere
    screen::headless_push_keys(keys_of("9000") + std::vector<uint16_t>{screen::kKeyUp});
    EXPECT_EQ(input::latitude_field(13, 26, place), screen::kKeyUp);
    EXPECT_EQ(place.latitude, -5400);
}

TEST_F(FormsTest, HemisphereLettersNegateOnlyOnAChange) {
    struct {
        int16_t latitude;
        uint16_t typed;
        int16_t stored;
    } cases[] = {
        {675, 'S', -675}, {675, 'N', 675}, {675, 'n', 675}, {-675, 'n', 675}, {-675, 's', -675}};
    for (const auto& c : cases) {
        input::PlaceGroup place{};
        place.latitude = c.latitude;
        // The letter sets the hemisphere and is not a toggle: 'S' turns 675 into -675, but 's' on
        // -675 changes nothing. Either letter case works, and Right leaves the field.
        screen::headless_push_keys({c.typed, screen::kKeyRight});
        EXPECT_EQ(input::north_south_field(13, 43, place), screen::kKeyRight);
        EXPECT_EQ(place.latitude, c.stored) << c.latitude << " " << char(c.typed);
    }
    input::PlaceGroup place{};
    place.longitude = 4439;
    // 'x' sounds the alarm and keeps the field open, so the 'e' after it still turns west into
    // east.
    screen::headless_push_keys({'x', 'e', screen::kKeyEnter});
    EXPECT_EQ(input::east_west_field(14, 43, place), screen::kKeyEnter);
    EXPECT_EQ(place.longitude, -4439);
    EXPECT_EQ(error_alarms(), 1u);  // 'x' is no hemisphere
    input::show_east_west_field(14, 43, place);
    EXPECT_EQ(screen::headless_text(14, 43, 7), "E [E/W]");
    input::set_mask_set(input::MaskSet::kShort);
    input::show_longitude_field(14, 26, place);
    // 4439 is 73 * 60 + 59. The short masks drop the bracketed hint but fill its place with
    // blanks, and the hemisphere is missing because it has its own field.
    EXPECT_EQ(screen::headless_text(14, 26, 15), "073:59         ");
}

}  // namespace
