/*
 * Checks how an hour of the day is split into a 12-hour clock and AM/PM under two conventions, and
 * how a whole record is moved from the old one to the conventional one. The parameterized test
 * stores one clock in both charts and in the event, converts the record and compares every clock
 * with the expected one. The conversion depends on the record's time_convention, which it also
 * updates, so it takes effect only once. The last test holds the inputs that must come through
 * with little or no change.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/clock_convention.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "tests/support/chart_fixtures.h"

namespace {

TEST(ClockFields, TwelveHourFormOfEachHourUnderBothConventions) {
    for (int16_t convention : {core::kOldTimeConvention, core::kConventionalTime}) {
        for (int hours = 0; hours < 24; ++hours) {
            const core::ClockFields fields = core::clock_fields_of(hours, convention);
            // Going there and back must give the same hour under either convention, so no two
            // hours of a day may share a pair of fields.
            EXPECT_EQ(core::clock_hours_of(fields.hour, fields.ampm, convention), hours)
                << hours << " under " << convention;
            // Only the conventional form is held to 1 to 12 here. The two conventions part at
            // noon, which is 12 PM in the new one and 12 AM in the old.
            if (convention == core::kConventionalTime) {
                EXPECT_GE(fields.hour, 1) << hours;
                EXPECT_LE(fields.hour, 12) << hours;
            }
        }
    }
    EXPECT_EQ(core::clock_fields_of(0, core::kConventionalTime).hour, 12);
    EXPECT_EQ(core::clock_fields_of(12, core::kConventionalTime).ampm, 1);
    EXPECT_EQ(core::clock_fields_of(12, core::kOldTimeConvention).ampm, 0);
}

struct Conversion {
    int16_t year, month, day, hour, ampm;  // as stored under convention 0
    // The same moment as the conventional clock writes it; the date can differ too, as the old
    // clock could run past midnight.
    int16_t new_year, new_month, new_day, new_hour, new_ampm;
};

class ConversionTest : public ::testing::TestWithParam<Conversion> {};

// Each case by the clock stored before: "At19900615_12PM".
std::string conversion_name(const ::testing::TestParamInfo<Conversion>& info) {
    const Conversion& c = info.param;
    // GoogleTest accepts only letters, digits and underscores in these names and wants each one
    // unique, so two cases must not share the same stored clock.
    char name[48];
    std::snprintf(name, sizeof name, "At%04d%02d%02d_%d%s", c.year, c.month, c.day, c.hour,
                  c.ampm != 0 ? "PM" : "AM");
    return name;
}

TEST_P(ConversionTest, EachChartAndTheEventKeepTheirMoment) {
    const Conversion& c = GetParam();
    core::CoreRecord record;
    core::build_default_record(record);
    const TypedClock typed{c.year, c.month, c.day, c.hour, 30, c.ampm};
    for (int slot = 0; slot < core::kSlotCount; ++slot) {
        set_chart_clock(record.chart_input[slot], typed);
        // Marks the slot's moment as already worked out, so that the test can see whether the
        // conversion withdraws the mark.
        record.moment_done[slot] = 1;
    }
    set_event_clock(record, typed);
    // The mark must be withdrawn as soon as a stored field changes, even if the moment stays the
    // same, as when noon goes from 12 AM to 12 PM. Month and year need no comparison, because in
    // these cases they change only together with the day.
    const bool moves = c.hour != c.new_hour || c.ampm != c.new_ampm || c.day != c.new_day;
    core::convert_to_conventional_time(record);

    EXPECT_EQ(record.time_convention, core::kConventionalTime);
    const TypedClock expected{c.new_year, c.new_month, c.new_day, c.new_hour, 30, c.new_ampm};
    for (int slot = 0; slot < core::kSlotCount; ++slot) {
        EXPECT_EQ(chart_clock_of(record.chart_input[slot]), expected);
        EXPECT_EQ(record.moment_done[slot], moves ? 0 : 1);
    }
    EXPECT_EQ(event_clock_of(record), expected);

    // A second conversion changes nothing.
    const core::CoreRecord once = record;
    // Without the updated time_convention, a noon already rewritten as 12 PM would be read as an
    // old clock again and land on the midnight after it.
    convert_to_conventional_time(record);
    EXPECT_EQ(std::memcmp(&once, &record, sizeof record), 0);
}

// The old clock counts as the hour plus 12 for PM. 15 PM is hour 27, so it becomes 3 AM of the
// next day; 12 PM on 30 February 1999 is hour 24, so it becomes 12 AM on 3 March.
INSTANTIATE_TEST_SUITE_P(Clocks, ConversionTest,
                         ::testing::Values(
                             // Noon was 12 AM; 12:30 PM was half past midnight of the next day.
                             Conversion{1990, 6, 15, 12, 0, 1990, 6, 15, 12, 1},
                             Conversion{1990, 6, 15, 12, 1, 1990, 6, 16, 12, 0},
                             Conversion{1990, 12, 31, 12, 1, 1991, 1, 1, 12, 0},
                             Conversion{2000, 2, 28, 12, 1, 2000, 2, 29, 12, 0},
                             Conversion{1999, 2, 28, 12, 1, 1999, 3, 1, 12, 0},
                             // A day past the month's end, as stored before such days were
                             // refused, counts on into the next month: 30 February is 2 March.
                             Conversion{1999, 2, 30, 12, 1, 1999, 3, 3, 12, 0},
                             // A PM hour past 12 ran into the next day.
                             Conversion{1986, 4, 15, 15, 1, 1986, 4, 16, 3, 0},
                             // These mean the same under both conventions.
                             Conversion{1986, 4, 15, 3, 1, 1986, 4, 15, 3, 1},
                             Conversion{1986, 4, 15, 0, 0, 1986, 4, 15, 0, 0},
                             Conversion{1986, 4, 15, 0, 1, 1986, 4, 15, 0, 1},
                             Conversion{1986, 4, 15, 11, 0, 1986, 4, 15, 11, 0},
                             Conversion{1986, 4, 15, 15, 0, 1986, 4, 15, 15, 0}),
                         conversion_name);

TEST(Conversion, LeavesARecordOfTheNewConventionAndDamagedHoursAlone) {
    core::CoreRecord record;
    core::build_default_record(record);
    record.time_convention = core::kConventionalTime;
    record.chart_input[0].hour = 12;
    record.chart_input[0].ampm = 1;
    core::convert_to_conventional_time(record);
    EXPECT_EQ(record.chart_input[0].hour, 12);
    EXPECT_EQ(record.chart_input[0].ampm, 1);

    // A fresh default record is back under the old convention; with the conventional mark still
    // set, the next conversion would do nothing and prove nothing.
    build_default_record(record);
    record.chart_input[0].hour = 99;
    record.chart_input[0].ampm = 1;
    record.chart_input[1].month = 40;  // a damaged date still moves by its day only
    // 32767 is the largest int16_t, so there is no next day to store. The clock is still rewritten
    // from 12 PM to 12 AM, while day and month keep their values.
    record.chart_input[1].day = 32767;
    record.chart_input[1].hour = 12;
    record.chart_input[1].ampm = 1;
    convert_to_conventional_time(record);
    EXPECT_EQ(record.chart_input[0].hour, 99);
    EXPECT_EQ(record.chart_input[1].month, 40);
    EXPECT_EQ(record.chart_input[1].day, 32767);
    EXPECT_EQ(record.chart_input[1].hour, 12);
    EXPECT_EQ(record.chart_input[1].ampm, 0);
}

}  // namespace
