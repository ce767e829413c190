#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/chart_settings.h"
#include "core/core_file.h"
#include "ephem/angles.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/driver.h"
#include "ephem/moments.h"
#include "ephem/precise_ephemeris.h"
#include "ephem/time_lines.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

// A transit year from 0h Greenwich of the given date, against natal bodies
// all standing at the given longitudes (degrees).
ephem::TimeLineYear transit_year_from(int16_t year, int16_t month, int16_t day,
                                      const std::vector<double>& natal_degrees,
                                      core::BodyRecord (&natal)[core::kBodySlots]) {
    ephem::TimeLineYear out{};
    ephem::set_time_line_calendar(year, month, day, out);
    const int32_t start = ephem::day_number_of(year, month, day);
    out.clock = {start, 0.0, start, 0.0, 1.0};
    for (std::size_t i = 0; i < natal_degrees.size(); ++i)
        natal[i].longitude = ephem::deg_to_rad(natal_degrees[i]);
    core::record.body_count = static_cast<int16_t>(natal_degrees.size());
    ephem::ChartSettings settings = ephem::chart_spec_of_record(0).settings;
    settings.zodiac = 0;
    ephem::find_time_lines(settings, natal, out);
    return out;
}

// The time lines of the record's chart, calculated in its slots.
bool time_line_year_of_record(ephem::TimeLineYear& year) {
    return ephem::time_line_year(ephem::chart_spec_of_record(0), ephem::chart_result_of_record(0),
                                 year);
}

std::vector<ephem::TimeLine> lines_of(const ephem::TimeLineYear& year, int16_t mover,
                                      int16_t kind) {
    std::vector<ephem::TimeLine> found;
    for (const ephem::TimeLine& line : year.lines)
        if (line.mover == mover && line.kind == kind) found.push_back(line);
    return found;
}

std::string date_text(int32_t day_number) {
    const ephem::CalendarDate d = ephem::calendar_date_of(day_number);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// Daily geocentric longitudes at 0h UT from Swiss Ephemeris' own program,
// a peer that shares no code with this engine.
std::vector<double> peer_longitudes(int planet, const char* start, int days) {
    const std::string command = "swetest -b" + std::string(start) + " -ut0:00 -n" +
                                std::to_string(days) + " -s1 -p" + std::to_string(planet) +
                                " -fl -head -emos 2>/dev/null";
    std::vector<double> values;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return values;
    double value;
    while (std::fscanf(pipe, "%lf", &value) == 1) values.push_back(value);
    pclose(pipe);
    return values;
}

class TimeLinesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        build_default_record(core::record);
    }
    core::BodyRecord natal[core::kBodySlots]{};
};

constexpr int16_t kConjunction = 0;
// The built-in theory and the precise library.
constexpr int16_t kEphemerides[] = {0, 1};

