// Returns, Davison, composite and relocated charts made into the record.
// The return moments are checked against swetest, run as a peer: its Sun or
// Moon printed minute by minute around the moment, and the crossing of the
// natal longitude read off between the two minutes that bracket it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/clock_convention.h"
#include "core/utc_offset.h"
#include "ephem/angles.h"
#include "ephem/chart_making.h"
#include "ephem/driver.h"
#include "ephem/instant_clock.h"
#include "ephem/moments.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kArcSecond = ephem::kPi / (180.0 * 3600.0);
constexpr const char* kDataPath = "/usr/share/libswe/ephe/";

struct Birth {
    const char* name;
    int16_t year, month, day, hour, minute, second;  // 24-hour local clock
    int32_t east_offset_seconds;
    int16_t latitude, longitude;  // minutes, north and west positive
};

void set_birth(int16_t slot, const Birth& birth) {
    core::ChartInput& chart = core::record.chart_input[slot];
    std::memset(&chart, 0, sizeof chart);
    std::snprintf(chart.name, sizeof chart.name, "%s", birth.name);
    chart.year = birth.year;
    chart.month = birth.month;
    chart.day = birth.day;
    const core::ClockFields clock = core::clock_fields_of(birth.hour, core::record.time_convention);
    chart.hour = clock.hour;
    chart.ampm = clock.ampm;
    chart.minute = birth.minute;
    chart.second = birth.second;
    const core::SplitOffset offset = core::split_offset(-birth.east_offset_seconds);
    chart.zone = -1;
    chart.gmt_offset = offset.hours;
    core::record.offset_remainder[slot] = offset.remainder_seconds;
    chart.latitude = birth.latitude;
    chart.longitude = birth.longitude;
    core::record.atlas_zone[slot] = 0;
    core::record.chart_made_by[slot] = core::kTypedChart;
    core::record.slot_empty[slot] = 0;
    core::record.slot_valid[slot] = 1;
    core::record.moment_done[slot] = 0;
}

double slot_julian_day(int16_t slot) {
    return ephem::chart_julian_day(core::record.chart_input[slot],
                                   core::record.offset_remainder[slot],
                                   core::record.time_convention);
}

std::string source_option(double julian_day) {
    const int year = static_cast<int>(2000 + (julian_day - 2451545.0) / 365.25);
    char block[16];
    std::snprintf(block, sizeof block, "%02d", year / 600 * 6);
    const std::string path = kDataPath;
    const bool files = std::filesystem::exists(path + "sepl_" + block + ".se1") &&
                       std::filesystem::exists(path + "semo_" + block + ".se1");
    return files ? "-eswe -edir" + path : "-emos";
}

// swetest's longitude of the Sun (p 0) or Moon (p 1) at whole minutes from
// first on: (Julian day, degrees).
std::vector<std::pair<double, double>> swetest_minutes(char planet, double first, int count) {
    const double day = std::floor(first * 1440.0) / 1440.0;
    const ephem::CalendarDate date =
        ephem::calendar_date_of(static_cast<int32_t>(std::floor(day + 0.5)));
    const double minutes = std::round((day + 0.5 - std::floor(day + 0.5)) * 1440.0);
    char command[256];
    std::snprintf(command, sizeof command,
                  "swetest -b%d.%d.%d -ut%d:%02d:00 -p%c -n%d -s%.12f -fl -head %s 2>/dev/null",
                  date.day, date.month, date.year, static_cast<int>(minutes) / 60,
                  static_cast<int>(minutes) % 60, planet, count, 1.0 / 1440.0,
                  source_option(first).c_str());
    std::vector<std::pair<double, double>> samples;
    std::FILE* pipe = popen(command, "r");
    if (pipe == nullptr) return samples;
    char line[128];
    for (int i = 0; std::fgets(line, sizeof line, pipe) != nullptr; ++i)
        samples.push_back({day + i / 1440.0, std::atof(line)});
    pclose(pipe);
    return samples;
}

