// Charts of Julian dates against swetest (dates with "jul"): one before the
// Gregorian reform, which only the precise ephemeris reaches, and one of
// 1700, a Julian leap day, with both ephemerides; and the year rule of the
// ephemerides: 1600-2099 for the built-in theory, 1000-2999 for the library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/ephem/swetest_peer.h"
#include "tests/support/case_names.h"

namespace {

struct JulianCase {
    const char* name;
    int16_t year, month, day, hour;
    int8_t calendar;
    int16_t ephemeris;
    double bound;  // degrees, the Sun's and the Moon's
};

// The built-in theory's Sun and Moon are good to a few arc-minutes.
const JulianCase kJulianCases[] = {
    {"Julian1500Precise", 1500, 3, 10, 12, core::kJulian, core::kPreciseEphemeris, 1.0 / 3600},
    {"Julian1700LeapDayPrecise", 1700, 2, 29, 6, core::kJulian, core::kPreciseEphemeris,
     1.0 / 3600},
    {"Julian1700LeapDayBuiltin", 1700, 2, 29, 6, core::kJulian, core::kBuiltinEphemeris, 6.0 / 60},
    {"Gregorian1700Builtin", 1700, 3, 11, 6, core::kGregorian, core::kBuiltinEphemeris, 6.0 / 60},
};

// swetest's Sun and Moon; a date is written with its calendar, "jul" or
// "greg". Debian's data files cover 1800-2399; before them both fall back
// on the analytical ephemeris.
std::vector<double> swetest_sun_and_moon(const JulianCase& c) {
    char arguments[160];
    std::snprintf(arguments, sizeof arguments, "-b%d.%d.%d%s -ut%d:00 -p01 -fl -head %s", c.day,
                  c.month, c.year, c.calendar == core::kJulian ? "jul" : "greg", c.hour,
                  c.year >= 1800 ? "-eswe -edir/usr/share/libswe/ephe/" : "-emos");
    return swetest_longitudes(arguments);
}

double arc_difference(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

class JulianChartTest : public EngineTest, public ::testing::WithParamInterface<JulianCase> {
  protected:
    static void load_chart(int16_t year, int16_t month, int16_t day, int16_t hour, int8_t calendar,
                           int16_t ephemeris) {
        load_greenwich_chart(year, month, day, hour, 3090);
        core::record.calendar[0] = calendar;
        core::record.ephemeris = ephemeris;
    }
};

TEST_P(JulianChartTest, SunAndMoonOfTheDateInItsCalendarAreSwetests) {
    const JulianCase& c = GetParam();
    load_chart(c.year, c.month, c.day, c.hour, c.calendar, c.ephemeris);
    ASSERT_EQ(ephem::calc_chart(0), 1);
    const std::vector<double> expected = swetest_sun_and_moon(c);
    ASSERT_EQ(expected.size(), 2u);
    const double sun = expected[0];
    const double moon = expected[1];
    EXPECT_LE(arc_difference(ephem::rad_to_deg(core::record.bodies[0][core::kSun].longitude), sun),
              c.bound);
    EXPECT_LE(
        arc_difference(ephem::rad_to_deg(core::record.bodies[0][core::kMoon].longitude), moon),
        c.bound);
}

INSTANTIATE_TEST_SUITE_P(Dates, JulianChartTest, ::testing::ValuesIn(kJulianCases),
                         CaseNameField());

// The Julian 29 February 1700 is the Gregorian 11 March: one moment.
TEST_F(JulianChartTest, AJulianDateIsTheMomentOfItsGregorianDay) {
    load_chart(1700, 2, 29, 6, core::kJulian, core::kBuiltinEphemeris);
    ASSERT_EQ(ephem::calc_chart(0), 1);
    const core::ChartMoment julian = core::record.chart_moment[0];
    load_chart(1700, 3, 11, 6, core::kGregorian, core::kBuiltinEphemeris);
    ASSERT_EQ(ephem::calc_chart(0), 1);
    EXPECT_EQ(copy_of(julian.day_number), copy_of(core::record.chart_moment[0].day_number));
}

// Outside its ephemeris's years a chart is refused with a calculation
// error, never guessed.
TEST_F(JulianChartTest, AYearOutsideTheEphemerisEndsTheStage) {
    const struct {
        int16_t year;
        int16_t ephemeris;
        int16_t result;
    } cases[] = {
        {1200, core::kBuiltinEphemeris, 0}, {1599, core::kBuiltinEphemeris, 0},
        {1600, core::kBuiltinEphemeris, 1}, {2099, core::kBuiltinEphemeris, 1},
        {2100, core::kBuiltinEphemeris, 0}, {1200, core::kPreciseEphemeris, 1},
        {1000, core::kPreciseEphemeris, 1}, {999, core::kPreciseEphemeris, 0},
        {2999, core::kPreciseEphemeris, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        load_chart(c.year, 6, 1, 12,
                   core::before_gregorian_reform(c.year, 6, 1) ? core::kJulian : core::kGregorian,
                   c.ephemeris);
        EXPECT_EQ(ephem::calc_chart(0), c.result);
        EXPECT_EQ(core::record.calc_status, c.result == 1 ? ephem::kCalcOk : ephem::kCalcError);
    }
}

}  // namespace
