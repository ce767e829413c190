// Chiron and Black Moon Lilith (POINTS=CHIRON,LILITH) against the library
// and swetest: the built-in mean apogee within 0.4 arc-minutes of the
// library's over 1600-2099; the library's Chiron and mean apogee as swetest
// has them in both ephemerides; Chiron left out, with the reason, outside
// its file's years and without its file.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/chart_settings.h"
#include "ephem/angles.h"
#include "ephem/chart_engine.h"
#include "ephem/driver.h"
#include "ephem/extra_points.h"
#include "ephem/lunar_points.h"
#include "ephem/moments.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/ephem/swetest_peer.h"
#include "tests/support/case_names.h"

namespace {

// The remainder lies within half a turn either way, so 359.9 and 0.1 are 0.2 degrees apart and not
// 359.8.
double arc_difference(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

double degrees_of(const core::BodyRecord& body) {
    return ephem::rad_to_deg(body.longitude);
}

TEST(MeanApogee, BuiltinWithinPointFourArcMinutesOfTheLibraryFrom1600To2099) {
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe/"));
    double worst = 0.0;
    double worst_latitude = 0.0;
    // Runs from 1 January 1600 to the end of 2099. The step is not a whole number of days, so the
    // samples fall at changing hours.
    for (double day = 2305447.5; day < 2488069.5; day += 1.37) {
        // Julian centuries of 36525 days from day 2415020.0; day 2451545 gives exactly 1.0.
        const double centuries = (day - 2415020.0) / 36525.0;
        core::BodyRecord apogee{};
        ephem::mean_lunar_apogee(centuries, ephem::mean_lunar_node(centuries), apogee);
        // The library fills all six doubles: longitude, latitude and distance, then their daily
        // speeds. x[3] is therefore the speed in longitude, in degrees per day, and is filled
        // because SEFLG_SPEED is asked for.
        double x[6];
        char error[AS_MAXCH];
        ASSERT_GE(swe_calc_ut(day, SE_MEAN_APOG, SEFLG_SWIEPH | SEFLG_SPEED, x, error), 0) << error;
        worst = std::max(worst, arc_difference(degrees_of(apogee), x[0]));
        worst_latitude =
            std::max(worst_latitude, std::fabs(ephem::rad_to_deg(apogee.latitude) - x[1]));
        ASSERT_NEAR(ephem::rad_to_deg(apogee.travel), x[3], 0.002) << day;
    }
    // Measured: 0.36 arc-minutes in longitude, 0.04 in latitude.
    EXPECT_LE(worst * 60.0, 0.4);
    EXPECT_LE(worst_latitude * 60.0, 0.1);
    // Puts the measured value in the test report, so a drift that stays under the bound can still
    // be seen.
    RecordProperty("worst_arc_minutes", std::to_string(worst * 60.0));
}

// The built-in rows keep to 1600-2099, the years of that theory. The 1655 rows lie before Chiron's
// file and take the left-out branch in both ephemerides; 2390 lies near the file's end.
const SwetestMoment kPointCases[] = {
    {"Builtin1655Tropical", 1655, 3, 3, 4, 0, core::kBuiltinEphemeris},
    {"Builtin1801Tropical", 1801, 1, 2, 12, 0, core::kBuiltinEphemeris},
    {"Builtin1912Sidereal", 1912, 8, 30, 21, 1, core::kBuiltinEphemeris},
    {"Builtin2044Tropical", 2044, 11, 2, 13, 0, core::kBuiltinEphemeris},
    {"Precise1655Tropical", 1655, 3, 3, 4, 0, core::kPreciseEphemeris},
    {"Precise1912Sidereal", 1912, 8, 30, 21, 1, core::kPreciseEphemeris},
    {"Precise2000Tropical", 2000, 1, 1, 12, 0, core::kPreciseEphemeris},
    {"Precise2390Tropical", 2390, 6, 15, 0, 0, core::kPreciseEphemeris},
};

// Must agree with the years named in the notice that ChironLeftOutTest expects, 1800-2399 with
// both ends included.
bool chiron_in_file(const SwetestMoment& c) {
    return c.year >= 1800 && c.year <= 2399;
}

class ExtraPointsChartTest : public EngineTest,
                             public ::testing::WithParamInterface<SwetestMoment> {
  protected:
    // Zodiac, ephemeris and points are set after the chart is loaded and before calc_chart, which
    // reads them from the shared record.
    void calculate(const SwetestMoment& c, int16_t points) {
        load_greenwich_chart(c.year, c.month, c.day, c.hour, 2000);
        core::record.zodiac = c.zodiac;
        core::record.ephemeris = c.ephemeris;
        core::choose_extra_points(core::record, points);
        ASSERT_EQ(ephem::calc_chart(0), 1);
    }
};

TEST_P(ExtraPointsChartTest, ChironAndLilithStandWhereSwetestHasThem) {
    const SwetestMoment& c = GetParam();
    // With both bits set Chiron takes entry 17 and Lilith entry 18, directly after the 17 usual
    // bodies, numbered 0 to 16.
    calculate(c, core::kChironBit | core::kLilithBit);
    const core::BodyRecord* bodies = core::record.bodies[0];
    // "A" is swetest's letter for the mean apogee, and "D" below is its letter for Chiron.
    const std::vector<double> expected = swetest_longitudes_at(c, "A");
    ASSERT_EQ(expected.size(), 1u);
    const bool precise = c.ephemeris == core::kPreciseEphemeris;
    // The built-in apogee's measured error, and its ayanamsa's 4" on top.
    EXPECT_LE(arc_difference(degrees_of(bodies[18]), expected[0]), precise ? 1.0 / 3600 : 0.4 / 60);
    EXPECT_FALSE(ephem::left_out(bodies[18]));
    if (chiron_in_file(c)) {
        const std::vector<double> chiron = swetest_longitudes_at(c, "D");
        ASSERT_EQ(chiron.size(), 1u);
        // The library's Chiron in either ephemeris; the built-in sidereal
        // chart subtracts its own ayanamsa, within 4" of the library's.
        const double bound = (precise || c.zodiac == 0 ? 1.0 : 5.0) / 3600;
        EXPECT_LE(arc_difference(degrees_of(bodies[17]), chiron[0]), bound);
        EXPECT_FALSE(ephem::left_out(bodies[17]));
        EXPECT_GE(bodies[17].house, 0);
        EXPECT_LT(bodies[17].house, core::kCuspCount);
    } else {
        // Before 1800 the entry is still reserved for Chiron but marked as left out, so Lilith
        // does not move down to 17.
        EXPECT_TRUE(ephem::left_out(bodies[17]));
        EXPECT_EQ(bodies[17].house, core::kNoHouse);
    }
    // Lilith alone takes entry 17 and leaves entry 18 as it was.
    const double lilith = degrees_of(bodies[18]);
    // Cleared so that the 0.0 expected at the end proves the second calculation did not write
    // here; otherwise the first run's Lilith would still be in place. Her longitude is saved
    // beforehand because bodies points into the record that is about to be recalculated.
    core::record.bodies[0][18] = {};
    calculate(c, core::kLilithBit);
    // 17 usual bodies and one point.
    EXPECT_EQ(core::record.body_count, 18);
    EXPECT_DOUBLE_EQ(degrees_of(core::record.bodies[0][17]), lilith);
    EXPECT_EQ(copy_of(core::record.bodies[0][18].longitude), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Moments, ExtraPointsChartTest, ::testing::ValuesIn(kPointCases),
                         CaseNameField());

class ChironLeftOutTest : public EngineTest {};

TEST_F(ChironLeftOutTest, OutsideItsYearsOrWithoutItsFileWithTheReason) {
    // Two years outside the file, one year inside it with a data path that does not exist, and the
    // same year with the file as the control. An empty notice means that Chiron must be present.
    const struct {
        const char* name;
        int16_t year;
        const char* data_path;  // null: the library's own
        const char* notice;
    } cases[] = {
        {"Before1800", 1750, nullptr, "CHIRON left out: seas_18.se1 covers 1800-2399 only"},
        {"After2399", 2450, nullptr, "CHIRON left out: seas_18.se1 covers 1800-2399 only"},
        {"WithoutTheFile", 1990, "/nonexistent/vornel-ephe",
         "CHIRON left out: seas_18.se1 not found or unreadable"},
        {"InTheFile", 1990, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The calculation thread is ended before the variable changes, so each case's path is in
        // place before its calc_chart runs.
        ephem::end_calculation_thread();
        if (c.data_path != nullptr)
            setenv("VORNEL_EPHE_PATH", c.data_path, 1);
        else
            unsetenv("VORNEL_EPHE_PATH");
        load_greenwich_chart(c.year, 6, 1, 12, 2000);
        core::record.ephemeris = core::kPreciseEphemeris;
        core::choose_extra_points(core::record, core::kChironBit | core::kLilithBit);
        // A missing Chiron is no calculation error: the chart still succeeds with 1, and only the
        // notice tells of the gap.
        ASSERT_EQ(ephem::calc_chart(0), 1);
        ephem::AspectMatrix matrix{};
        // The chart is compared with itself, so each pair of different bodies has two cells, one
        // on either side of the diagonal.
        ASSERT_EQ(ephem::calc_aspect_matrix(core::record.bodies[0], core::record.bodies[0], matrix),
                  1);
        const core::BodyRecord* bodies = core::record.bodies[0];
        char notice[96] = "";
        // 19 is the 17 usual bodies and both points. The return value says whether there is a
        // notice, and the buffer starts empty so that the comparison below also holds when there
        // is none.
        EXPECT_EQ(ephem::chart_left_out_notice(bodies, 19, core::record.extra_points, notice,
                                               sizeof notice),
                  *c.notice != '\0');
        EXPECT_STREQ(notice, c.notice);
        // Lilith stands whatever becomes of Chiron; a left-out Chiron has
        // neither aspect nor midpoint, and no house.
        EXPECT_FALSE(ephem::left_out(bodies[18]));
        // Cells lie row by row, at kMatrixSide times the row plus the column: this is Chiron's row
        // and the Sun's column. The mirrored cell is checked too, since a left-out body must be
        // missing as a row and as a column.
        const ephem::AspectCell& cell = matrix.cells[ephem::kMatrixSide * 17 + core::kSun];
        if (*c.notice != '\0') {
            EXPECT_EQ(cell.kind, ephem::kNoPosition);
            EXPECT_EQ(matrix.cells[ephem::kMatrixSide * core::kSun + 17].kind, ephem::kNoPosition);
            EXPECT_EQ(bodies[17].house, core::kNoHouse);
        } else {
            EXPECT_NE(cell.kind, ephem::kNoPosition);
            EXPECT_NE(copy_of(cell.midpoint), 0.0);
        }
        EXPECT_NE(matrix.cells[ephem::kMatrixSide * 18 + core::kSun].kind, ephem::kNoPosition);
    }
    // The environment belongs to the whole process, so later tests must not inherit a path from
    // here.
    unsetenv("VORNEL_EPHE_PATH");
    ephem::end_calculation_thread();
}

// Without POINTS the chart is as it always was: 17 bodies, entries 17 and
// 18 untouched, the same bytes as a chart calculated with points up to 16.
TEST_F(ChironLeftOutTest, NoPointsLeaveTheBodiesAsBefore) {
    load_greenwich_chart(1990, 6, 1, 12, 2000);
    ASSERT_EQ(ephem::calc_chart(0), 1);
    // Copied by value, because the second chart overwrites the shared record.
    const core::CoreRecord plain = core::record;
    EXPECT_EQ(plain.body_count, 17);
    EXPECT_EQ(copy_of(plain.bodies[0][17].longitude), 0.0);
    EXPECT_EQ(copy_of(plain.bodies[0][18].longitude), 0.0);
    load_greenwich_chart(1990, 6, 1, 12, 2000);
    core::choose_extra_points(core::record, core::kChironBit | core::kLilithBit);
    ASSERT_EQ(ephem::calc_chart(0), 1);
    // Compares entries 0 to 16 byte for byte, so even a change in the last bit of one longitude
    // fails. Entries 17 and 18 are outside the range, as the second chart fills them.
    EXPECT_EQ(std::memcmp(plain.bodies[0], core::record.bodies[0], 17 * sizeof(core::BodyRecord)),
              0);
}

}  // namespace
