/*
 * Checks record_range_fault, which looks through a CoreRecord and returns a sentence about the
 * first field out of range, or an empty string when it finds none. The tests start from
 * edge_record, a valid record with many fields at a limit, and push a field over. Because only the
 * first fault is reported, the expected texts also fix the order of the checks. Some limits depend
 * on other fields, such as the ephemeris, the calendar, the chart type and the slots in use.
 */
#include "core/record_ranges.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_file.h"
#include "core/core_record.h"

namespace {

// A transit chart of a valid chart A, every field at an edge of its range.
core::CoreRecord edge_record() {
    core::CoreRecord record;
    core::build_default_record(record);
    // The event fields set below are checked for a transit chart but not for a natal one.
    record.chart_type = core::kTransit;
    // Slot 0 has to count as in use, or its chart fields would be passed over.
    record.slot_valid[0] = 1;
    record.slot_empty[0] = 0;
    core::ChartInput& chart = record.chart_input[0];
    chart.year = 2000;
    chart.month = 2;
    // 29 February exists in 2000, since a century year divisible by 400 is a Gregorian leap year.
    chart.day = 29;
    chart.hour = 23;
    chart.minute = 59;
    chart.second = 59;
    chart.ampm = 1;
    // With the remainder of -3599 below this makes 13 h 59 min 59 s, one second short of fourteen
    // hours.
    chart.gmt_offset = -13;
    chart.zone = -1;
    // Both coordinates are in minutes of arc: 90 degrees times 60 is 5400, and 180 times 60 is
    // 10800.
    chart.latitude = -5400;
    chart.longitude = 10800;
    record.offset_remainder[0] = -3599;
    record.event_year = 2099;
    record.event_month = 12;
    record.event_day = 31;
    // At a full fourteen hours no remainder is allowed, which is why the suite below sees 60
    // refused with the range 0 to 0.
    record.event_gmt_offset = 14;
    record.event_zone = 10;
    record.chart_made_by[0] = core::kRelocatedChart;
    record.progression_year = core::kTropicalProgressionYear;
    record.house_system = 9;  // Meridian, the last house system
    record.ayanamsa = 3;
    record.node_kind = 1;
    record.extra_points = core::kChironBit | core::kLilithBit;
    record.body_count = 19;  // with both points
    return record;
}

TEST(RecordRanges, TheDefaultRecordAndOneAtTheEdgesPass) {
    core::CoreRecord record;
    core::build_default_record(record);
    EXPECT_EQ(core::record_range_fault(record), "");
    EXPECT_EQ(core::record_range_fault(edge_record()), "");
}

// A chart's year lies within its ephemeris's: 1600-2099 for the built-in
// theory, 1000-2999 for the library; a Julian date has its own leap days.
TEST(RecordRanges, TheChartYearIsTheEphemerisesAndTheDayTheCalendars) {
    core::CoreRecord record = edge_record();
    // The faults come out one at a time: 1300 is too early for the built-in theory, and once the
    // other ephemeris allows it, the day is the next to fail.
    record.chart_input[0].year = 1300;
    EXPECT_EQ(core::record_range_fault(record), "chart A year is 1300, not 1600 to 2099");
    record.ephemeris = core::kPreciseEphemeris;
    // 1300 divides by 100 but not by 400, so its Gregorian February has 28 days. In the Julian
    // calendar, set next, every fourth year is a leap year and the 29th is valid.
    EXPECT_EQ(core::record_range_fault(record), "chart A day is 29, not 1 to 28");
    record.calendar[0] = 1;
    EXPECT_EQ(core::record_range_fault(record), "");
    record.chart_input[0].year = 999;
    EXPECT_EQ(core::record_range_fault(record), "chart A year is 999, not 1000 to 2999");
    record.chart_input[0].year = 2000;
    record.calendar[0] = 2;
    // Messages count array elements from 1, so calendar[0] is named calendar 1.
    EXPECT_EQ(core::record_range_fault(record), "calendar 1 is 2, not 0 to 1");
}

// One change to the edge record and the text it must lead to; the name becomes part of the test's
// name and so must be unique and free of spaces.
struct FaultCase {
    const char* name;
    void (*change)(core::CoreRecord&);
    const char* fault;  // "" when the change is out of the check's scope
};

class RecordRangeFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RecordRangeFault, NamesTheFirstFieldOutOfRange) {
    // Each case gets a fresh edge record, so no change carries over into the next.
    core::CoreRecord record = edge_record();
    GetParam().change(record);
    EXPECT_EQ(core::record_range_fault(record), GetParam().fault);
}