// swetest's moment, within an hour of guess, at which the body passes the
// longitude it had at since (read off swetest too).
double swetest_return(char planet, double since, double guess) {
    const auto at_since = swetest_minutes(planet, since, 2);
    if (at_since.size() != 2) return NAN;
    const double fraction = (since - at_since[0].first) * 1440.0;
    const double target = at_since[0].second +
                          fraction * std::remainder(at_since[1].second - at_since[0].second, 360.0);
    const auto samples = swetest_minutes(planet, guess - 60.0 / 1440.0, 121);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double before = std::remainder(samples[i - 1].second - target, 360.0);
        const double after = std::remainder(samples[i].second - target, 360.0);
        if (before < 0.0 && after >= 0.0)
            return samples[i - 1].first +
                   (samples[i].first - samples[i - 1].first) * (-before / (after - before));
    }
    return NAN;
}

class ChartMakingTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        load_natal_fixture();
        std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/data/",
                      VORNEL_SOURCE_DIR);
    }

    static double body_of(int16_t slot, int16_t body) {
        return core::record.bodies[slot][body].longitude;
    }
};

// New York, 1986-04-15 10:30 EST: its 2027 return falls in summer time.
constexpr Birth kNewYork{"Ann", 1986, 4, 15, 10, 30, 0, -5 * 3600, 2445, 4439};
// Sydney in its summer, and Tokyo twenty minutes into the new year.
constexpr Birth kSydney{"Bea", 1979, 2, 3, 6, 20, 0, 11 * 3600, -2032, -9072};
constexpr Birth kTokyo{"Cal", 1991, 1, 1, 0, 20, 0, 9 * 3600, 2141, -8381};

struct ReturnCase {
    const char* name;
    Birth birth;
    core::ChartMaking kind;
    int16_t year;
    ephem::CalendarDate from;
    const char* place;  // "" the natal place, else an atlas zone of the named place
    int16_t latitude, longitude;
    const char* zone;
    ephem::CalendarDate local_date;  // of the return, as found
    int16_t gmt_offset;              // west positive, at the return
};

// The natal places have no atlas zone: the nearest atlas place lends its own.
const ReturnCase kReturnCases[] = {
    // EST at birth, EDT at the return.
    {"solar_return_across_summer_time",
     kNewYork,
     core::kSolarReturn,
     2027,
     {},
     "",
     0,
     0,
     "",
     {2027, 4, 15},
     4},
    {"solar_return_in_the_south",
     kNewYork,
     core::kSolarReturn,
     2027,
     {},
     "Sydney",
     -2032,
     -9072,
     "Australia/Sydney",
     {2027, 4, 15},
     -10},
    // The return nearest the birthday of 2027 comes on the last day of 2026.
    {"solar_return_near_new_year",
     kTokyo,
     core::kSolarReturn,
     2027,
     {},
     "",
     0,
     0,
     "",
     {2026, 12, 31},
     -9},
    {"solar_return_southern_birth",
     kSydney,
     core::kSolarReturn,
     2030,
     {},
     "",
     0,
     0,
     "",
     {2030, 2, 2},
     -11},
    {"lunar_return", kNewYork, core::kLunarReturn, 0, {2027, 3, 1}, "", 0, 0, "", {2027, 3, 16}, 4},
    {"lunar_return_in_the_south",
     kSydney,
     core::kLunarReturn,
     0,
     {2026, 12, 28},
     "",
     0,
     0,
     "",
     {2027, 1, 16},
     -11},
};

ephem::MakingRequest request_of(const ReturnCase& c) {
    ephem::MakingRequest request{c.kind, 0, c.year, c.from, c.place[0] != 0, {}};
    if (request.place_given) {
        std::snprintf(request.place.place, sizeof request.place.place, "%s", c.place);
        request.place.latitude = c.latitude;
        request.place.longitude = c.longitude;
        request.place.zone = c.zone;
    }
    return request;
}

std::string outcome_text;

