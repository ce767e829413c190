/*
 * Checks the reading of UTC offsets from the time zone database in both directions.
 * read_zone_offset takes a civil local time, which may occur once, twice or not at all, and
 * zone_offset_at takes an instant in UTC seconds. Both answer with a ZoneReading, whose fit says
 * how far the offsets in it can be used. The expected values rest on the zone data of the system
 * the tests run on. The last test holds that a reading leaves the TZ variable alone.
 */
#include "core/zone_offset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/case_names.h"

namespace {

// A local time in a zone and the reading expected for it. Offsets are in seconds east of
// Greenwich, so New York's are negative.
struct ZoneCase {
    const char* zone;
    core::CivilTime local;
    core::ZoneFit fit;
    int32_t east_seconds;
    // Equal to east_seconds for a time that occurs once. At a fold or a gap east_seconds is the
    // offset before the change and this one the offset after it.
    int32_t after_change_east_seconds;
    bool mean_time;
};

class ZoneOffsetTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneOffsetTest, GivesTheZoneDatabasesOffset) {
    const ZoneCase& c = GetParam();
    // The call needs no core:: because c.local is a core::CivilTime, and the compiler also looks
    // in the namespace of an argument's type.
    const core::ZoneReading reading = read_zone_offset(c.zone, c.local);
    EXPECT_EQ(reading.fit, c.fit);
    EXPECT_EQ(reading.mean_time, c.mean_time);
    if (c.mean_time) return;  // the zone's own mean time is not the place's
    EXPECT_EQ(reading.east_seconds, c.east_seconds);
    EXPECT_EQ(reading.after_change_east_seconds, c.after_change_east_seconds);
}

constexpr int32_t kHour = 3600;

// Each case by its zone and local time: "America_New_York_19860415_1030".
std::string zone_case_name(const ::testing::TestParamInfo<ZoneCase>& info) {
    const ZoneCase& c = info.param;
    char moment[80];
    // The moment keeps apart cases of the same zone, as test names must be unique. The fields are
    // printed as given: hour 25 on 6 November 2021 yields "_20211106_2530".
    std::snprintf(moment, sizeof moment, "_%04d%02d%02d_%02d%02d", c.local.year, c.local.month,
                  c.local.day, c.local.hour, c.local.minute);
    return CaseNameField::case_name(c.zone) + moment;
}

// Not every offset is a whole hour: 19800 is 5 h 30 min, 20700 is 5 h 45 min, and Adelaide's 37800
// is 9 h 30 min plus an hour of summer time. 25:30 on 6 November means 01:30 on the 7th and so
// falls into the same fold. Names with a path or a trailing addition must give kUnknownZone just
// as a zone that does not exist, with both offsets 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneOffsetTest,
    ::testing::Values(
        ZoneCase{"Europe/Berlin", {1879, 3, 14, 11, 30, 0}, core::ZoneFit::kSingle, 0, 0, true},
        // Summer time began on 27 April that year.
        ZoneCase{"America/New_York",
                 {1986, 4, 15, 10, 30, 0},
                 core::ZoneFit::kSingle,
                 -5 * kHour,
                 -5 * kHour,
                 false},
        ZoneCase{"America/New_York",
                 {1986, 4, 27, 12, 0, 0},
                 core::ZoneFit::kSingle,
                 -4 * kHour,
                 -4 * kHour,
                 false},
        ZoneCase{
            "Asia/Kolkata", {1990, 1, 1, 12, 0, 0}, core::ZoneFit::kSingle, 19800, 19800, false},
        ZoneCase{
            "Asia/Kathmandu", {2000, 1, 1, 12, 0, 0}, core::ZoneFit::kSingle, 20700, 20700, false},
        ZoneCase{"Australia/Adelaide",
                 {2000, 1, 15, 10, 0, 0},
                 core::ZoneFit::kSingle,
                 37800,
                 37800,
                 false},
        ZoneCase{
            "Europe/London", {1990, 6, 15, 12, 0, 0}, core::ZoneFit::kSingle, kHour, kHour, false},
        // 01:30 came twice: first in summer time, then in standard time.
        ZoneCase{"America/New_York",
                 {2021, 11, 7, 1, 30, 0},
                 core::ZoneFit::kFold,
                 -4 * kHour,
                 -5 * kHour,
                 false},
        // 02:30 never came: the clocks went from 02:00 to 03:00.
        ZoneCase{"America/New_York",
                 {2021, 3, 14, 2, 30, 0},
                 core::ZoneFit::kGap,
                 -5 * kHour,
                 -4 * kHour,
                 false},
        ZoneCase{"America/New_York",
                 {2021, 3, 14, 3, 0, 0},
                 core::ZoneFit::kSingle,
                 -4 * kHour,
                 -4 * kHour,
                 false},
        // An hour past 23 runs on into the next day.
        ZoneCase{"America/New_York",
                 {2021, 11, 6, 25, 30, 0},
                 core::ZoneFit::kFold,
                 -4 * kHour,
                 -5 * kHour,
                 false},
        ZoneCase{"Nowhere/City", {2000, 1, 1, 12, 0, 0}, core::ZoneFit::kUnknownZone, 0, 0, false},
        ZoneCase{
            "../../etc/passwd", {2000, 1, 1, 12, 0, 0}, core::ZoneFit::kUnknownZone, 0, 0, false},
        ZoneCase{
            "/etc/localtime", {2000, 1, 1, 12, 0, 0}, core::ZoneFit::kUnknownZone, 0, 0, false},
        ZoneCase{
            "Europe/Berlin;x", {2000, 1, 1, 12, 0, 0}, core::ZoneFit::kUnknownZone, 0, 0, false}),
    zone_case_name);