// The limits in these texts follow from edge_record. Day 30 fails against 29 because its month is
// February 2000, and a remainder of 1800 fails against -3599 to 0 because the hours are -13 and
// both parts need the same sign. Elements are again counted from 1: colours[3] is reported as
// colours 4, chart_made_by[1] as chart made by 2.
INSTANTIATE_TEST_SUITE_P(
    Fields, RecordRangeFault,
    ::testing::Values(
        FaultCase{"impossible_date_and_hour",
                  [](core::CoreRecord& r) {
                      // All four fields are wrong, yet only the year is named, because it is
                      // checked before month, day and hour.
                      r.chart_input[0].year = -32768;
                      r.chart_input[0].month = 99;
                      r.chart_input[0].day = 99;
                      r.chart_input[0].hour = 99;
                  },
                  "chart A year is -32768, not 1600 to 2099"},
        FaultCase{"day_past_the_month", [](core::CoreRecord& r) { r.chart_input[0].day = 30; },
                  "chart A day is 30, not 1 to 29"},
        FaultCase{"hour_24", [](core::CoreRecord& r) { r.chart_input[0].hour = 24; },
                  "chart A hour is 24, not 0 to 23"},
        FaultCase{"latitude_beyond_the_pole",
                  [](core::CoreRecord& r) { r.chart_input[0].latitude = 5401; },
                  "chart A latitude is 5401, not -5400 to 5400"},
        FaultCase{"offset_beyond_fourteen_hours",
                  [](core::CoreRecord& r) { r.event_offset_remainder = 60; },
                  "event offset seconds is 60, not 0 to 0"},
        FaultCase{"remainder_of_the_other_sign",
                  [](core::CoreRecord& r) { r.offset_remainder[0] = 1800; },
                  "chart A offset seconds is 1800, not -3599 to 0"},
        FaultCase{"house_system", [](core::CoreRecord& r) { r.house_system = 99; },
                  "house system is 99, not 0 to 9"},
        FaultCase{"ayanamsa", [](core::CoreRecord& r) { r.ayanamsa = 4; },
                  "ayanamsa is 4, not 0 to 3"},
        FaultCase{"node", [](core::CoreRecord& r) { r.node_kind = -1; }, "node is -1, not 0 to 1"},
        FaultCase{"years", [](core::CoreRecord& r) { r.years = 0; }, "years is 0, not 1 to 5"},
        FaultCase{"chart_made_by", [](core::CoreRecord& r) { r.chart_made_by[1] = 6; },
                  "chart made by 2 is 6, not 0 to 5"},
        FaultCase{"progression_year", [](core::CoreRecord& r) { r.progression_year = 2; },
                  "progression year is 2, not 0 to 1"},
        FaultCase{"colour", [](core::CoreRecord& r) { r.colours[3] = 256; },
                  "colours 4 is 256, not 0 to 255"},
        FaultCase{"body_count", [](core::CoreRecord& r) { r.body_count = 20; },
                  "body count is 20, not 0 to 19"},
        FaultCase{"extra_points", [](core::CoreRecord& r) { r.extra_points = 4; },
                  "extra points is 4, not 0 to 3"},
        FaultCase{"event_month", [](core::CoreRecord& r) { r.event_month = 0; },
                  "event month is 0, not 1 to 12"},
        // Out of scope: a slot not in use, the event of a natal chart.
        FaultCase{"unused_slot", [](core::CoreRecord& r) { r.chart_input[1].month = 99; }, ""},
        FaultCase{"event_of_a_natal_chart",
                  [](core::CoreRecord& r) {
                      // The change of type alone takes the event out of the check; with the
                      // transit type kept, month 99 would be a fault.
                      r.chart_type = core::kNatal;
                      r.event_month = 99;
                  },
                  ""},
        FaultCase{"chart_b_in_use",
                  [](core::CoreRecord& r) {
                      // Once slot 1 is in use, its year of 0 from the default record is met before
                      // the month of 99.
                      r.slot_valid[1] = 1;
                      r.chart_input[1].month = 99;
                  },
                  "chart B year is 0, not 1600 to 2099"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
