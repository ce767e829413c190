// Beyond the polar circles on paper: the three-system cusp table prints an
// undefined system as dashes, the natal page says which systems are
// undefined and what the chart uses instead, the planet table, classical
// analysis and astrodynes follow the Equal houses (at a pole no houses), and
// the pages that use houses say so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "screen/headless.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

struct PolarPrintCase {
    int16_t latitude;  // minutes of arc
    int16_t ephemeris;
    uint8_t undefined;                // of the three systems of the table
    std::vector<std::string> notice;  // the lines under the table
    int16_t hour = 2;                 // of the chart's local time, offset -2
    int16_t ampm = 1;
};

const char* const kEqualUsed = " Koch houses are undefined at this latitude; Equal houses used";
const char* const kNonePlaced = " Koch houses are undefined at this latitude; no houses placed";
const char* const kPlacidus = " Placidus houses are undefined at this latitude";
const char* const kEqual = " Equal houses are undefined at this latitude";

const PolarPrintCase kPolarPrintCases[] = {
    {4179,
     core::kBuiltinEphemeris,
     core::kUndefinedKoch | core::kUndefinedPlacidus,
     {kEqualUsed, kPlacidus}},
    {4179,
     core::kPreciseEphemeris,
     core::kUndefinedKoch | core::kUndefinedPlacidus,
     {kEqualUsed, kPlacidus}},
    // 06:00 GMT: a moment whose Koch calculation finds no domain error, yet
    // beyond the polar circle the houses are undefined all the same.
    {4179,
     core::kBuiltinEphemeris,
     core::kUndefinedKoch | core::kUndefinedPlacidus,
     {kEqualUsed, kPlacidus},
     8,
     0},
    {4179,
     core::kPreciseEphemeris,
     core::kUndefinedKoch | core::kUndefinedPlacidus,
     {kEqualUsed, kPlacidus},
     8,
     0},
    {4800,
     core::kBuiltinEphemeris,
     core::kUndefinedKoch | core::kUndefinedPlacidus,
     {kEqualUsed, kPlacidus}},
    {5400,
     core::kBuiltinEphemeris,
     core::kUndefinedKoch | core::kUndefinedPlacidus | core::kUndefinedEqual,
     {kNonePlaced, kPlacidus, kEqual}},
    {5400,
     core::kPreciseEphemeris,
     core::kUndefinedKoch | core::kUndefinedPlacidus | core::kUndefinedEqual,
     {kNonePlaced, kPlacidus, kEqual}},
};

// Returns the index of the title line itself, or -1 after recording a failure. EXPECT does not
// stop the test, so callers assert on the result before they index with it.
int line_after(const std::vector<std::string>& lines, const std::string& title) {
    const int at = line_starting(lines, title);
    EXPECT_GE(at, 0) << title;
    return at;
}

// PrintTest stays an ordinary fixture for the TEST_F cases below; the parameter is mixed in here.
class PolarHousesPrintTest : public PrintTest,
                             public ::testing::WithParamInterface<PolarPrintCase> {};

TEST_P(PolarHousesPrintTest, UndefinedSystemsPrintAsDashesAndThePagesSaySo) {
    const PolarPrintCase& c = GetParam();
    load_natal_fixture();
    set_polar_chart(c.latitude);
    core::record.chart_input[0].hour = c.hour;
    core::record.chart_input[0].ampm = c.ampm;
    core::record.ephemeris = c.ephemeris;
    core::record.house_system = 0;
    std::memset(core::record.print_options, 0, sizeof core::record.print_options);
    core::record.print_options[0] = core::record.print_options[1] = core::record.print_options[2] =
        1;
    run_print();
    const std::vector<std::string> lines = printed_lines();

    const int table = line_after(lines, " HOUSE      KOCH            PLACIDUS        EQUAL");
    ASSERT_GE(table, 0);
    const struct {
        std::size_t column;
        uint8_t bit;
    } columns[] = {
        {12, core::kUndefinedKoch}, {28, core::kUndefinedPlacidus}, {44, core::kUndefinedEqual}};
    for (int house = 1; house <= core::kCuspCount; ++house) {
        const std::string& line = lines[table + 1 + house];
        ASSERT_GE(line.size(), 56u) << line;
        for (const auto& column : columns) {
            const bool dashes = line.compare(column.column, 12, "-- --- -- --") == 0;
            EXPECT_EQ(dashes, (c.undefined & column.bit) != 0) << line;
        }
    }
    // A blank line, the notice of the chart's own system, then the others.
    EXPECT_EQ(lines[table + 14], "");
    for (std::size_t i = 0; i < c.notice.size(); ++i) EXPECT_EQ(lines[table + 15 + i], c.notice[i]);
    EXPECT_EQ(core::record.undefined_houses[0] & core::kUndefinedKoch, core::kUndefinedKoch);

    // The Sun's house in the planet table counts Equal houses from the Ascendant.
    const int planets = line_after(lines, " PLANET     HOUSE  LONGITUDE");
    ASSERT_GE(planets, 0);
    const std::string sun = lines[planets + 2];
    ASSERT_EQ(sun.compare(1, 3, "SUN"), 0) << sun;
    std::string house = "--";
    if ((c.undefined & core::kUndefinedEqual) == 0) {
        const double from_ascendant = ephem::normalize_degrees(
            ephem::rad_to_deg(core::record.bodies[0][core::kSun].longitude -
                              core::record.bodies[0][core::kAscendant].longitude) +
            0.000138888888889);
        const int number = static_cast<int>(from_ascendant / 30.0) + 1;
        house = (number < 10 ? " " : "") + std::to_string(number);
    }
    EXPECT_EQ(sun.substr(14, 2), house) << sun;

    for (const char* title : {"CLASSICAL ANALYSIS", "ASTRODYNES"}) {
        int at = -1;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(title) != std::string::npos &&
                lines[i].find("--") == std::string::npos)
                at = static_cast<int>(i);
        ASSERT_GE(at, 0) << title;
        // The title, its underline, a blank line, then the notice.
        EXPECT_EQ(lines[at + 3], c.notice[0]) << title;
    }
    for (const std::string& entry : log_lines())
        EXPECT_EQ(entry.find("No house"), std::string::npos) << entry;
}