TEST_F(TimeLinesTest, CalendarOfTwelveMonths) {
    ephem::TimeLineYear year{};
    ephem::set_time_line_calendar(2016, 1, 15, year);
    EXPECT_EQ(year.days, 366);  // through February of a leap year
    EXPECT_EQ(year.first_month, 1);
    const int16_t starts[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
    for (int i = 0; i <= ephem::kTimeLineMonths; ++i)
        EXPECT_EQ(year.month_start[i], starts[i]) << i;
    set_time_line_calendar(2017, 11, 3, year);
    EXPECT_EQ(year.days, 365);
    EXPECT_EQ(year.month_start[2], 61);  // November and December
}

TEST_F(TimeLinesTest, DayNumbersGoBackToTheirDates) {
    for (int32_t n = ephem::day_number_of(1600, 1, 1); n <= ephem::day_number_of(2100, 12, 31);
         n += 17) {
        const ephem::CalendarDate d = ephem::calendar_date_of(n);
        EXPECT_EQ(ephem::day_number_of(d.year, d.month, d.day), n);
    }
    EXPECT_EQ(date_text(ephem::day_number_of(2016, 2, 29)), "2016-02-29");
    EXPECT_EQ(date_text(ephem::day_number_of(2000, 3, 1) - 1), "2000-02-29");
}

// The March equinox of 2016 fell on 20 March at 04:30 Greenwich: the Sun
// then reaches 0 Aries.
TEST_F(TimeLinesTest, SunReachesTheEquinoxPointOnItsDay) {
    for (int16_t ephemeris : kEphemerides) {
        SCOPED_TRACE(ephemeris);
        core::record.ephemeris = ephemeris;
        const ephem::TimeLineYear year = transit_year_from(2016, 1, 1, {0.0}, natal);
        const std::vector<ephem::TimeLine> lines = lines_of(year, core::kSun, kConjunction);
        ASSERT_EQ(lines.size(), 1u);
        const ephem::TimeLine& line = lines[0];
        ASSERT_EQ(line.hit_count, 1);
        EXPECT_EQ(date_text(line.hits[0].day_number), "2016-03-20");
        EXPECT_GE(line.hits[0].hour, 4);
        EXPECT_LE(line.hits[0].hour, 5);
        EXPECT_FALSE(line.hits[0].retrograde);
        // Within the conjunction's orb of 10 degrees from 0h of 11 March (at 0h
        // of the 10th the Sun is 10.1 degrees short) to 0h of 30 March (9.5 past).
        EXPECT_EQ(date_text(year.clock.start_day_number + line.first_day), "2016-03-11");
        EXPECT_EQ(date_text(year.clock.start_day_number + line.last_day), "2016-03-30");
        EXPECT_EQ(line.hits[0].day,
                  ephem::day_number_of(2016, 3, 20) - ephem::day_number_of(2016, 1, 1));
    }
}

// Saturn turned retrograde at 16 Sagittarius on 25 March 2016 and direct
// at 10 Sagittarius on 13 August: a point at 12 Sagittarius is passed three
// times, the middle time retrograde, on the days a peer ephemeris gives.
TEST_F(TimeLinesTest, SaturnStationHitsThreeTimes) {
    const double point = 252.0;
    const std::vector<double> peer = peer_longitudes(6, "1.1.2016", 367);
    ASSERT_EQ(peer.size(), 367u) << "swetest is needed (./test.sh installs it)";
    std::vector<int32_t> peer_days;
    for (std::size_t x = 0; x + 1 < peer.size(); ++x)
        if ((peer[x] < point) != (peer[x + 1] < point))
            peer_days.push_back(ephem::day_number_of(2016, 1, 1) + static_cast<int32_t>(x));
    ASSERT_EQ(peer_days.size(), 3u);
    for (int16_t ephemeris : kEphemerides) {
        SCOPED_TRACE(ephemeris);
        core::record.ephemeris = ephemeris;
        const ephem::TimeLineYear year = transit_year_from(2016, 1, 1, {point}, natal);
        const std::vector<ephem::TimeLine> lines = lines_of(year, core::kSaturn, kConjunction);
        ASSERT_EQ(lines.size(), 1u);
        const ephem::TimeLine& line = lines[0];
        ASSERT_EQ(line.hit_count, 3);
        EXPECT_FALSE(line.hits[0].retrograde);
        EXPECT_TRUE(line.hits[1].retrograde);
        EXPECT_FALSE(line.hits[2].retrograde);
        // The retrograde pass lies between the two stations.
        EXPECT_GT(line.hits[1].day_number, ephem::day_number_of(2016, 3, 25));
        EXPECT_LT(line.hits[1].day_number, ephem::day_number_of(2016, 8, 13));
        // Saturn creeps near its stations: a few arc-seconds between two
        // ephemerides can move a hit by a day.
        for (int i = 0; i < 3; ++i)
            EXPECT_LE(std::abs(line.hits[i].day_number - peer_days[i]), 1)
                << date_text(line.hits[i].day_number) << " against " << date_text(peer_days[i]);
    }
}

// The aspect test's kind for a mover of the record's transit on day x,
// where the precise library puts it (as its transit chart does, below).
int16_t kind_on_day(const ephem::TimeLineYear& year, const ephem::TimeLine& line, int x) {
    core::BodyRecord bodies[core::kBodySlots]{};
    ephem::precise_movers(
        ephem::centuries_of(year.clock.chart_day, year.clock.chart_hours + 24.0 * x), 0,
        &line.mover, 1, bodies);
    ephem::AspectCell cell{};
    ephem::find_aspect(ephem::chart_spec_of_record(0).settings, bodies[line.mover],
                       core::record.bodies[0][line.natal], cell);
    return cell.kind;
}

// Every line is a run of days on which the aspect test finds its kind, and
// the days just outside it do not; lines come grouped by moving body, each
// group by first day. The natal chart is the precise one, as the lines'
// natal points are with either ephemeris.
TEST_F(TimeLinesTest, LinesAreTheRunsOfTheAspectTest) {
    load_transit_fixture();
    core::record.ephemeris = core::kPreciseEphemeris;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    ephem::TimeLineYear year{};
    ASSERT_TRUE(time_line_year_of_record(year));
    ASSERT_GT(year.lines.size(), 50u);
    EXPECT_EQ(year.clock.start_day_number, ephem::day_number_of(2016, 4, 15));
    EXPECT_DOUBLE_EQ(year.clock.start_hours, 14.0);  // 9 AM at offset 5
    int previous_rank = 0;
    int16_t previous_first = 0;
    int checked = 0;
    for (std::size_t i = 0; i < year.lines.size(); ++i) {
        const ephem::TimeLine& line = year.lines[i];
        int rank = 0;
        while (rank < ephem::kTimeLineMovers && ephem::kTimeLineMoverBodies[rank] != line.mover)
            ++rank;
        ASSERT_LT(rank, ephem::kTimeLineMovers);
        ASSERT_GE(rank, previous_rank) << "grouped by moving body";
        if (rank == previous_rank) {
            EXPECT_GE(line.first_day, previous_first) << "by first day";
        }
        previous_rank = rank;
        previous_first = line.first_day;
        ASSERT_LE(line.first_day, line.last_day);
        ASSERT_LT(line.last_day, year.days);
        for (int h = 0; h < line.hit_count; ++h) {
            EXPECT_GE(line.hits[h].day, line.first_day);
            EXPECT_LE(line.hits[h].day, line.last_day);
        }
        if (i % 7 != 0) continue;  // a sample keeps the test quick
        ++checked;
        EXPECT_EQ(kind_on_day(year, line, line.first_day), line.kind);
        EXPECT_EQ(kind_on_day(year, line, line.last_day), line.kind);
        if (line.first_day > 0) {
            EXPECT_NE(kind_on_day(year, line, line.first_day - 1), line.kind);
        }
        if (line.last_day + 1 < year.days) {
            EXPECT_NE(kind_on_day(year, line, line.last_day + 1), line.kind);
        }
    }
    EXPECT_GT(checked, 5);
}

// The progressed chart's moment moves a day for each year of the calendar:
// at any day of the year it is the progressed moment of that date.
TEST_F(TimeLinesTest, ProgressedClockFollowsTheProgressedMoment) {
    load_progressed_fixture(0);
    core::record.year_index = 2;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    ephem::TimeLineYear year{};
    ASSERT_TRUE(time_line_year_of_record(year));
    EXPECT_EQ(year.clock.start_day_number, ephem::day_number_of(2018, 4, 15));
    for (int x : {0, 100, 364}) {
        const ephem::CalendarDate date = ephem::calendar_date_of(year.clock.start_day_number + x);
        core::ChartMoment expected{};
        ephem::make_progressed_moment(
            core::record.chart_input[0], date, expected, 0,
            {core::record.offset_remainder[0], core::record.time_convention});
        const double at = year.clock.chart_hours + 24.0 * year.clock.rate * x;
        EXPECT_NEAR(ephem::centuries_of(year.clock.chart_day, at), expected.centuries, 1e-11) << x;
    }
    for (const ephem::TimeLine& line : year.lines) {
        // A progressed Sun moves about a degree a year: the lines are long.
        if (line.mover == core::kSun) {
            EXPECT_GT(line.last_day - line.first_day, 30);
        }
    }
}

TEST_F(TimeLinesTest, OnlyTransitAndProgressedChartsHaveTimeLines) {
    load_comparative_fixture();
    ephem::TimeLineYear year{};
    EXPECT_FALSE(time_line_year_of_record(year));
    EXPECT_EQ(ephem::calc_time_lines(0, year), 0);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcChartType);
    load_transit_fixture();
    ASSERT_EQ(ephem::calc_chart(1), 1);
    EXPECT_EQ(ephem::calc_time_lines(0, year), 1);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcOk);
}

