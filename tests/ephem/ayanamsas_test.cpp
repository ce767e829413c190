// The four ayanamsas against the library: the built-in theory's sidereal
// offset is off the library's ayanamsa by what its Fagan/Bradley is off
// (4.2" at most over 1600-2099, measured here), and the precise ephemeris's
// sidereal Sun is swetest's.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/chart_settings.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/moments.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/ephem/swetest_peer.h"
#include "tests/support/case_names.h"

namespace {

// One row drives both tests: the record's own number selects the ayanamsa on the engine's side,
// library_mode the same one in the library and in swetest.
struct AyanamsaCase {
    int16_t ayanamsa;
    int32 library_mode;  // also swetest's -sid number
    const char* name;
};

const AyanamsaCase kAyanamsas[] = {
    {0, SE_SIDM_FAGAN_BRADLEY, "Fagan"},
    {1, SE_SIDM_LAHIRI, "Lahiri"},
    {2, SE_SIDM_RAMAN, "Raman"},
    {3, SE_SIDM_KRISHNAMURTI, "Krishnamurti"},
};

double library_ayanamsa(double julian_day, int32 mode) {
    // The mode is global state inside the library, so it is set before each query; otherwise the
    // answer would follow the previous caller's mode.
    swe_set_sid_mode(mode, 0.0, 0.0);
    double ayanamsa = 0.0;
    char error[AS_MAXCH];
    swe_get_ayanamsa_ex_ut(julian_day, SEFLG_SIDEREAL, &ayanamsa, error);
    return ayanamsa;
}

class AyanamsaTest : public EngineTest, public ::testing::WithParamInterface<AyanamsaCase> {};

// The built-in offset less the library's ayanamsa, degrees.
double builtin_error(const core::ChartInput& input, int16_t ayanamsa, int32 mode) {
    // A local record serves only to derive the zodiac settings, so core::record plays no part in
    // this calculation.
    core::CoreRecord record{};
    record.zodiac = 1;
    record.ayanamsa = ayanamsa;
    core::ChartMoment moment{};
    ephem::make_natal_moment(input, moment, core::calculation_zodiac(record));
    // Julian days begin at noon, so half a day comes off to reach midnight before the hours are
    // added: day number 2451545 at 12 h GMT gives 2451545.0.
    const double julian_day = moment.day_number - 0.5 + moment.gmt_hours / 24.0;
    // The engine's offset has the opposite sign to an ayanamsa, hence the negation. The remainder
    // keeps the difference within half a turn.
    return std::remainder(
        -ephem::rad_to_deg(moment.sidereal_offset) - library_ayanamsa(julian_day, mode), 360.0);
}

TEST_P(AyanamsaTest, BuiltinOffsetIsOffAsMuchAsItsFaganBradleyFrom1600To2099) {
    const AyanamsaCase& c = GetParam();
    double worst = 0.0;
    for (int16_t year = 1600; year <= 2099; year += 3) {
        core::ChartInput input{};
        input.year = year;
        // Spreads the samples over seasons and hours: 1600 gives 15 May at hour 16, 1603 gives 15
        // August at hour 19.
        input.month = static_cast<int16_t>(1 + year % 12);
        input.day = 15;
        input.hour = static_cast<int16_t>(year % 24);
        const double error = builtin_error(input, c.ayanamsa, c.library_mode);
        const double fagan = builtin_error(input, 0, SE_SIDM_FAGAN_BRADLEY);
        worst = std::max(worst, std::fabs(error));
        // The tight bound is on the difference from Fagan/Bradley, where the error common to all
        // the ayanamsas cancels out; the next one limits the error itself.
        EXPECT_LE(std::fabs(error - fagan) * 3600.0, 0.02) << year;
        EXPECT_LE(std::fabs(error) * 3600.0, 4.2) << year;
    }
    RecordProperty("worst_arc_seconds", std::to_string(worst * 3600.0));
}

// swetest's sidereal Sun for the chart's moment, with the data files.
double swetest_sidereal_sun(const core::ChartInput& input, int32 mode) {
    char arguments[160];
    std::snprintf(arguments, sizeof arguments,
                  "-b%d.%d.%d -ut%d:%d:%d -sid%d -p0 -fl -head -eswe -edir/usr/share/libswe/ephe/",
                  input.day, input.month, input.year, input.hour + input.gmt_offset, input.minute,
                  input.second, static_cast<int>(mode));
    const std::vector<double> longitudes = swetest_longitudes(arguments);
    // NAN marks a run that printed no longitude, which the caller asserts on before comparing.
    return longitudes.empty() ? NAN : longitudes[0];
}

TEST_P(AyanamsaTest, PreciseSiderealSunWithinOneArcSecondOfSwetest) {
    const AyanamsaCase& c = GetParam();
    for (const int16_t year : {1650, 1987, 2077}) {
        SCOPED_TRACE(year);
        load_greenwich_chart(year, 5, 21, 9, 3081);
        // A reference into the record, so the minute set next reaches both calc_chart and the
        // swetest command.
        core::ChartInput& input = core::record.chart_input[0];
        input.minute = 30;
        core::record.zodiac = 1;
        core::record.ayanamsa = c.ayanamsa;
        core::record.ephemeris = core::kPreciseEphemeris;
        ASSERT_EQ(ephem::calc_chart(0), 1);
        const double expected = swetest_sidereal_sun(input, c.library_mode);
        ASSERT_FALSE(std::isnan(expected));
        const double sun = ephem::rad_to_deg(core::record.bodies[0][core::kSun].longitude);
        // Taken around the circle, so longitudes on either side of 0° compare as close.
        EXPECT_LE(std::fabs(std::remainder(sun - expected, 360.0)) * 3600.0, 1.0)
            << sun << " against " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(Ayanamsas, AyanamsaTest, ::testing::ValuesIn(kAyanamsas), CaseNameField());

}  // namespace
