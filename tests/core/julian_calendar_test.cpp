// The Julian calendar beside the Gregorian one: the reform's days, the
// Julian leap years, and the dates of before the reform.
#include <gtest/gtest.h>

#include "core/calendar.h"

namespace {

TEST(JulianCalendar, CountsTheSameDaysAsTheGregorianAcrossTheReform) {
    const struct {
        int julian_year, julian_month, julian_day;
        int gregorian_year, gregorian_month, gregorian_day;
    } cases[] = {
        {1582, 10, 4, 1582, 10, 14},  // the last Julian day before the reform ...
        {1582, 10, 5, 1582, 10, 15},  // ... and its next, the first Gregorian one
        {1700, 2, 29, 1700, 3, 11},   // a Julian leap day the Gregorian calendar has not
        {1752, 9, 2, 1752, 9, 13},    // England's last Julian day
        {1918, 1, 31, 1918, 2, 13},   // Russia's
        {1000, 1, 1, 1000, 1, 6},    {2000, 1, 1, 2000, 1, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.julian_year);
        EXPECT_EQ(core::days_from_julian(c.julian_year, c.julian_month, c.julian_day),
                  core::days_from_civil(c.gregorian_year, c.gregorian_month, c.gregorian_day));
        EXPECT_EQ(core::days_from_date(core::kJulian, c.julian_year, c.julian_month, c.julian_day),
                  core::days_from_date(core::kGregorian, c.gregorian_year, c.gregorian_month,
                                       c.gregorian_day));
    }
}

// Every day of 0-2999 goes back to the Julian date it was counted from.
TEST(JulianCalendar, EveryDayGoesBackToItsJulianDate) {
    const int64_t first = core::days_from_julian(0, 3, 1);
    const int64_t last = core::days_from_julian(2999, 12, 31);
    for (int64_t days = first; days <= last; ++days) {
        const core::CivilDate date = core::date_from_days(core::kJulian, days);
        ASSERT_EQ(core::days_from_julian(date.year, date.month, date.day), days);
        ASSERT_GE(date.day, 1);
        ASSERT_LE(date.day, core::days_in_calendar_month(core::kJulian, date.year, date.month));
    }
    const core::CivilDate leap_day =
        core::date_from_days(core::kJulian, core::days_from_civil(1700, 3, 11));
    EXPECT_EQ(leap_day.year, 1700);
    EXPECT_EQ(leap_day.month, 2);
    EXPECT_EQ(leap_day.day, 29);
}

TEST(JulianCalendar, EveryFourthYearIsLeapAndTheReformLeftTenDaysOut) {
    EXPECT_EQ(core::days_in_calendar_month(core::kJulian, 1700, 2), 29);
    EXPECT_EQ(core::days_in_calendar_month(core::kGregorian, 1700, 2), 28);
    EXPECT_EQ(core::days_in_calendar_month(core::kJulian, 1701, 2), 28);
    EXPECT_EQ(core::days_in_calendar_month(core::kJulian, 1700, 13), 0);
    EXPECT_TRUE(core::before_gregorian_reform(1582, 10, 14));
    EXPECT_FALSE(core::before_gregorian_reform(1582, 10, 15));
    EXPECT_TRUE(core::before_gregorian_reform(1000, 12, 31));
    EXPECT_FALSE(core::in_gregorian_gap(1582, 10, 4));
    EXPECT_TRUE(core::in_gregorian_gap(1582, 10, 5));
    EXPECT_TRUE(core::in_gregorian_gap(1582, 10, 14));
    EXPECT_FALSE(core::in_gregorian_gap(1582, 10, 15));
}

}  // namespace
