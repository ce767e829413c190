// A refused value or character says why on the message line, in the error
// colour, and still sounds the alarm; the message goes once the field takes
// a value.
#include <cstring>
#include <functional>
#include <string>

#include "input/date_time_fields.h"
#include "input/input_program.h"
#include "input/place_fields.h"
#include "input/record_groups.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/case_names.h"

namespace {

// One refusal and its cure: the keys that provoke it, the message expected, and a valid entry for
// the same field.
struct RefusalCase {
    const char* name;
    std::function<uint16_t()> edit;  // the field's handler over fresh values
    std::string typed;               // then Enter, when a value is refused
    const char* message;
    std::string corrected;  // typed over from the first cell, then Enter
};

// The handlers below take no arguments and edit these shared values, so SetUp has to reset them or
// one case would start from what another left.
input::DateGroup date;
input::TimeGroup time_of_day;
input::PlaceGroup place;

const auto edit_date = [] { return input::date_field(8, 26, date); };
const auto edit_time = [] { return input::time_field(9, 26, time_of_day); };
const auto edit_offset = [] { return input::gmt_offset_field(9, 40, time_of_day); };
const auto edit_latitude = [] { return input::latitude_field(12, 26, place); };
const auto edit_north_south = [] { return input::north_south_field(12, 40, place); };
const auto edit_longitude = [] { return input::longitude_field(13, 26, place); };

// The day limit named in the message follows month and year: February 30 is told 28 in 2001 and 29
// in 2000. The single-character entries try a key the field will not take; the others fill the
// cells and fail when Enter checks them.
const RefusalCase kCases[] = {
    {"MonthThirteen", edit_date, "13012000", "Month must be 1 to 12", "12012000"},
    {"DayZero", edit_date, "01002000", "Day must be 1 to 31", "01012000"},
    {"February30", edit_date, "02302001", "Day must be 1 to 28", "02282001"},
    {"February30OfALeapYear", edit_date, "02302000", "Day must be 1 to 29", "02292000"},
    {"YearZero", edit_date, "01010000", "Year must be 1600 to 2099", "01012000"},
    {"Year9999", edit_date, "01019999", "Year must be 1600 to 2099", "01012000"},
    {"LetterInADate", edit_date, "x", "Only digits can be typed here", "01012000"},
    {"Hour24", edit_time, "240000", "Hour must be 0 to 23", "230000"},
    {"Minute60", edit_time, "126000", "Minutes must be 0 to 59", "125900"},
    {"Second60", edit_time, "120060", "Seconds must be 0 to 59", "120059"},
    {"OffsetBeyond14", edit_offset, "-1500", "The offset is at most 14:00 hours", "-1400"},
    {"OffsetMinute60", edit_offset, "-0160", "Minutes must be 0 to 59", "-0130"},
    {"Latitude91", edit_latitude, "9100", "Latitude is at most 90:00", "9000"},
    {"LetterInALatitude", edit_latitude, "N", "Only digits can be typed here", "4500"},
    {"Longitude181", edit_longitude, "18100", "Longitude is at most 180:00", "18000"},
    {"OtherHemisphere", edit_north_south, "x", "Only N or S can be typed here", "S"},
};

class FieldRefusalTest : public FormsTest, public ::testing::WithParamInterface<RefusalCase> {
  protected:
    void SetUp() override {
        // The override hides the base fixture's set-up, so that has to be called by hand.
        FormsTest::SetUp();
        date = input::DateGroup{1980, 1, 1};
        time_of_day = input::TimeGroup{};
        place = input::PlaceGroup{};
    }
};

INSTANTIATE_TEST_SUITE_P(Fields, FieldRefusalTest, ::testing::ValuesIn(kCases), CaseNameField{});

TEST_P(FieldRefusalTest, SaysWhyAndSoundsTheAlarm) {
    const RefusalCase& c = GetParam();
    // A refused character is refused at once; a value when the field is left.
    const bool character = c.typed.size() == 1;
    std::vector<uint16_t> keys = keys_of(c.typed);
    if (!character) keys.push_back(screen::kKeyEnter);
    // False means the keys ran out with the field still open, so the message can be read before
    // anything clears it.
    EXPECT_FALSE(run_keys(keys, [&] { c.edit(); }));
    EXPECT_EQ(text_at(3, 6), c.message);
    EXPECT_EQ(screen::headless_attribute(3, 6),
              static_cast<uint8_t>(core::record.colours[core::kErrorMessages]));
    EXPECT_GE(error_alarms(), 1u);

    // A fresh headless screen starts the alarm count again; the second run must sound exactly
    // once.
    screen::headless_begin();
    // For month 13 the first Enter is refused, Home goes back to the first cell, 12012000 covers
    // all eight digits and the second Enter leaves.
    screen::headless_push_keys(keys_of(c.typed) +
                               std::vector<uint16_t>{screen::kKeyEnter, screen::kKeyHome} +
                               keys_of(c.corrected) + std::vector<uint16_t>{screen::kKeyEnter});
    EXPECT_EQ(c.edit(), screen::kKeyEnter);
    EXPECT_EQ(error_alarms(), 1u);
    EXPECT_EQ(text_at(3, 6), "");
}

// Esc in a field holding a refused value puts the stored value back and
// leaves the field; the reason stays on the message line, also once the
// key has been dispatched (which clears the line first). A refused
// character never entered the value: Esc simply leaves.
TEST_P(FieldRefusalTest, EscPutsBackTheStoredValueAndLeaves) {
    const RefusalCase& c = GetParam();
    const bool character = c.typed.size() == 1;
    const input::DateGroup date_before = date;
    const input::TimeGroup time_before = time_of_day;
    const input::PlaceGroup place_before = place;
    std::vector<uint16_t> keys = keys_of(c.typed);
    if (!character) keys.push_back(screen::kKeyEnter);
    screen::headless_push_keys(keys + std::vector<uint16_t>{screen::kKeyEsc});
    EXPECT_EQ(c.edit(), screen::kKeyEsc);
    EXPECT_EQ(std::memcmp(&date, &date_before, sizeof date), 0);
    EXPECT_EQ(std::memcmp(&time_of_day, &time_before, sizeof time_of_day), 0);
    EXPECT_EQ(std::memcmp(&place, &place_before, sizeof place), 0);
    EXPECT_EQ(core::record.calc_field_changed, 0);
    EXPECT_EQ(input::handle_function_key(screen::kKeyEsc), screen::kKeyEsc);
    EXPECT_EQ(text_at(3, 6), character ? "" : c.message);
}

}  // namespace
