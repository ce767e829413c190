/*
 * Pins the conversion between civil dates and day counts from 1 January 1970 in both directions,
 * first on fixed dates and then over an unbroken run of days. The run leans on days_in_month,
 * whose own values the first test fixes. The last two tests take days and months outside their
 * range, and Julian days turned into seconds and then into a day and a second within it.
 */
#include "core/calendar.h"

#include <gtest/gtest.h>

namespace {

// A month outside 1 to 12 has length 0 and is not an error. 1900 divides by 100 but not by 400 and
// keeps 28 days; 1600 and 2000 divide by 400 and get 29.
TEST(Calendar, MonthLengthsWithGregorianLeapYears) {
    struct {
        int year, month, days;
    } cases[] = {{1999, 1, 31}, {1999, 2, 28}, {2000, 2, 29},  {1900, 2, 28}, {2004, 2, 29},
                 {1600, 2, 29}, {1999, 4, 30}, {1999, 12, 31}, {1999, 0, 0},  {1999, 13, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(core::days_in_month(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// Years run through 0, which is a leap year: from 31 December of -1, day -719529, it is 1 + 31 +
// 29 = 61 days to 1 March of 0, day -719468.
TEST(Calendar, DaysFromTheFirstOf1970) {
    struct {
        int year, month, day;
        int64_t days;
    } cases[] = {{1970, 1, 1, 0},        {1969, 12, 31, -1},    {2000, 1, 1, 10957},
                 {2000, 3, 1, 11017},    {1600, 1, 1, -135140}, {1, 1, 1, -719162},
                 {0, 3, 1, -719468},     {-1, 12, 31, -719529}, {9999, 12, 31, 2932896},
                 {1582, 10, 15, -141427}};
    for (const auto& c : cases) {
        EXPECT_EQ(core::days_from_civil(c.year, c.month, c.day), c.days)
            << c.year << "-" << c.month << "-" << c.day;
        const core::CivilDate date = core::civil_from_days(c.days);
        EXPECT_EQ(date.year, c.year) << c.days;
        EXPECT_EQ(date.month, c.month) << c.days;
        EXPECT_EQ(date.day, c.day) << c.days;
    }
}

TEST(Calendar, EveryDayGoesBackToItsDateAndTheNextIsOneLater) {
    core::CivilDate previous = core::civil_from_days(-800000);
    // The run starts before year -1 and ends after 9999. ASSERT stops at the first bad day, where
    // EXPECT could report millions.
    for (int64_t days = -800000 + 1; days <= 3000000; ++days) {
        const core::CivilDate date = core::civil_from_days(days);
        ASSERT_EQ(core::days_from_civil(date.year, date.month, date.day), days);
        ASSERT_GE(date.day, 1);
        ASSERT_LE(date.day, core::days_in_month(date.year, date.month));
        if (date.day != 1) {
            ASSERT_EQ(date.day, previous.day + 1) << days;
        } else {
            ASSERT_EQ(previous.day, core::days_in_month(previous.year, previous.month)) << days;
        }
        previous = date;
    }
}

// A date stored before such dates were refused counts on: 30 February 1999
// is 2 March, month 13 the next January.
TEST(Calendar, DaysAndMonthsBeyondTheirEndsCountOn) {
    EXPECT_EQ(core::days_from_civil(1999, 2, 30), core::days_from_civil(1999, 3, 2));
    EXPECT_EQ(core::days_from_civil(2000, 2, 30), core::days_from_civil(2000, 3, 1));
    EXPECT_EQ(core::days_from_civil(1999, 4, 0), core::days_from_civil(1999, 3, 31));
    EXPECT_EQ(core::days_from_civil(1999, 13, 1), core::days_from_civil(2000, 1, 1));
    // 1999 has 365 days, so its day 400 is day 35 of 2000: 31 in January and 4 in February.
    EXPECT_EQ(core::days_from_civil(1999, 1, 400), core::days_from_civil(2000, 2, 4));
}

}  // namespace

// A Julian day on a clock: seconds from 1970 rounded to the nearest, and
// days rounded down on both sides of 1970, with the seconds into the day.
TEST(Calendar, JulianDaysAsClockDaysAndSeconds) {
    EXPECT_EQ(core::seconds_from_1970(core::kJulianDayOf1970), 0);
    EXPECT_EQ(core::seconds_from_1970(core::kJulianDayOf1970 - 0.5), -43200);
    EXPECT_EQ(core::seconds_from_1970(2451545.0), 946728000);  // 2000-01-01 12:00
    struct Case {
        int64_t seconds, days;
        int in_day;
    };
    // Division that truncates toward zero would put -1 in day 0; rounding down gives day -1 and
    // second 86399, so the seconds stay within 0 to 86399.
    for (const Case c : {Case{0, 0, 0}, Case{86399, 0, 86399}, Case{86400, 1, 0},
                         Case{-1, -1, 86399}, Case{-86400, -1, 0}, Case{-86401, -2, 86399}}) {
        const core::ClockDay day = core::clock_day_of(c.seconds);
        EXPECT_EQ(day.days, c.days) << c.seconds;
        EXPECT_EQ(day.seconds, c.in_day) << c.seconds;
    }
}