// The natal extra points are targets of the time lines, where the library
// places them; a natal Chiron left out is no target.
TEST_F(TimeLinesTest, NatalPointsAreTargetsUnlessLeftOut) {
    for (const int16_t year_of_birth : {int16_t{1986}, int16_t{1750}}) {
        SCOPED_TRACE(year_of_birth);
        load_transit_fixture();
        core::choose_extra_points(core::record, core::kChironBit | core::kLilithBit);
        core::record.chart_input[0].year = year_of_birth;
        ASSERT_EQ(ephem::calc_chart(0), 1);
        ASSERT_EQ(ephem::calc_chart(1), 1);
        ephem::TimeLineYear year{};
        ASSERT_EQ(ephem::calc_time_lines(0, year), 1);
        int to_chiron = 0, to_lilith = 0;
        for (const ephem::TimeLine& line : year.lines) {
            to_chiron += line.natal == 17;
            to_lilith += line.natal == 18;
        }
        EXPECT_GT(to_lilith, 0);
        EXPECT_EQ(to_chiron > 0, year_of_birth == 1986);
    }
}

// Crafted aspect tables: no harmonic gives a division by zero, huge orbs
// stay within the room for hits.
TEST_F(TimeLinesTest, CraftedAspectTablesStayBounded) {
    core::record.aspect_count = 3;
    core::record.aspect_kinds[0].harmonic = 0;
    core::record.aspect_kinds[1].harmonic = -4;
    core::record.aspect_kinds[1].orb_1 = 2;
    core::record.aspect_kinds[2].harmonic = 12;
    core::record.aspect_kinds[2].orb_1 = 32000;
    const ephem::TimeLineYear year = transit_year_from(2016, 1, 1, {10.0, 200.0}, natal);
    for (const ephem::TimeLine& line : year.lines) {
        EXPECT_NE(line.kind, 0);
        EXPECT_LE(line.hit_count, ephem::kMaxExactHits);
    }
    EXPECT_FALSE(lines_of(year, core::kSun, 2).empty());
}