// Makes the return in slot 1 and answers its moment and its error against
// swetest's, in seconds.
double made_return_error(const ReturnCase& c, double& made_day) {
    set_birth(0, c.birth);
    const ephem::MakingOutcome outcome = ephem::make_chart(request_of(c), 1);
    EXPECT_TRUE(outcome.made) << outcome.text;
    outcome_text = outcome.text;
    made_day = slot_julian_day(1);
    const double peer =
        swetest_return(c.kind == core::kSolarReturn ? '0' : '1', slot_julian_day(0), made_day);
    return (made_day - peer) * 86400.0;
}

class PreciseReturnTest : public ChartMakingTest,
                          public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(PreciseReturnTest, AgreesWithSwetestAndBringsTheBodyBack) {
    const ReturnCase& c = GetParam();
    core::record.ephemeris = core::kPreciseEphemeris;
    double made_day = 0.0;
    const double error = made_return_error(c, made_day);
    ASSERT_FALSE(std::isnan(error)) << "swetest is needed (./test.sh installs it)";
    std::printf("precise %-34s %+6.2f s\n", c.name, error);
    EXPECT_LT(std::fabs(error), 2.0) << "seconds from swetest's moment";

    core::record.chart_type = core::kComparative;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    const int16_t body = c.kind == core::kSolarReturn ? core::kSun : core::kMoon;
    EXPECT_LT(std::fabs(std::remainder(body_of(1, body) - body_of(0, body), 2.0 * ephem::kPi)),
              kArcSecond);
    EXPECT_EQ(copy_of(core::record.chart_made_by[1]), c.kind);
    const core::ChartInput made = core::record.chart_input[1];
    EXPECT_EQ(made.year, c.local_date.year);
    EXPECT_EQ(made.month, c.local_date.month);
    EXPECT_EQ(made.day, c.local_date.day);
    EXPECT_EQ(made.gmt_offset, c.gmt_offset);
    char expected_name[48];
    if (c.kind == core::kSolarReturn)
        std::snprintf(expected_name, sizeof expected_name, "SR %d %s", c.year, c.birth.name);
    else
        std::snprintf(expected_name, sizeof expected_name, "LR %02d/%04d %s", c.local_date.month,
                      c.local_date.year, c.birth.name);
    EXPECT_STREQ(made.name, expected_name);
    EXPECT_EQ(outcome_text.rfind(c.kind == core::kSolarReturn ? "Solar return in chart B: "
                                                              : "Lunar return in chart B: ",
                                 0),
              0u)
        << outcome_text;
}

INSTANTIATE_TEST_SUITE_P(Cases, PreciseReturnTest, ::testing::ValuesIn(kReturnCases),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) {
                             return std::string(info.param.name);
                         });

// The built-in theory's Sun and Moon are good to arc-minutes and take no
// account of Delta T, so its returns stand minutes from the true moment:
// measured on these cases (the figures are printed below), 46 s to 8.5
// minutes for the Sun and 4 to 6.6 minutes for the Moon. The bounds are a
// little wider than what was measured.
TEST_F(ChartMakingTest, BuiltInReturnsStandWithinMinutesOfSwetest) {
    for (const ReturnCase& c : kReturnCases) {
        core::record.ephemeris = core::kBuiltinEphemeris;
        double made_day = 0.0;
        const double error = made_return_error(c, made_day);
        ASSERT_FALSE(std::isnan(error)) << c.name;
        std::printf("built-in %-34s %+8.1f s\n", c.name, error);
        EXPECT_LT(std::fabs(error), c.kind == core::kSolarReturn ? 600.0 : 480.0) << c.name;
    }
}

}  // namespace

