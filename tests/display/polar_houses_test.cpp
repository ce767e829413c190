// Beyond the polar circles: the cusp screen shows an undefined house system
// as dashes, the message line says why and what the chart uses instead, and
// the planet screen places the bodies in Equal houses, or at a pole in none.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "ephem/angles.h"
#include "tests/display/display_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

struct PolarCase {
    // The cases use 4179 (69 degrees 39 minutes), 4800 (80 degrees) and 5400, the pole itself.
    int16_t latitude;  // minutes of arc
    int16_t ephemeris;
    int16_t house_system;
    // Bit mask compared whole with the record's, so a flag too many fails as surely as a missing
    // one.
    uint8_t undefined;
    const char* notice;     // "" when the system's cusps are shown
    const char* log_entry;  // the maths error the log keeps, or ""
};

// Short of the pole the mask holds the chosen system alone: at 4179 Koch and Placidus are flagged
// when selected, yet the Equal row expects 0. At 5400 the three bits are set whichever system is
// chosen. A maths error is expected from the built-in ephemeris rows with an undefined system; the
// precise rows expect none.
const PolarCase kPolarCases[] = {
    {4179, core::kBuiltinEphemeris, 0, core::kUndefinedKoch,
     "Koch houses are undefined at this latitude; Equal houses used", "Function asin DOMAIN ERROR"},
    {4179, core::kPreciseEphemeris, 1, core::kUndefinedPlacidus,
     "Placidus houses are undefined at this latitude; Equal houses used", ""},
    {4179, core::kBuiltinEphemeris, 2, 0, "", ""},
    {4800, core::kBuiltinEphemeris, 1, core::kUndefinedPlacidus,
     "Placidus houses are undefined at this latitude; Equal houses used",
     "Function acos DOMAIN ERROR"},
    {4800, core::kPreciseEphemeris, 0, core::kUndefinedKoch,
     "Koch houses are undefined at this latitude; Equal houses used", ""},
    {5400, core::kBuiltinEphemeris, 0,
     core::kUndefinedKoch | core::kUndefinedPlacidus | core::kUndefinedEqual,
     "Koch houses are undefined at this latitude; no houses placed", "Function asin DOMAIN ERROR"},
    {5400, core::kPreciseEphemeris, 2,
     core::kUndefinedKoch | core::kUndefinedPlacidus | core::kUndefinedEqual,
     "Equal houses are undefined at this latitude; no houses placed", ""},
};

// A log that does not exist reads as an empty string, so the check for no maths error also passes
// when nothing was logged.
std::string error_log() {
    std::ifstream in("VORNEL.ERR", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The Equal house of a longitude, counted from the Ascendant independently
// of the engine's placement, with its half-second bias.
int equal_house_of(double longitude, double ascendant) {
    // The bias decides bodies on a boundary: one 0.0001 degrees before the Ascendant gives about
    // 0.00004 and house 1, where without the bias it would wrap to nearly 360 and land in house
    // 12. A body 45 degrees on gives 1.5, cut to 1, so house 2.
    const double from_ascendant =
        ephem::normalize_degrees(ephem::rad_to_deg(longitude - ascendant) + 0.000138888888889);
    return static_cast<int>(from_ascendant / 30.0) + 1;
}

class PolarHousesScreenTest : public DisplayTest,
                              public ::testing::WithParamInterface<PolarCase> {};

TEST_P(PolarHousesScreenTest, UndefinedSystemsShowDashesSayWhyAndPlaceInEqualHousesOrNone) {
    const PolarCase& c = GetParam();
    load(Fixture::kNatal);
    set_polar_chart(c.latitude);
    core::record.ephemeris = c.ephemeris;
    core::record.house_system = c.house_system;
    run_until_waiting({});

    EXPECT_EQ(core::record.undefined_houses[0], c.undefined);
    // An empty notice marks the case whose cusps are shown; the flag then picks the expected cusp
    // text, message and attribute.
    const bool shown = c.notice[0] == '\0';
    for (int cusp = 0; cusp < core::kCuspCount; ++cusp) {
        char expected[48];
        std::snprintf(
            expected, sizeof expected, "House cusp %02d is at %s", cusp + 1,
            shown ? longitude_text(core::record.house_cusps[0][cusp], 0).c_str() : "-- --- -- -- ");
        // The 33 columns are 20 of label and 13 of longitude, so the dashes need their trailing
        // blank to match the untrimmed row.
        EXPECT_EQ(row_text(5 + cusp, 6, 33), expected);
    }
    EXPECT_EQ(trimmed_text(3, 6), shown ? "Complete." : c.notice);
    EXPECT_EQ(screen::headless_attribute(3, 6), shown ? kTestNormal : kTestError);

    run_until_waiting({'N'});
    EXPECT_EQ(trimmed_text(3, 6), shown ? "Complete." : c.notice);
    // Placement hangs on the Equal bit, not on the chosen system. Where bodies are placed the
    // chart uses Equal houses, by choice or as the fallback, so one formula serves those cases.
    const bool placed = (c.undefined & core::kUndefinedEqual) == 0;
    const double ascendant = core::record.bodies[0][core::kAscendant].longitude;
    for (int16_t body = 0; body < 12; ++body) {
        const std::string line = trimmed_text(5 + body, 6);
        char house[32];
        if (placed)
            std::snprintf(house, sizeof house, "in house %2d (",
                          equal_house_of(core::record.bodies[0][body].longitude, ascendant));
        else
            std::snprintf(house, sizeof house, "in house -- (NO HOUSE )");
        EXPECT_NE(line.find(house), std::string::npos) << line;
    }

    // With no entry expected, the log must hold no domain error of either function, not just lack
    // a particular one.
    if (c.log_entry[0] != '\0')
        EXPECT_NE(error_log().find(c.log_entry), std::string::npos);
    else
        EXPECT_EQ(error_log().find("DOMAIN ERROR"), std::string::npos);
}

// Each case by latitude, ephemeris and house system: "Latitude4179_Builtin_Koch".
std::string polar_case_name(const ::testing::TestParamInfo<PolarCase>& info) {
    // Indexed by the house system number, so a case must use 0, 1 or 2. Two cases alike in
    // latitude, ephemeris and system would get the same test name, which GoogleTest rejects.
    constexpr const char* kSystems[] = {"Koch", "Placidus", "Equal"};
    const PolarCase& c = info.param;
    return "Latitude" + std::to_string(c.latitude) +
           (c.ephemeris == core::kPreciseEphemeris ? "_Precise_" : "_Builtin_") +
           kSystems[c.house_system];
}

INSTANTIATE_TEST_SUITE_P(Latitudes, PolarHousesScreenTest, ::testing::ValuesIn(kPolarCases),
                         polar_case_name);

TEST_F(DisplayTest, ThePreciseEphemerisIsMarkedOnTheBanner) {
    load(Fixture::kNatal);
    core::record.ephemeris = core::kPreciseEphemeris;
    run_until_waiting({});
    EXPECT_EQ(row_text(4, 37, 21), "\xB5 Precise Ephemeris \xC6");
    EXPECT_EQ(row_text(4, 9, 15), "\xB5 Natal Chart \xC6");
    EXPECT_EQ(row_text(4, 62, 11), "\xB5 Chart A \xC6");

    // The screen and the record are both started afresh, so the banner of the first run cannot be
    // mistaken for the second's.
    screen::headless_begin();
    load(Fixture::kNatal);
    run_until_waiting({});
    EXPECT_EQ(row_text(4, 37, 21).find("Precise"), std::string::npos);
}

}  // namespace
