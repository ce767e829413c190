// The precise ephemeris against Debian's swetest, run as a peer for the same
// moment, place, bodies, house system and zodiac, and the same data source
// (its data directory, else the library's analytical ephemeris).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "core/core_file.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/precise_ephemeris.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

constexpr double kArcSecond = 1.0 / 3600.0;
constexpr const char* kDataPath = "/usr/share/libswe/ephe/";

struct PreciseCase {
    int16_t year, month, day, hour, minute, second;
    int16_t gmt_offset;  // hours west of Greenwich
    int16_t latitude;    // minutes of arc, north positive
    int16_t longitude;   // minutes of arc, west positive
    int16_t zodiac;
    int16_t house_system;
};

// 1600 to 2099, both hemispheres from the equator to the polar circle, both
// zodiacs and the three house systems. No hour 12, whose AM and PM the time
// conventions read differently.
const PreciseCase kCases[] = {
    {1600, 1, 1, 6, 0, 0, 0, 3081, -745, 0, 0},
    {1612, 3, 14, 22, 15, 40, 0, 2930, -80, 1, 1},
    {1633, 6, 22, 4, 44, 0, -1, 2519, -749, 0, 2},
    {1648, 10, 24, 15, 0, 30, 0, -2032, -1710, 1, 0},
    {1666, 9, 2, 1, 5, 0, 0, 3090, 7, 0, 1},
    {1687, 7, 5, 18, 20, 0, 0, 3311, -1110, 1, 2},
    {1700, 2, 28, 9, 9, 9, 0, 0, 0, 0, 0},
    {1721, 12, 31, 23, 59, 59, 0, -3380, -9060, 0, 1},
    {1749, 8, 28, 11, 45, 0, -1, 3006, -519, 1, 0},
    {1776, 7, 4, 14, 30, 0, 5, 2397, 4510, 0, 2},
    {1789, 7, 14, 17, 0, 0, 0, 2931, -140, 1, 1},
    {1800, 1, 1, 0, 0, 0, 0, 3081, 0, 0, 0},
    {1815, 6, 18, 13, 20, 0, -1, 3043, -264, 0, 1},
    {1837, 6, 20, 2, 22, 0, 0, 3090, 7, 1, 2},
    {1861, 4, 12, 4, 30, 0, 5, 1965, 4794, 0, 0},
    {1879, 3, 14, 11, 30, 0, -1, 2904, -600, 1, 1},
    {1900, 6, 30, 8, 0, 0, 0, 3840, -2230, 0, 0},
    {1914, 6, 28, 10, 50, 0, -1, 2631, -1105, 1, 2},
    {1929, 10, 29, 9, 30, 0, 5, 2445, 4439, 0, 1},
    {1950, 8, 23, 6, 15, 0, 0, 2445, 4439, 0, 0},
    {1957, 10, 4, 19, 28, 34, 0, 2778, -3798, 1, 0},
    {1969, 7, 20, 20, 17, 40, 0, 1716, 4816, 0, 1},
    {1975, 4, 30, 3, 0, 0, -7, 646, -6402, 1, 2},
    {1986, 4, 15, 10, 30, 0, 5, 2445, 4439, 1, 1},
    {1989, 11, 9, 18, 53, 0, -1, 3151, -804, 0, 2},
    {2000, 1, 1, 11, 0, 0, 0, 0, 0, 0, 0},
    {2000, 6, 21, 1, 48, 0, 0, 3960, 1312, 1, 1},
    {2011, 3, 11, 5, 46, 24, 0, 2284, -8538, 0, 0},
    {2024, 4, 8, 18, 18, 0, 0, 1747, 6212, 1, 2},
    {2038, 1, 19, 3, 14, 7, 0, -2077, -10668, 0, 1},
    {2061, 7, 28, 21, 0, 0, 0, 3564, -1066, 1, 0},
    {2077, 11, 5, 13, 13, 0, 0, -2628, -10496, 0, 2},
    {2099, 12, 31, 23, 0, 0, 0, 3969, -1124, 1, 1},
    // The seven other systems, from the equator to 66 degrees, both
    // hemispheres and both zodiacs (a sidereal Whole Sign chart begins at
    // the sign of its sidereal Ascendant).
    {1650, 5, 5, 7, 30, 0, 0, 0, 0, 0, 3},
    {1987, 2, 14, 16, 40, 0, 5, 2445, 4439, 1, 3},
    {1955, 3, 1, 9, 0, 0, 0, 3960, -600, 0, 4},
    {2044, 9, 9, 3, 3, 3, 0, -3300, -9000, 1, 4},
    {1770, 12, 16, 14, 0, 0, 0, 3040, -425, 0, 5},
    {2010, 10, 10, 22, 10, 0, 0, -2030, -1710, 1, 5},
    {1901, 1, 22, 18, 30, 0, 0, 3584, 0, 0, 6},
    {1999, 8, 11, 11, 4, 0, 0, -1380, 2820, 1, 6},
    {1820, 4, 1, 5, 55, 0, 0, 2100, -4680, 0, 7},
    {2080, 6, 30, 19, 45, 0, 0, -3900, 4200, 1, 7},
    {1890, 7, 7, 8, 8, 8, 0, 3960, 1312, 0, 8},
    {2023, 11, 11, 1, 1, 0, 0, -600, -6600, 1, 8},
    {1730, 9, 30, 13, 0, 0, 0, 3600, -1800, 0, 9},
    {1968, 5, 20, 6, 0, 0, 0, -2550, 3480, 1, 9},
};