namespace {

// Chart B of the fixtures: Paris, 1990-11-03 19:15:30, GMT+1.
constexpr Birth kParis{"Bo", 1990, 11, 3, 19, 15, 30, 3600, 2931, -141};
constexpr Birth kBerlin{"Cy", 1995, 6, 1, 12, 0, 0, 2 * 3600, 3151, -804};

// The local clock of a chart as hours from its date's midnight.
double local_hours(int16_t slot) {
    const core::ChartInput& c = core::record.chart_input[slot];
    return core::clock_hours_of(c.hour, c.ampm, core::record.time_convention) + c.minute / 60.0 +
           c.second / 3600.0;
}

TEST_F(ChartMakingTest, DavisonIsTheMidpointOfMomentsAndPlaces) {
    // New York 1986-04-15 15:30:00 GMT and Paris 1990-11-03 18:15:30 GMT:
    // Julian days 2446536 - 0.5 + 15.5 / 24 and 2448199 - 0.5 + 18.2583 / 24.
    set_birth(0, kNewYork);
    set_birth(1, kParis);
    const double ny = 2446535.5 + 15.5 / 24.0;
    const double paris = 2448198.5 + (18.0 + 15.0 / 60.0 + 30.0 / 3600.0) / 24.0;
    const double midpoint = 0.5 * (ny + paris);
    ephem::MakingRequest request{core::kDavisonChart, 0, 0, {}, false, {}};
    const ephem::MakingOutcome outcome = ephem::make_chart(request, 0);
    ASSERT_TRUE(outcome.made) << outcome.text;
    // 44N48 35W49 is mid-Atlantic: no town within 100 km, so GMT.
    const core::ChartInput made = core::record.chart_input[0];
    EXPECT_EQ(made.latitude, (2445 + 2931) / 2);
    EXPECT_EQ(made.longitude, (4439 - 141) / 2);
    EXPECT_EQ(made.gmt_offset, 0);
    EXPECT_NEAR(slot_julian_day(0), midpoint, 0.5 * kSecond);
    EXPECT_STREQ(made.name, "Davison Ann/Bo");
    EXPECT_EQ(outcome.text, "Davison chart in chart A: GMT, no atlas place within 100 km");
    EXPECT_EQ(copy_of(core::record.chart_made_by[0]), core::kDavisonChart);

    // Paris and Berlin meet at 50N41 7E52.5, rounded to 7E53, in Germany:
    // the time is Central European, an hour ahead in February 1993.
    set_birth(0, kParis);
    set_birth(1, kBerlin);
    const double berlin = 2449869.5 + 10.0 / 24.0;
    ASSERT_TRUE(ephem::make_chart(request, 1).made);
    const core::ChartInput near = core::record.chart_input[1];
    EXPECT_EQ(near.latitude, 3041);
    EXPECT_EQ(near.longitude, -473);
    EXPECT_EQ(near.gmt_offset, -1);
    const double mid = 0.5 * (paris + berlin);
    EXPECT_NEAR(slot_julian_day(1), mid, 0.5 * kSecond);
    const double local = std::fmod(mid + 0.5 + 1.0 / 24.0, 1.0) * 24.0;
    EXPECT_NEAR(local_hours(1), local, 1.0 / 3600.0);
    EXPECT_NE(core::record.atlas_zone[1], 0);
}

TEST_F(ChartMakingTest, CompositeTakesMidpointsAndTheDerivedMidheavensHouses) {
    core::record.house_system = 2;  // Equal: the cusps follow the Ascendant
    set_birth(0, kNewYork);
    set_birth(1, kParis);
    core::record.chart_type = core::kComparative;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    core::BodyRecord a[core::kBodySlots], b[core::kBodySlots];
    std::memcpy(a, core::record.bodies[0], sizeof a);
    std::memcpy(b, core::record.bodies[1], sizeof b);
    const core::ChartMoment moment_a = core::record.chart_moment[0];
    const core::ChartMoment moment_b = core::record.chart_moment[1];

    ephem::MakingRequest request{core::kCompositeChart, 0, 0, {}, false, {}};
    const ephem::MakingOutcome outcome = ephem::make_chart(request, 1);
    ASSERT_TRUE(outcome.made) << outcome.text;
    EXPECT_STREQ(core::record.chart_input[1].name, "Composite Ann/Bo");

    auto midpoint = [](double x, double y) {
        double m = 0.5 * (x + y);
        if (std::fabs(x - y) > ephem::kPi) m += ephem::kPi;
        return ephem::normalize_radians(m);
    };
    for (int16_t body : {core::kSun, core::kMoon, core::kMars, core::kPluto, core::kNorthNode})
        EXPECT_NEAR(body_of(1, body), midpoint(a[body].longitude, b[body].longitude), 1e-12)
            << body;
    // The Midheaven is the midpoint of the two; its right ascension, with
    // the mean obliquity, is the composite's sidereal time; the Ascendant
    // rises from it at the mean latitude.
    const double obliquity = 0.5 * (moment_a.obliquity + moment_b.obliquity);
    const double latitude = 0.5 * (moment_a.latitude + moment_b.latitude);
    const double midheaven = midpoint(a[core::kMidheaven].longitude, b[core::kMidheaven].longitude);
    EXPECT_NEAR(body_of(1, core::kMidheaven), midheaven, 1e-9);
    const double ramc = std::atan2(std::sin(midheaven) * std::cos(obliquity), std::cos(midheaven));
    const double ascendant = std::atan2(
        std::cos(ramc),
        -(std::sin(ramc) * std::cos(obliquity) + std::tan(latitude) * std::sin(obliquity)));
    EXPECT_NEAR(std::remainder(body_of(1, core::kAscendant) - ascendant, 2.0 * ephem::kPi), 0.0,
                1e-9);
    for (int k = 0; k < core::kCuspCount; ++k)
        EXPECT_NEAR(
            std::remainder(core::record.house_cusps[1][k] - (ascendant + k * ephem::kPi / 6),
                           2.0 * ephem::kPi),
            0.0, 1e-9)
            << k;

    // A settings change recalculates nothing of it.
    const core::BodyRecord sun = core::record.bodies[1][core::kSun];
    core::record.moment_done[1] = core::record.positions_done[1] = core::record.analysis_done[1] =
        0;
    core::record.zodiac = 1;
    core::record.chart_type = core::kNatal;
    core::record.current_slot = 1;
    ASSERT_EQ(ephem::calc_chart(1), 1);
    EXPECT_EQ(std::memcmp(&core::record.bodies[1][core::kSun], &sun, sizeof sun), 0);
}

TEST_F(ChartMakingTest, RelocationKeepsTheMomentAndTakesThePlacesZone) {
    set_birth(0, kNewYork);
    ephem::MakingRequest request{core::kRelocatedChart, 0, 0, {}, true, {}};
    std::snprintf(request.place.place, sizeof request.place.place, "Paris");
    request.place.latitude = 2931;
    request.place.longitude = -141;
    request.place.zone = "Europe/Paris";
    const ephem::MakingOutcome outcome = ephem::make_chart(request, 1);
    ASSERT_TRUE(outcome.made) << outcome.text;
    // Summer time in Paris began on 30 March 1986: 15:30 GMT is 17:30.
    EXPECT_DOUBLE_EQ(slot_julian_day(1), slot_julian_day(0));
    EXPECT_EQ(core::record.chart_input[1].gmt_offset, -2);
    EXPECT_NEAR(local_hours(1), 17.5, 1e-9);
    EXPECT_STREQ(core::record.chart_input[1].name, "Ann in Paris");
    EXPECT_EQ(outcome.text, "Relocated chart in chart B: 04/15/1986 17:30:00, GMT+02:00");

    // Without a place, and from an empty slot, nothing is made.
    request.place_given = false;
    EXPECT_FALSE(ephem::make_chart(request, 1).made);
    core::record.slot_valid[1] = 0;
    request.kind = core::kDavisonChart;
    EXPECT_EQ(ephem::make_chart(request, 0).text,
              "Chart A and chart B must both hold valid charts");
}

}  // namespace