// Each case by latitude, ephemeris and local time: "Latitude4179_Builtin_2PM".
std::string polar_case_name(const ::testing::TestParamInfo<PolarPrintCase>& info) {
    const PolarPrintCase& c = info.param;
    return "Latitude" + std::to_string(c.latitude) +
           (c.ephemeris == core::kPreciseEphemeris ? "_Precise_" : "_Builtin_") +
           std::to_string(c.hour) + (c.ampm != 0 ? "PM" : "AM");
}

INSTANTIATE_TEST_SUITE_P(Latitudes, PolarHousesPrintTest, ::testing::ValuesIn(kPolarPrintCases),
                         polar_case_name);

// The derived chart of a transit or progression has the natal houses, and
// its planet summary says so too.
TEST_F(PrintTest, TheDerivedPlanetSummarySaysItsHousesAreEqualHouses) {
    for (const int16_t chart_type : {core::kTransit, core::kProgressed}) {
        if (chart_type == core::kTransit)
            load_transit_fixture();
        else
            load_progressed_fixture(0);
        // This follows the loading so that it changes the chart just loaded.
        set_polar_chart(4179);
        std::memset(core::record.print_options, 0, sizeof core::record.print_options);
        // Option 5 is the planet summary of the derived chart. With the natal pages off, the
        // heading found below can only be the summary's.
        core::record.print_options[5] = 1;
        // Without this the second pass would find the transit's table first.
        screen::headless_printer_bytes().clear();
        run_print();
        // Placidus fails at this latitude too, yet the derived slot carries the Koch bit alone,
        // hence the exact comparison.
        EXPECT_EQ(core::record.undefined_houses[1], core::kUndefinedKoch) << chart_type;
        const std::vector<std::string> lines = printed_lines();
        const int table = line_starting(lines, " PLANET     HOUSE  LONGITUDE");
        // The notice and a blank line stand above the heading, so the index must allow two steps
        // back.
        ASSERT_GE(table, 2) << chart_type;
        EXPECT_EQ(lines[table - 2], kEqualUsed) << chart_type;
        EXPECT_EQ(lines[table - 1], "") << chart_type;
    }
}

TEST_F(PrintTest, TheNatalPageNamesThePreciseEphemerisOnlyWhenItIsUsed) {
    for (const int16_t ephemeris : {core::kBuiltinEphemeris, core::kPreciseEphemeris}) {
        load_natal_fixture();
        core::record.ephemeris = ephemeris;
        std::memset(core::record.print_options, 0, sizeof core::record.print_options);
        core::record.print_options[0] = 1;
        screen::headless_printer_bytes().clear();
        run_print();
        const std::vector<std::string> lines = printed_lines();
        const int zodiac = line_starting(lines, " Zodiac System Used:");
        ASSERT_GE(zodiac, 0);
        // The precise ephemeris adds a line of its own under the zodiac line. With the built-in
        // one no empty place is kept for it: the two blank lines simply move up.
        if (ephemeris == core::kPreciseEphemeris) {
            EXPECT_EQ(lines[zodiac + 1], " Ephemeris Used:        SWISS EPHEMERIS");
            EXPECT_EQ(lines[zodiac + 2], "");
            EXPECT_EQ(lines[zodiac + 3], "");
        } else {
            EXPECT_EQ(lines[zodiac + 1], "");
            EXPECT_EQ(lines[zodiac + 2], "");
            EXPECT_EQ(line_starting(lines, " Ephemeris Used:"), -1);
        }
        EXPECT_GE(line_starting(lines, " HOUSE      KOCH"), zodiac + 3);
    }
}

// The seven other systems exist beyond the polar circles; at a pole the
// chosen one is undefined too, and its column prints as dashes.
TEST_F(PrintTest, AnotherSystemIsUndefinedOnlyAtAPole) {
    for (const int16_t latitude : {4179, 5400}) {
        SCOPED_TRACE(latitude);
        screen::headless_printer_bytes().clear();
        load_natal_fixture();
        set_polar_chart(latitude);
        core::record.house_system = 5;
        std::memset(core::record.print_options, 0, sizeof core::record.print_options);
        core::record.print_options[0] = 1;
        run_print();
        const std::vector<std::string> lines = printed_lines();
        const int table = line_starting(lines, " HOUSE      KOCH");
        ASSERT_GE(table, 0);
        const bool pole = latitude == 5400;
        EXPECT_EQ((core::record.undefined_houses[0] & core::kUndefinedChosenExtra) != 0, pole);
        for (int house = 1; house <= core::kCuspCount; ++house) {
            const std::string& line = lines[table + 1 + house];
            ASSERT_GE(line.size(), 72u) << line;
            EXPECT_EQ(line.compare(60, 12, "-- --- -- --") == 0, pole) << line;
        }
        const int notice = line_starting(lines, " Regiomontanus houses are undefined");
        EXPECT_EQ(notice >= 0, pole);
        if (pole) {
            EXPECT_EQ(lines[notice],
                      " Regiomontanus houses are undefined at this latitude; no houses placed");
        }
    }
}

}  // namespace