TEST(ZoneOffsetAt, GivesTheOffsetTheClocksKeptAtAnInstant) {
    // An instant has a single offset, so neither fold nor gap appears here. The pairs one second
    // apart pin the exact moment of a change: at 1615705200 - 1 New York is still at -18000, at
    // 1615705200 already at -14400.
    const struct {
        const char* zone;
        int64_t utc_seconds;
        core::ZoneFit fit;
        int32_t east_seconds;
        bool mean_time;
        bool summer_time;
    } cases[] = {
        // New York's clocks went forward at 07:00 Greenwich on 14 March 2021
        // and back at 06:00 on 7 November.
        {"America/New_York", 1615705200 - 1, core::ZoneFit::kSingle, -5 * kHour, false, false},
        {"America/New_York", 1615705200, core::ZoneFit::kSingle, -4 * kHour, false, true},
        {"America/New_York", 1636264800 - 1, core::ZoneFit::kSingle, -4 * kHour, false, true},
        {"America/New_York", 1636264800, core::ZoneFit::kSingle, -5 * kHour, false, false},
        {"Asia/Kathmandu", 946728000, core::ZoneFit::kSingle, 20700, false, false},
        {"Europe/Berlin", -2865416400, core::ZoneFit::kSingle, 3208, true, false},
        {"Nowhere/City", 946728000, core::ZoneFit::kUnknownZone, 0, false, false},
        {"../../etc/passwd", 946728000, core::ZoneFit::kUnknownZone, 0, false, false},
    };
    for (const auto& c : cases) {
        const core::ZoneReading reading = core::zone_offset_at(c.zone, c.utc_seconds);
        EXPECT_EQ(reading.fit, c.fit) << c.zone << " " << c.utc_seconds;
        // Compared for mean time too, unlike in the test by local time: Berlin's 3208 seconds are
        // 53 min 28 s.
        EXPECT_EQ(reading.east_seconds, c.east_seconds) << c.zone << " " << c.utc_seconds;
        EXPECT_EQ(reading.mean_time, c.mean_time) << c.zone << " " << c.utc_seconds;
        EXPECT_EQ(reading.summer_time, c.summer_time) << c.zone << " " << c.utc_seconds;
    }
}

TEST(ZoneOffset, LeavesTheProcesssZoneAsItWas) {
    // A set variable and a missing one are separate cases: the first must keep its value, the
    // second must not come into being. The offsets themselves don't matter here.
    setenv("TZ", "Asia/Tokyo", 1);
    core::read_zone_offset("America/New_York", {2000, 1, 1, 12, 0, 0});
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_EQ(std::string(std::getenv("TZ")), "Asia/Tokyo");
    // This also removes the test's own setting, so later tests don't run under Tokyo time.
    unsetenv("TZ");
    core::read_zone_offset("America/New_York", {2000, 1, 1, 12, 0, 0});
    EXPECT_EQ(std::getenv("TZ"), nullptr);
}

}  // namespace