// By house_system, as swetest's -house option spells them.
constexpr char kHouseLetters[] = {'K', 'P', 'E', 'W', 'O', 'R', 'C', 'B', 'T', 'X'};

// swetest's ephemeris flag for the program's source at a date: the data
// files when the planet and Moon files of its 600-year block are there (as
// Debian's data packages ship them), else the analytical ephemeris.
std::string source_option(int year) {
    char block[8];
    std::snprintf(block, sizeof block, "%02d", year / 600 * 6);
    const std::string path = kDataPath;
    const bool files = std::filesystem::exists(path + "sepl_" + block + ".se1") &&
                       std::filesystem::exists(path + "semo_" + block + ".se1");
    return files ? "-eswe -edir" + path : "-emos";
}

// What swetest prints for a case: every labelled line's first number
// (longitude) and, for bodies, its second (latitude).
std::map<std::string, std::pair<double, double>> swetest_positions(const PreciseCase& c) {
    char command[512];
    const int ut_hour = c.hour + c.gmt_offset;
    std::snprintf(command, sizeof command,
                  "swetest -b%d.%d.%d -ut%d:%d:%d -p0123456789m -fPlb -head "
                  "-house%.10f,%.10f,%c %s %s 2>/dev/null",
                  c.day, c.month, c.year, ut_hour, c.minute, c.second, -c.longitude / 60.0,
                  c.latitude / 60.0, kHouseLetters[c.house_system], c.zodiac != 0 ? "-sid0" : "",
                  source_option(c.year).c_str());
    std::map<std::string, std::pair<double, double>> positions;
    std::FILE* pipe = popen(command, "r");
    if (pipe == nullptr) return positions;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        // The label is the first 16 characters ("house 10", "equat. Asc.").
        std::string text(line);
        if (text.size() < 17) continue;
        std::string label = text.substr(0, 16);
        label.erase(label.find_last_not_of(' ') + 1);
        std::istringstream numbers(text.substr(16));
        double longitude = NAN, latitude = 0.0;
        numbers >> longitude >> latitude;
        if (!std::isnan(longitude)) positions[label] = {longitude, latitude};
    }
    pclose(pipe);
    return positions;
}