// A damaged moment cannot set the clock: the stage ends with a calculation
// error instead of stepping through a year of nonsense.
TEST_F(TimeLinesTest, ADamagedMomentIsACalculationError) {
    for (double hours : {1e300, -1e300, std::nan(""), 1001.0}) {
        SCOPED_TRACE(hours);
        load_transit_fixture();
        ASSERT_EQ(ephem::calc_chart(1), 1);
        core::record.chart_moment[1].gmt_hours = hours;
        ephem::TimeLineYear year{};
        EXPECT_EQ(ephem::calc_time_lines(0, year), 0);
        EXPECT_EQ(core::record.calc_status, ephem::kCalcError);
        EXPECT_TRUE(year.lines.empty());
    }
}

// At the start of the year the moving bodies stand where the precise
// transit chart puts them, in either zodiac.
TEST_F(TimeLinesTest, MoversStandWhereThePreciseTransitChartHasThem) {
    for (int16_t zodiac : {0, 1}) {
        SCOPED_TRACE(zodiac);
        load_transit_fixture();
        core::record.ephemeris = core::kPreciseEphemeris;
        core::record.zodiac = zodiac;
        ASSERT_EQ(ephem::calc_chart(1), 1);
        ephem::TimeLineYear year{};
        ASSERT_TRUE(time_line_year_of_record(year));
        core::BodyRecord movers[core::kBodyLimit]{};
        ephem::precise_movers(ephem::centuries_of(year.clock.chart_day, year.clock.chart_hours),
                              zodiac, ephem::kTimeLineMoverBodies, ephem::kTimeLineMovers, movers);
        for (int16_t body : ephem::kTimeLineMoverBodies) {
            EXPECT_NEAR(movers[body].longitude, copy_of(core::record.bodies[1][body].longitude),
                        1e-9)
                << body;
            EXPECT_NEAR(movers[body].travel, copy_of(core::record.bodies[1][body].travel), 1e-9)
                << body;
        }
    }
}

}  // namespace
