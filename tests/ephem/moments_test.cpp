/*
 * Checks how a date, a clock time and an offset from Greenwich become the moment a chart is cast
 * for. Input goes through day_number_of and local_hours_of into a ChartMoment, made for a birth, a
 * progressed date or a transit. The day number and the Greenwich hours belong together: the hours
 * may pass 24 while the day stays put, so instants are compared by their sum. The last test ties
 * the two clock conventions together by converting records from one to the other.
 */
#include <gtest/gtest.h>

#include "core/clock_convention.h"
#include "ephem/angles.h"
#include "ephem/moments.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

struct DayCase {
    int16_t year, month, day;
    int32_t expected;
};

// The day number is the Julian day that begins at noon of the date, 2451545 for 1 January 2000.
// Years below 1 are counted as year 1, which is why the last three rows agree. 29 February and 1
// March 2000 must be neighbours.
TEST(DayNumber, GregorianDatesAndYearsBelowOne) {
    const DayCase cases[] = {
        {2000, 1, 1, 2451545},  {1900, 1, 1, 2415021}, {1986, 4, 15, 2446536},
        {2000, 2, 29, 2451604}, {2000, 3, 1, 2451605}, {1, 3, 1, 1721485},
        {0, 3, 1, 1721485},     {-40, 3, 1, 1721485},
    };
    for (const DayCase& c : cases)
        EXPECT_EQ(ephem::day_number_of(c.year, c.month, c.day), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(LocalHours, PmAddsTwelveEvenAtNoon) {
    EXPECT_DOUBLE_EQ(ephem::local_hours_of(10, 30, 0, 0), 10.5);
    EXPECT_DOUBLE_EQ(ephem::local_hours_of(7, 15, 36, 1), 19.26);
    EXPECT_DOUBLE_EQ(ephem::local_hours_of(12, 0, 0, 1), 24.0);
}

// Convention 1: 12 AM is midnight, 12 PM noon, 13-23 a 24-hour time.
TEST(LocalHours, ConventionalNoonAndMidnight) {
    // PM adds 12 only to hours below 12: 3 PM is 15.0, while 15 stays 15.0 with either flag. Hour
    // 0 is read like hour 12, so 0:30 PM is 12.5.
    struct {
        int16_t hour, minute, ampm;
        double hours;
    } cases[] = {{12, 30, 1, 12.5}, {12, 30, 0, 0.5}, {0, 30, 0, 0.5},
                 {0, 30, 1, 12.5},  {3, 0, 1, 15.0},  {11, 59, 0, 11.0 + 59 / 60.0},
                 {15, 0, 1, 15.0},  {15, 0, 0, 15.0}, {23, 0, 1, 23.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ephem::local_hours_of(c.hour, c.minute, 0, c.ampm, 1), c.hours)
            << c.hour << ":" << c.minute << " " << c.ampm;
}

// Latitude and longitude are in minutes of arc, with north and west positive. gmt_offset is the
// number of hours added to local time to reach Greenwich, so it is positive in the west as well.
core::ChartInput input_at(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
                          int16_t ampm, int16_t gmt_offset, int16_t latitude, int16_t longitude) {
    core::ChartInput input{};
    input.year = year;
    input.month = month;
    input.day = day;
    input.hour = hour;
    input.minute = minute;
    input.ampm = ampm;
    input.gmt_offset = gmt_offset;
    input.latitude = latitude;
    input.longitude = longitude;
    return input;
}

TEST(NatalMoment, Epoch2000) {
    core::ChartMoment m{};
    ephem::make_natal_moment(input_at(2000, 1, 1, 12, 0, 0, 0, 0, 0), m, 1);
    EXPECT_EQ(copy_of(m.day_number), 2451545);
    EXPECT_DOUBLE_EQ(copy_of(m.gmt_hours), 12.0);
    // Noon of day 2451545 is 36525 days after day 2415020, exactly one century.
    EXPECT_DOUBLE_EQ(copy_of(m.centuries), 1.0);
    EXPECT_NEAR(copy_of(m.sidereal_time), 4.894965621961, 1e-11);
    EXPECT_NEAR(ephem::rad_to_deg(m.sidereal_time), 280.460871, 1e-6);
    EXPECT_NEAR(ephem::rad_to_deg(m.obliquity), 23.4392815, 1e-7);
    EXPECT_NEAR(ephem::rad_to_deg(m.lunar_node), 125.0434722, 1e-7);
    EXPECT_DOUBLE_EQ(copy_of(m.latitude), 0.0);
}

TEST(NatalMoment, Fixture1986InBothZodiacs) {
    core::ChartInput input;
    fill_chart_a_input(input);
    core::ChartMoment tropical{}, sidereal{};
    ephem::make_natal_moment(input, tropical, 0);
    ephem::make_natal_moment(input, sidereal, 1);
    EXPECT_DOUBLE_EQ(copy_of(tropical.local_hours), 10.5);
    EXPECT_DOUBLE_EQ(copy_of(tropical.gmt_hours), 15.5);
    // The day number stands for noon, so 12 is taken from the Greenwich hours: 31516 days and 3.5
    // hours make 31516.1458, and divided by 36525 that is 0.86286505.
    EXPECT_NEAR(copy_of(tropical.centuries), 0.8628650467716, 1e-13);
    EXPECT_NEAR(ephem::rad_to_deg(tropical.sidereal_time), 2.013597, 1e-6);
    EXPECT_NEAR(ephem::rad_to_deg(tropical.obliquity), 23.441066, 1e-6);
    EXPECT_NEAR(ephem::rad_to_deg(tropical.lunar_node), 30.281405, 1e-6);
    EXPECT_NEAR(ephem::rad_to_deg(tropical.latitude), 40.75, 1e-12);
    EXPECT_EQ(copy_of(tropical.sidereal_offset), 0.0);
    // Equals a shift of -24.546091 degrees, kept within one turn. The offset is stored beside the
    // sidereal time and not mixed into it, so the sidereal time is the same in both zodiacs.
    EXPECT_NEAR(ephem::rad_to_deg(sidereal.sidereal_offset), 335.453909, 1e-6);
    EXPECT_DOUBLE_EQ(copy_of(sidereal.sidereal_time), copy_of(tropical.sidereal_time));
}

TEST(NatalMoment, LateLocalTimeRunsPastMidnightInGreenwichHours) {
    core::ChartMoment late{}, next_day{};
    ephem::make_natal_moment(input_at(1986, 4, 15, 11, 0, 1, 5, 0, 0), late, 0);
    ephem::make_natal_moment(input_at(1986, 4, 16, 4, 0, 0, 0, 0, 0), next_day, 0);
    EXPECT_EQ(copy_of(late.day_number), 2446536);
    EXPECT_DOUBLE_EQ(copy_of(late.gmt_hours), 28.0);
    EXPECT_NEAR(copy_of(late.centuries), copy_of(next_day.centuries), 1e-15);
    EXPECT_NEAR(copy_of(late.sidereal_time), copy_of(next_day.sidereal_time), 1e-12);
}

TEST(ProgressedMoment, ThirtyYearsMoveTheMomentByThirtyDays) {
    core::ChartInput natal;
    fill_chart_a_input(natal);
    core::ChartMoment birth{}, progressed{};
    ephem::make_natal_moment(natal, birth, 0);
    // 1986-04-15 plus 10957 days.
    ephem::make_progressed_moment(natal, {2016, 4, 14}, progressed, 0);
    // 30 years of 365 days and 8 leap days, less one day because the date is the 14th and not the
    // 15th.
    ASSERT_EQ(ephem::day_number_of(2016, 4, 14) - birth.day_number, 10957);
    const double birth_days = birth.day_number + birth.gmt_hours / 24.0;
    const double progressed_days = progressed.day_number + progressed.gmt_hours / 24.0;
    // One day after birth stands for one year of life, so 10957 days become 10957 / 365.25 =
    // 29.9986 days.
    EXPECT_NEAR(progressed_days - birth_days, 10957 / 365.25, 1e-9);
    // Only the 29 whole days go to the day number. The remaining 0.9986 day, 23.967 hours, is
    // added to the Greenwich hours, 15.5 at birth, which reach about 39.47.
    EXPECT_EQ(copy_of(progressed.day_number), copy_of(birth.day_number) + 29);
    EXPECT_DOUBLE_EQ(copy_of(progressed.local_hours), copy_of(birth.local_hours));
    EXPECT_DOUBLE_EQ(copy_of(progressed.latitude), copy_of(birth.latitude));

    // With the tropical year, the same days stand for a little more life.
    core::ChartMoment tropical{};
    ephem::make_progressed_moment(natal, {2016, 4, 14}, tropical, 0, {}, 365.24219);
    EXPECT_NEAR(tropical.day_number + tropical.gmt_hours / 24.0 - birth_days, 10957 / 365.24219,
                1e-9);
}

TEST(TransitMoment, EventTimeAtTheBirthPlace) {
    core::ChartInput natal;
    fill_chart_a_input(natal);
    core::ChartMoment transit{}, same_as_natal{};
    // The last field of the event time is its own Greenwich offset and the one before it the PM
    // flag. With the birth's date, time and offset, the transit must give the birth moment again.
    ephem::make_transit_moment(natal, {1986, 4, 15}, {10, 30, 0, 0, 5}, transit, 1);
    ephem::make_natal_moment(natal, same_as_natal, 1);
    EXPECT_EQ(copy_of(transit.day_number), copy_of(same_as_natal.day_number));
    EXPECT_DOUBLE_EQ(copy_of(transit.sidereal_time), copy_of(same_as_natal.sidereal_time));
    EXPECT_DOUBLE_EQ(copy_of(transit.sidereal_offset), copy_of(same_as_natal.sidereal_offset));

    // 9 PM is 21.0 local, and the offset of -2 makes it 19.0 in Greenwich. The latitude still
    // comes from the birth data, as a transit is cast for the birthplace.
    ephem::make_transit_moment(natal, {2016, 4, 15}, {9, 0, 0, 1, -2}, transit, 0);
    EXPECT_EQ(copy_of(transit.day_number), ephem::day_number_of(2016, 4, 15));
    EXPECT_DOUBLE_EQ(copy_of(transit.local_hours), 21.0);
    EXPECT_DOUBLE_EQ(copy_of(transit.gmt_hours), 19.0);
    EXPECT_DOUBLE_EQ(copy_of(transit.latitude), copy_of(same_as_natal.latitude));
}

// The whole offset enters the moment: Kolkata's +5:30 and Ulm's local mean
// time to the second, for a birth chart and a transit alike.
TEST(Moments, UseTheWholeOffsetWithItsRemainder) {
    core::ChartInput kolkata = input_at(1990, 1, 1, 12, 0, 0, -5, 22 * 60 + 34, -(88 * 60 + 22));
    core::ChartMoment m{};
    // The first field is the rest of the offset in seconds, with the sign of gmt_offset: 12 - 5 -
    // 0.5 = 6.5. With the rest left at 0 the result is 7.0.
    ephem::make_natal_moment(kolkata, m, 0, {-1800, 0});
    EXPECT_DOUBLE_EQ(copy_of(m.gmt_hours), 6.5);
    core::ChartMoment whole_hours{};
    ephem::make_natal_moment(kolkata, whole_hours, 0, {0, 0});
    EXPECT_DOUBLE_EQ(copy_of(whole_hours.gmt_hours), 7.0);
    // In half an hour the sidereal time moves 7.5 degrees and a little more, because the sky turns
    // slightly faster than the clock.
    EXPECT_NEAR(copy_of(whole_hours.sidereal_time) - copy_of(m.sidereal_time),
                ephem::deg_to_rad(0.5 * 15.0 * 1.00273790935), 1e-6);

    core::ChartInput ulm = input_at(1879, 3, 14, 11, 30, 0, 0, 48 * 60 + 24, -(9 * 60 + 59));
    ephem::make_natal_moment(ulm, m, 0, {-2398, 0});
    EXPECT_NEAR(copy_of(m.gmt_hours), 11.5 - 2398.0 / 3600.0, 1e-12);

    core::ChartMoment transit{};
    // The rest is added to the transit's own whole hours: 10 - 9 - 0.5 = 0.5.
    ephem::make_transit_moment(ulm, {2000, 1, 1}, {10, 0, 0, 0, -9}, transit, 0, {-1800, 0});
    EXPECT_DOUBLE_EQ(copy_of(transit.gmt_hours), 0.5);
    core::ChartMoment progressed{};
    // The date is the birth date, so no days have passed and the birth's 6.5 hours must come back
    // unchanged.
    ephem::make_progressed_moment(kolkata, {1990, 1, 1}, progressed, 0, {-1800, 0});
    EXPECT_DOUBLE_EQ(copy_of(progressed.gmt_hours), 6.5);
}

// Every chart of an old record, converted to the new convention, is cast
// for the same instant: every hour, both halves of the day, across the ends
// of months and years.
TEST(Moments, ConversionToTheNewConventionKeepsEveryMoment) {
    // 30 February 1999 does not exist, but a stored record can hold it, and its instant has to
    // survive the conversion as well.
    const ephem::CalendarDate dates[] = {{1990, 6, 15}, {1990, 12, 31}, {2000, 2, 28},
                                         {1999, 2, 28}, {1999, 2, 30},  {1879, 3, 14}};
    for (const ephem::CalendarDate& date : dates) {
        for (int16_t hour = 0; hour < 24; ++hour) {
            for (int16_t ampm = 0; ampm < 2; ++ampm) {
                core::CoreRecord record{};
                // A reference into the record, so after the conversion it shows the new date and
                // hour.
                core::ChartInput& chart = record.chart_input[0];
                chart = input_at(date.year, date.month, date.day, hour, 30, ampm, 5, 2445, 4439);
                core::ChartMoment before{};
                ephem::make_natal_moment(chart, before, 0, {0, core::kOldTimeConvention});
                // The conversion may have to change the date. 12:30 PM on 31 December is 24.5
                // hours in the old convention, which the new one can only write as half past
                // midnight on 1 January.
                core::convert_to_conventional_time(record);
                core::ChartMoment after{};
                ephem::make_natal_moment(chart, after, 0, {0, core::kConventionalTime});
                const double instant_before =
                    copy_of(before.day_number) + copy_of(before.gmt_hours) / 24.0;
                const double instant_after =
                    copy_of(after.day_number) + copy_of(after.gmt_hours) / 24.0;
                // The sums are in days, so the tolerance is about a tenth of a millisecond. Day
                // number and hours are not compared one by one, since a date carried forward adds
                // 1 to the day and takes 24 from the hours.
                EXPECT_NEAR(instant_after, instant_before, 1e-9)
                    << date.year << "-" << date.month << "-" << date.day << " " << hour << " "
                    << ampm;
                EXPECT_NEAR(copy_of(after.sidereal_time), copy_of(before.sidereal_time), 1e-9);
            }
        }
    }
}

}  // namespace