double arc_difference(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

class PreciseEphemerisTest : public EngineTest,
                             public ::testing::WithParamInterface<PreciseCase> {};

TEST_P(PreciseEphemerisTest, EveryLongitudeAndCuspWithinOneArcSecondOfSwetest) {
    const PreciseCase& c = GetParam();
    build_default_record(core::record);
    core::ChartInput& input = core::record.chart_input[0];
    input.year = c.year;
    input.month = c.month;
    input.day = c.day;
    input.hour = c.hour;
    input.minute = c.minute;
    input.second = c.second;
    input.gmt_offset = c.gmt_offset;
    input.latitude = c.latitude;
    input.longitude = c.longitude;
    core::record.slot_valid[0] = 1;
    core::record.slot_empty[0] = 0;
    core::record.zodiac = c.zodiac;
    core::record.house_system = c.house_system;
    core::record.ephemeris = core::kPreciseEphemeris;
    ASSERT_EQ(ephem::calc_chart(0), 1);

    const auto expected = swetest_positions(c);
    ASSERT_FALSE(expected.empty()) << "swetest printed nothing";
    const std::pair<const char*, core::BodyIndex> bodies[] = {
        {"Sun", core::kSun},
        {"Moon", core::kMoon},
        {"Mercury", core::kMercury},
        {"Venus", core::kVenus},
        {"Mars", core::kMars},
        {"Jupiter", core::kJupiter},
        {"Saturn", core::kSaturn},
        {"Uranus", core::kUranus},
        {"Neptune", core::kNeptune},
        {"Pluto", core::kPluto},
        {"mean Node", core::kNorthNode},
        {"Ascendant", core::kAscendant},
        {"MC", core::kMidheaven},
        {"Vertex", core::kVertex},
        {"equat. Asc.", core::kEastPoint},
    };
    for (const auto& [label, body] : bodies) {
        ASSERT_EQ(expected.count(label), 1u) << label;
        const auto [longitude, latitude] = expected.at(label);
        const core::BodyRecord& record = core::record.bodies[0][body];
        EXPECT_LE(arc_difference(ephem::rad_to_deg(record.longitude), longitude), kArcSecond)
            << label;
        EXPECT_LE(
            std::fabs(ephem::rad_to_deg(record.latitude) - (body <= core::kMoon ? latitude : 0.0)),
            kArcSecond)
            << label;
    }
    EXPECT_LE(arc_difference(ephem::rad_to_deg(core::record.bodies[0][core::kSouthNode].longitude),
                             expected.at("mean Node").first + 180.0),
              kArcSecond);
    for (int cusp = 0; cusp < core::kCuspCount; ++cusp) {
        char label[16];
        std::snprintf(label, sizeof label, "house %2d", cusp + 1);
        ASSERT_EQ(expected.count(label), 1u) << label;
        EXPECT_LE(arc_difference(ephem::rad_to_deg(core::record.house_cusps[0][cusp]),
                                 expected.at(label).first),
                  kArcSecond)
            << label;
    }
}

// "Y1612_03_14_P_Sidereal": the date, the house letter and the zodiac.
std::string case_name(const ::testing::TestParamInfo<PreciseCase>& info) {
    const PreciseCase& c = info.param;
    char name[48];
    std::snprintf(name, sizeof name, "Y%d_%02d_%02d_%c_%s", c.year, c.month, c.day,
                  kHouseLetters[c.house_system], c.zodiac != 0 ? "Sidereal" : "Tropical");
    return name;
}

INSTANTIATE_TEST_SUITE_P(Moments, PreciseEphemerisTest, ::testing::ValuesIn(kCases), case_name);

class PreciseChartTest : public EngineTest {};

// The transit and progressed slots come from the same ephemeris: the derived
// transit chart is the natal chart of the transit moment at the birth place.
TEST_F(PreciseChartTest, ATransitChartIsTheNatalChartOfItsMomentAtTheBirthPlace) {
    load_transit_fixture();
    core::record.ephemeris = core::kPreciseEphemeris;
    ASSERT_EQ(ephem::calc_chart(1), 1);
    const core::CoreRecord transit = core::record;

    load_natal_fixture();
    core::record.ephemeris = core::kPreciseEphemeris;
    core::ChartInput& input = core::record.chart_input[0];
    input.year = kFixtureEventYear;
    input.month = kFixtureEventMonth;
    input.day = kFixtureEventDay;
    input.hour = 9;
    input.minute = 0;
    input.second = 0;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    for (int body = core::kSun; body <= core::kFortune; ++body) {
        if (body == core::kFortune)
            continue;  // from the natal slot's Ascendant, not the transit one's
        EXPECT_DOUBLE_EQ(copy_of(transit.bodies[1][body].longitude),
                         copy_of(core::record.bodies[0][body].longitude))
            << body;
    }
    EXPECT_EQ(
        std::memcmp(transit.house_cusps[1], transit.house_cusps[0], sizeof transit.house_cusps[0]),
        0);
}

// A solar-arc Midheaven is the natal one moved by the arc, and the other
// angles are the library's for the sidereal time of that Midheaven.
TEST_F(PreciseChartTest, SolarArcMovesTheNatalMidheavenByTheArc) {
    load_progressed_fixture(1);
    core::record.ephemeris = core::kPreciseEphemeris;
    ASSERT_EQ(ephem::calc_chart(1), 1);
    const core::BodyRecord* natal = core::record.bodies[0];
    const core::BodyRecord* progressed = core::record.bodies[1];
    const double arc = progressed[core::kSun].longitude - natal[core::kSun].longitude;
    EXPECT_NEAR(std::remainder(progressed[core::kMidheaven].longitude -
                                   (natal[core::kMidheaven].longitude + arc),
                               2 * ephem::kPi),
                0.0, 1e-12);
    // About a degree a year: thirty years move it by about thirty degrees.
    EXPECT_NEAR(ephem::rad_to_deg(arc), 29.6, 1.0);
    core::BodyRecord angles[core::kBodySlots]{};
    ephem::precise_angles(core::record.chart_moment[1], angles);
    EXPECT_NEAR(copy_of(angles[core::kMidheaven].longitude),
                copy_of(progressed[core::kMidheaven].longitude), 1e-9);
    for (const core::BodyIndex body : {core::kAscendant, core::kVertex, core::kEastPoint})
        EXPECT_DOUBLE_EQ(copy_of(angles[body].longitude), copy_of(progressed[body].longitude))
            << body;
}

TEST_F(PreciseChartTest, ADamagedMomentEndsTheStageWithACalculationError) {
    load_natal_fixture();
    core::record.ephemeris = core::kPreciseEphemeris;
    core::ChartMoment& moment = core::record.chart_moment[0];
    const struct {
        int32_t day_number;
        double gmt_hours;
        double latitude;
        double sidereal_time;
    } moments[] = {
        {2446536, 15.5, 0.7, std::nan("")},
        {2446536, 1e300, 0.7, 0.0},
        {99999999, 0.0, 0.7, 0.0},
        {2446536, 15.5, 7.0, 0.0},
    };
    for (const auto& m : moments) {
        moment.day_number = m.day_number;
        moment.gmt_hours = m.gmt_hours;
        moment.latitude = m.latitude;
        moment.sidereal_time = m.sidereal_time;
        moment.obliquity = ephem::deg_to_rad(23.44);
        moment.sidereal_offset = 0.0;
        core::record.moment_done[0] = 1;
        core::record.positions_done[0] = 0;
        EXPECT_EQ(ephem::calc_chart(0), 0);
        EXPECT_EQ(core::record.calc_status, ephem::kCalcError);
        EXPECT_EQ(core::record.positions_done[0], 0);
    }
    EXPECT_NE(file_text("VORNEL.ERR").find("MOMENT OUTSIDE THE PRECISE EPHEMERIS"),
              std::string::npos);

    core::record.chart_input[0].year = 32767;  // a crafted date far beyond any chart
    core::record.moment_done[0] = 0;
    EXPECT_EQ(ephem::calc_chart(0), 0);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcError);
}

}  // namespace
