/*
 * Prints report pages and compares their text line by line and column by column. A test writes
 * chosen values into the shared core::record, calls a print function directly and reads the result
 * back from the headless printer's bytes through printed_lines(). Those bytes pile up from one
 * call to the next, so a test that prints a second page clears them first; otherwise its line
 * numbers would still count from the first page. The astrodynes tests also read
 * print::astrodyne_rows, the numbers behind the printed page. The ZoneText tests need no record
 * and call zone_text on a buffer of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/chart_settings.h"
#include "core/core_record.h"
#include "ephem/angles.h"
#include "print/page_texts.h"
#include "print/print_lines.h"
#include "print/print_log.h"
#include "print/report_pages.h"
#include "screen/headless.h"
#include "tests/print/page_layout.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

class ChartPagesTest : public PrintTest {
  protected:
    // The order matters: the fixture is loaded before single fields are overwritten, and the
    // printer bytes are cleared last, so that lines[0] in a test is the first line of the page it
    // prints.
    void SetUp() override {
        PrintTest::SetUp();
        load_natal_fixture();
        // Coordinates are held in minutes of arc, north and west positive: 24 * 60 + 45 = 1485
        // prints as "+ 24:45: 0", and the longitude's 2679 as "+ 44:39: 0".
        core::record.chart_input[0].latitude = 24 * 60 + 45;
        core::record.chart_input[0].longitude = 44 * 60 + 39;
        // The log is emptied here because a later test compares the whole log with a single
        // expected line.
        print::reset_status_log();
        print::begin_print_output();
        screen::headless_printer_bytes().clear();
    }

    // Fills a body of chart 0 from angles in degrees, which the record holds in radians. The house
    // counts from 0, so house 4 is printed as 5. A negative travel means retrograde motion and
    // puts an R after the longitude.
    static void set_body(int16_t index, int16_t house, double longitude, double latitude,
                         double travel, uint16_t flags) {
        core::BodyRecord& body = core::record.bodies[0][index];
        body.house = house;
        body.longitude = ephem::deg_to_rad(longitude);
        body.latitude = ephem::deg_to_rad(latitude);
        body.travel = ephem::deg_to_rad(travel);
        body.flags = flags;
    }

    // The moment of the house-system examples: R 30, e 23.44, phi 50 degrees.
    static void set_example_moment(double local_hours, double gmt_hours) {
        // Only the angles are fixed here; a test picks the hours itself. The sidereal time is an
        // angle too: 30 degrees at 15 degrees an hour prints as 2H 00M 00S. Hours are passed on as
        // given and may lie below 0 or above 24.
        core::ChartMoment& moment = core::record.chart_moment[0];
        moment.sidereal_time = ephem::deg_to_rad(30.0);
        moment.obliquity = ephem::deg_to_rad(23.44);
        moment.latitude = ephem::deg_to_rad(50.0);
        moment.sidereal_offset = 0.0;
        moment.local_hours = local_hours;
        moment.gmt_hours = gmt_hours;
    }
};

// One moment with its zone, and the four pieces of text expected from it. The last character of
// gmt_text is the day mark: '*' when Greenwich is still on the day before, '+' when it is already
// on the next day, and a blank on the same day.
struct NatalTimeCase {
    double local_hours;
    double gmt_hours;
    int16_t zone;
    int16_t gmt_offset;
    const char* local_text;
    const char* half_day;
    const char* zone_text;
    const char* gmt_text;
};

TEST_F(ChartPagesTest, NatalTimesAreTwelveHourWithTheirZoneAndGreenwichDayMark) {
    // Greenwich hours outside 0 to 24 are brought back into the day and marked: -2.0 becomes 22H
    // with '*', 25.0 becomes 1H with '+', and 29.5 becomes 5H 30M with '+'. In the last case
    // 11.99999 hours is 0.036 seconds short of noon, so rounding has to come before the choice
    // between AM and PM.
    const NatalTimeCase cases[] = {
        // The hour after midnight and after noon is 12, never 0.
        {0.5, 5.5, 3, 6, "12H 30M 00S", "AM", "CST", " 5H 30M 00S  "},
        {12.0, -2.0, -1, -1, "12H 00M 00S", "PM", "(GMT+1)", "22H 00M 00S *"},
        {12.5, 17.5, 3, 5, "12H 30M 00S", "PM", "CST", "17H 30M 00S  "},
        {23.75, 25.0, 11, 0, "11H 45M 00S", "PM", "", " 1H 00M 00S +"},
        // A record of the old convention: 12:30 PM was half past midnight.
        {24.5, 29.5, 3, 5, "12H 30M 00S", "AM", "CST", " 5H 30M 00S +"},
        // Rounded to the second first: a breath before noon prints as noon.
        {11.99999, 11.99999, 0, 0, "12H 00M 00S", "PM", "GMT", "12H 00M 00S  "},
    };
    for (const NatalTimeCase& c : cases) {
        SCOPED_TRACE(c.local_hours);
        // Without this the search for the date line would find the page of the first case again.
        screen::headless_printer_bytes().clear();
        set_example_moment(c.local_hours, c.gmt_hours);
        core::record.chart_input[0].zone = c.zone;
        core::record.chart_input[0].gmt_offset = c.gmt_offset;
        print::print_natal_page(0);
        const std::vector<std::string> lines = printed_lines();
        const int birth = line_starting(lines, " Date of Birth:");
        // A fatal check, because line_starting gives -1 for a missing line and birth is used as an
        // index next.
        ASSERT_GE(birth, 0);
        // The number before a piece of text is its column, counted from 0; the zone therefore
        // begins at column 84, where another test cuts it out with substr(84).
        EXPECT_EQ(lines[birth], line_of({{1, "Date of Birth:"},
                                         {18, " 4 / 15 / 1986"},
                                         {43, "Local Time of Birth:"},
                                         {67, c.local_text},
                                         {80, c.half_day},
                                         {84, c.zone_text}}));
        EXPECT_EQ(lines[birth + 2], line_of({{1, "Greenwich Mean Time:"},
                                             {24, c.gmt_text},
                                             {43, "Longitude (+ = West):"},
                                             {67, "+ 44:39: 0"}}));
    }
}

// Codes from 0 up pick a fixed name and ignore the offset: the 5 passed in the loop shows up
// nowhere. Code 11 is valid but has an empty name. A negative code, whether -1 or -7, prints the
// offset instead, with its sign turned: 5 gives GMT-5 and -10 gives GMT+10.
TEST(ZoneText, NamesEveryZoneCodeAndGivesTheOffsetForNegativeCodes) {
    const char* const names[] = {"GMT", "EST", "EDT", "CST", "CDT", "MST",
                                 "MDT", "PST", "PDT", "BST", "BDT", ""};
    char text[print::kPageTextBytes];
    for (int16_t code = 0; code <= 11; ++code) {
        print::zone_text(text, code, 5, 0);
        EXPECT_STREQ(text, names[code]) << code;
    }
    print::zone_text(text, -1, 5, 0);
    EXPECT_STREQ(text, "(GMT-5)");
    print::zone_text(text, -7, -10, 0);
    EXPECT_STREQ(text, "(GMT+10)");
}

// The offset is split into whole hours and a remainder in seconds of the same sign, both positive
// to the west, while the printed text is positive to the east. So -5 hours and -1800 seconds give
// +5:30.
TEST(ZoneText, OffsetsWithMinutesAndSecondsAreEastPositive) {
    struct {
        int16_t gmt_offset, remainder;
        const char* text;
    } cases[] = {
        {-5, -1800, "(GMT+5:30)"},   {-5, -2700, "(GMT+5:45)"},   {3, 1800, "(GMT-3:30)"},
        {0, -2398, "(GMT+0:39:58)"}, {-10, -1800, "(GMT+10:30)"}, {0, 0, "(GMT+0)"},
    };
    // The buffer is reused from case to case, so a short text after a longer one also shows that
    // the end of the string is written.
    char text[print::kPageTextBytes];
    for (const auto& c : cases) {
        print::zone_text(text, -1, c.gmt_offset, c.remainder);
        EXPECT_STREQ(text, c.text) << c.gmt_offset << " " << c.remainder;
    }
    // Code 3 wins over both numbers, which on their own would print as +5:30.
    print::zone_text(text, 3, -5, -1800);  // a named zone has no minutes
    EXPECT_STREQ(text, "CST");
}

// Shows where the two pages take the remainder from: the natal page from the entry of its own
// chart, the transit page from the event's field.
TEST_F(ChartPagesTest, NatalAndTransitPagesShowTheirOwnRemainders) {
    set_example_moment(6.0, 0.5);
    core::record.chart_input[0].zone = -1;
    core::record.chart_input[0].gmt_offset = -5;
    core::record.offset_remainder[0] = -1800;
    // Differs from entry 0 on purpose: a natal page that read this entry would print (GMT+5:45)
    // rather than (GMT+5:30).
    core::record.offset_remainder[1] = -2700;
    print::print_natal_page(0);
    std::vector<std::string> lines = printed_lines();
    const int birth = line_starting(lines, " Date of Birth:");
    ASSERT_GE(birth, 0);
    EXPECT_EQ(lines[birth].substr(84), "(GMT+5:30)");

    load_transit_fixture();
    screen::headless_printer_bytes().clear();
    // Set after the transit fixture is loaded, so that loading cannot overwrite them. With 0 whole
    // hours the sign comes from the remainder alone: -2398 seconds is 39 minutes 58 seconds to the
    // east.
    core::record.event_zone = -1;
    core::record.event_gmt_offset = 0;
    core::record.event_offset_remainder = -2398;
    print::print_transit_page(1);
    lines = printed_lines();
    EXPECT_EQ(lines[5].substr(33), "(GMT+0:39:58)");
}

// House system 1 is Placidus. It decides the name in the settings, while the cusp table shows
// Koch, Placidus and Equal side by side whichever of the three is chosen.
TEST_F(ChartPagesTest, NatalPageLaysOutSiderealTimeSettingsAndTheCuspsOfAllThreeSystems) {
    set_example_moment(10.5, 15.5);
    core::record.house_system = 1;
    print::print_natal_page(0);
    const std::vector<std::string> lines = printed_lines();
    EXPECT_EQ(lines[0], std::string(32, ' ') + "NATAL INFORMATION");
    const int sidereal = line_starting(lines, " Local Sidereal Time:");
    ASSERT_GE(sidereal, 0);
    EXPECT_EQ(lines[sidereal], line_of({{1, "Local Sidereal Time:"},
                                        {24, " 2H 00M 00S"},
                                        {43, "Latitude (+ = North):"},
                                        {67, "+ 24:45: 0"}}));
    EXPECT_EQ(lines[sidereal + 2], line_of({{1, "Zodiac System Used:"},
                                            {24, "TROPICAL "},
                                            {43, "House System Used:"},
                                            {67, "PLACIDUS "}}));

    // An empty line follows the heading, so house n stands at heading + 1 + n: house 2 at +3,
    // house 5 at +6 and house 12 at +13.
    const int heading = line_starting(lines, " HOUSE      KOCH");
    ASSERT_GE(heading, 0);
    ASSERT_EQ(lines[heading + 1], "");
    // Cusps of the examples, to the minute: Koch 2 at 162.0566, Koch 5 at
    // 261.4317, Placidus 5 at 251.2158, Equal 12 at 107.1260.
    const std::string house_2 = lines[heading + 3];
    const std::string house_5 = lines[heading + 6];
    const std::string house_12 = lines[heading + 13];
    EXPECT_EQ(house_2.substr(0, 4), "   2");
    // Nine characters hold degrees, sign and minutes, and leave the seconds out. Koch 2 at
    // 162.0566 is 12.0566 degrees into Virgo, which is 12 degrees 03 minutes. The Koch column
    // starts at 12, Placidus at 28 and Equal at 44.
    EXPECT_EQ(house_2.substr(12, 9), "12 VIR 03");
    // 261.4317 is 21.4317 degrees into Sagittarius, or 25.9 minutes past the degree. The minutes
    // stay at 25 because the rest goes into the seconds that follow.
    EXPECT_EQ(house_5.substr(12, 9), "21 SAG 25");
    EXPECT_EQ(house_5.substr(28, 9), "11 SAG 12");
    EXPECT_EQ(house_12.substr(0, 4), "  12");
    EXPECT_EQ(house_12.substr(44, 9), "17 CAN 07");
    EXPECT_EQ(lines[heading + 14], "");

    const int table = line_starting(lines, " PLANET     HOUSE  LONGITUDE");
    ASSERT_GE(table, 0);
    // The search starts at the table, so the version line found is the one below it and the
    // distance checked at the end cannot be negative.
    const int version = line_starting(lines, " VORNEL V", table);
    ASSERT_GE(version, 0);
    EXPECT_EQ(lines[version], " VORNEL V2.05 BETA");
    EXPECT_NE(lines[version + 1].find("Brambex Publications"), std::string::npos);
    EXPECT_EQ(version - table, 2 + 17 + 2);  // heading, blank, 17 bodies, blank, blank
}

// The extra line needs both conditions, a progressed chart and the tropical year. The other two
// cases drop one condition each.
TEST_F(ChartPagesTest, ProgressedChartNamesTheTropicalYearUnderTheSettings) {
    const struct {
        int16_t chart_type;
        int16_t progression_year;
        bool named;
    } cases[] = {
        {core::kProgressed, core::kTropicalProgressionYear, true},
        {core::kProgressed, core::kJulianProgressionYear, false},
        {core::kTransit, core::kTropicalProgressionYear, false},
    };
    for (const auto& c : cases) {
        screen::headless_printer_bytes().clear();
        core::record.chart_type = c.chart_type;
        core::record.progression_year = c.progression_year;
        set_example_moment(10.5, 15.5);
        print::print_natal_page(0);
        const std::vector<std::string> lines = printed_lines();
        const int zodiac = line_starting(lines, " Zodiac System Used:");
        ASSERT_GE(zodiac, 0);
        if (c.named) {
            // The named year takes the line directly under the zodiac and pushes the empty line
            // one further down.
            EXPECT_EQ(lines[zodiac + 1], " Progression Year:      TROPICAL, 365.24219 DAYS");
            EXPECT_EQ(lines[zodiac + 2], "");
        } else {
            // Searches the whole page, so the line may not turn up in some other place either.
            EXPECT_EQ(line_starting(lines, " Progression Year:"), -1);
            EXPECT_EQ(lines[zodiac + 1], "");
        }
    }
}

// A system beyond the three adds its own column, headed by its name, and
// names it as the house system used; with one of the three the table keeps
// its three columns.
TEST_F(ChartPagesTest, NatalPageAddsAFourthCuspColumnForAnotherSystem) {
    // A null name marks a system that adds no column; null cusp texts mean that only the heading,
    // the name and the row widths are checked. For Porphyry, house 11 is 32.1814 + (137.1260 -
    // 32.1814) / 3 = 67.1629, which is 7 degrees 09 minutes 47 seconds of Gemini. For whole signs
    // it is ten signs on from Leo, again Gemini.
    const struct {
        int16_t system;
        const char* name;
        const char* house_1;
        const char* house_11;
    } cases[] = {
        {1, nullptr, nullptr, nullptr},
        // Ascendant 137.1260 in Leo: the whole signs begin at 0 LEO.
        {3, "WHOLE SIGN", "00 LEO 00 00", "00 GEM 00 00"},
        // Midheaven 32.1814 plus a third of its quadrant to the Ascendant.
        {4, "PORPHYRY", "17 LEO 07 34", "07 GEM 09 47"},
        {9, "MERIDIAN", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        screen::headless_printer_bytes().clear();
        print::begin_print_output();
        set_example_moment(10.5, 15.5);
        core::record.house_system = c.system;
        print::print_natal_page(0);
        const std::vector<std::string> lines = printed_lines();
        const int heading = line_starting(lines, " HOUSE      KOCH");
        ASSERT_GE(heading, 0);
        const std::string three = " HOUSE      KOCH            PLACIDUS        EQUAL";
        const int used = line_starting(lines, " Zodiac System Used:");
        ASSERT_GE(used, 0);
        if (c.name == nullptr) {
            EXPECT_EQ(lines[heading], three);
            // A cusp takes 13 characters from its column on. The Equal column at 44 therefore ends
            // the row at 57, and a fourth column at 60 ends it at 73.
            EXPECT_EQ(lines[heading + 2].size(), 57u);
            continue;
        }
        // The columns are 16 apart, so the fourth begins at 60 and the heading is filled with
        // blanks up to there before the name.
        EXPECT_EQ(lines[heading], three + std::string(60 - three.size(), ' ') + c.name);
        EXPECT_EQ(lines[used].substr(67), c.name);
        for (int k = 0; k < 12; ++k) EXPECT_EQ(lines[heading + 2 + k].size(), 73u) << k;
        if (c.house_1 != nullptr) {
            // Here house 1 is at heading + 2 and house 11 ten lines below it. Twelve characters
            // take in the seconds as well.
            EXPECT_EQ(lines[heading + 2].substr(60, 12), c.house_1);
            EXPECT_EQ(lines[heading + 12].substr(60, 12), c.house_11);
        }
    }
}

// The settings beyond the design's that are in force and not their
// defaults get one line after the zodiac's; with the defaults the page is
// as it was.
TEST_F(ChartPagesTest, NatalPageNamesTheChosenSettingsOnALineAfterTheZodiac) {
    // Entries on the line close up to the left and have no fixed place of their own. The node
    // stands at column 1 when it is alone and at 24 after an ayanamsa; with three entries the
    // calendar is at 43.
    const struct {
        int16_t zodiac;
        int16_t ayanamsa;
        int16_t node_kind;
        int8_t calendar;
        const char* line;
    } cases[] = {
        {0, 0, 0, 0, nullptr},
        {1, 0, 0, 0, nullptr},
        {0, 1, 0, 0, nullptr},  // an ayanamsa is in force only in the sidereal zodiac
        {1, 1, 0, 0, " Ayanamsa: LAHIRI"},
        {1, 3, 0, 0, " Ayanamsa: KRISHNAMURTI"},
        {0, 0, 1, 0, " Node: TRUE"},
        {1, 2, 1, 0, " Ayanamsa: RAMAN        Node: TRUE"},
        {0, 0, 0, 1, " Calendar: JULIAN"},
        {1, 1, 1, 1, " Ayanamsa: LAHIRI       Node: TRUE         Calendar: JULIAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ayanamsa);
        screen::headless_printer_bytes().clear();
        print::begin_print_output();
        set_example_moment(10.5, 15.5);
        // All four settings are written on each pass, defaults included, so nothing from the case
        // before stays in force.
        core::record.zodiac = c.zodiac;
        core::record.ayanamsa = c.ayanamsa;
        core::record.node_kind = c.node_kind;
        core::record.calendar[0] = c.calendar;
        print::print_natal_page(0);
        const std::vector<std::string> lines = printed_lines();
        const int zodiac = line_starting(lines, " Zodiac System Used:");
        ASSERT_GE(zodiac, 0);
        const std::string cusps_title = std::string(35, ' ') + "HOUSE CUSPS";
        if (c.line == nullptr) {
            // The line of settings is added and does not replace an empty one: two empty lines
            // come before the cusps title in both branches, and the title moves from zodiac + 3 to
            // zodiac + 4.
            EXPECT_EQ(lines[zodiac + 1], "");
            EXPECT_EQ(lines[zodiac + 2], "");
            EXPECT_EQ(lines[zodiac + 3], cusps_title);
        } else {
            EXPECT_EQ(lines[zodiac + 1], c.line);
            EXPECT_EQ(lines[zodiac + 2], "");
            EXPECT_EQ(lines[zodiac + 3], "");
            EXPECT_EQ(lines[zodiac + 4], cusps_title);
        }
    }
}

// The extra points join the line of chosen settings after the calendar,
// as many as the chart has, and the planet table a line each.
TEST_F(ChartPagesTest, ExtraPointsAreNamedInTheSettingsAndListedAfterFortune) {
    // The value 2 chooses LILITH alone and 3 chooses both points. However many are chosen, they
    // share one entry, which takes column 67 once the three other settings are in front of it.
    const struct {
        const char* name;
        int16_t points;
        bool others;  // Lahiri, the true node and a Julian date too
        std::string line;
    } cases[] = {
        {"Both", 3, false, line_of({{1, "Points: CHIRON LILITH"}})},
        {"LilithAlone", 2, false, line_of({{1, "Points: LILITH"}})},
        {"WithTheOthers", 3, true,
         line_of({{1, "Ayanamsa: LAHIRI"},
                  {24, "Node: TRUE"},
                  {43, "Calendar: JULIAN"},
                  {67, "Points: CHIRON LILITH"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen::headless_printer_bytes().clear();
        print::begin_print_output();
        set_example_moment(10.5, 15.5);
        core::choose_extra_points(core::record, c.points);
        // Written as 0 when the others are not wanted, so that the order of the cases does not
        // matter.
        core::record.zodiac = c.others ? 1 : 0;
        core::record.ayanamsa = c.others ? 1 : 0;
        core::record.node_kind = c.others ? 1 : 0;
        core::record.calendar[0] = c.others ? 1 : 0;
        print::print_natal_page(0);
        const std::vector<std::string> lines = printed_lines();
        const int zodiac = line_starting(lines, " Zodiac System Used:");
        ASSERT_GE(zodiac, 0);
        EXPECT_EQ(lines[zodiac + 1], c.line);
    }

    screen::headless_printer_bytes().clear();
    print::begin_print_output();
    // The choice of points is what makes the table longer, from the usual 17 bodies to 19. The two
    // new ones are bodies 17 and 18, directly after Fortune.
    core::choose_extra_points(core::record, 3);
    // With these flags the row gives the reason in place of a house and longitude, so the zero
    // position passed here must not show up as 0 Aries.
    set_body(17, 0, 0.0, 0.0, 0.0, core::kFlagLeftOut | core::kFlagOutsideYears);
    // House 6 prints as 7, and 200.5 is 20 degrees 30 minutes into Libra. The latitude and travel
    // given here are expected not to appear, as the row ends after the longitude.
    set_body(18, 6, 200.5, -4.0, 0.111, 0);
    print::print_planet_table(core::record.bodies[0]);
    const std::vector<std::string> lines = printed_lines();
    // Two heading lines, 19 bodies and one closing line.
    ASSERT_EQ(lines.size(), 2u + 19u + 1u);
    EXPECT_EQ(lines[2 + 16].substr(0, 11), " FORTUNE   ");
    EXPECT_EQ(lines[2 + 17],
              line_of({{1, "CHIRON    "}, {14, "left out: seas_18.se1 covers 1800-2399 only"}}));
    EXPECT_EQ(lines[2 + 18], line_of({{1, "LILITH    "}, {14, " 7"}, {19, "20 LIB 30 00 "}}));
}

// Several bodies are given values that their rows must leave out: the Moon's travel, the
// Ascendant's latitude and ruler flag, and the Vertex's reception mark. A column that reached one
// body too far would show one of them.
TEST_F(ChartPagesTest, PlanetTableShowsColumnsOnlyForTheBodiesTheCountsAdmit) {
    // Ruler and exaltation are both set, and only RULER is expected in the dignity column. The
    // longitude is 3.456789 degrees into Leo: 27.407 minutes, so 27 minutes and 24 seconds.
    set_body(core::kSun, 4, 123.456789, 1.5, 0.9856,
             core::kFlagRuler | core::kFlagExaltation | core::kFlagMutualReception);
    set_body(core::kSaturn, 7, 15.5, -2.25, -0.05, core::kFlagFall);
    // 29.9999 is 0.36 seconds short of the next sign. Rounding has to carry into the sign and give
    // 00 TAU 00 00, not 30 degrees of Aries.
    set_body(core::kMoon, 0, 29.9999, 3.0, 13.2, core::kFlagMutualReception);
    // The same carry at the end of the circle: 359.9999 rounds to 360 and must come out as 0
    // Aries.
    set_body(core::kAscendant, 11, 359.9999, 5.0, 0.0,
             core::kFlagRuler | core::kFlagMutualReception);
    set_body(core::kVertex, 2, 200.0, 0.0, 0.0, core::kFlagMutualReception);
    print::print_planet_table(core::record.bodies[0]);
    const std::vector<std::string> lines = printed_lines();
    ASSERT_EQ(lines.size(), 2u + 17u + 1u);
    EXPECT_EQ(lines[0], " PLANET     HOUSE  LONGITUDE      LATITUDE      TRAVEL       DIGNITY M/R");
    EXPECT_EQ(lines[2 + core::kSun], line_of({{1, "SUN       "},
                                              {14, " 5"},
                                              {19, "03 LEO 27 24 "},
                                              {34, "+  1:30: 0"},
                                              {48, "+  0:59: 8"},
                                              {61, "RULER"},
                                              {70, "*"}}));
    EXPECT_EQ(lines[2 + core::kSaturn], line_of({{1, "SATURN    "},
                                                 {14, " 8"},
                                                 {19, "15 ARI 30 00R"},
                                                 {34, "-  2:15: 0"},
                                                 {48, "-  0: 3: 0"},
                                                 {61, "FALL"}}));
    EXPECT_EQ(
        lines[2 + core::kMoon],
        line_of(
            {{1, "MOON      "}, {14, " 1"}, {19, "00 TAU 00 00 "}, {34, "+  3: 0: 0"}, {70, "*"}}));
    EXPECT_EQ(lines[2 + core::kAscendant],
              line_of({{1, "ASCENDANT "}, {14, "12"}, {19, "00 ARI 00 00 "}, {70, "*"}}));
    EXPECT_EQ(lines[2 + core::kVertex],
              line_of({{1, "VERTEX    "}, {14, " 3"}, {19, "20 LIB 00 00 "}}));
}

// Counts come straight from the record, so the pages have to cut them to the bodies a chart has,
// both above (300 and 99) and below (-4).
TEST_F(ChartPagesTest, DamagedCountsAreBoundedToTheBodiesOfAChart) {
    core::record.body_count = 300;
    core::record.dignity_count = -4;
    core::record.astrodyne_count = 99;
    print::print_planet_table(core::record.bodies[0]);
    print::print_classical_page(0);
    print::print_astrodynes_page(0);
    const std::string text = printed();
    // Fortune is the last body. The three pages go on into the same printer bytes, so one row on
    // each gives three in total.
    EXPECT_EQ(count_of(text, "FORTUNE"), 3u);
    EXPECT_EQ(count_of(text, "EARTH     "), 0u);
}

// The sign is the longitude divided by 30: 125 is in sign 4, Leo, 100 in sign 3, Cancer, and 200
// in sign 6, Libra. It settles element and quality, while the house alone settles the third group.
TEST_F(ChartPagesTest, ClassicalAnalysisPutsTheInitialUnderElementQualityAndHouseKind) {
    core::record.body_count = 3;
    set_body(core::kSun, 0, 125.0, 0.0, 1.0, 0);      // Leo: fire, fixed; house 1 angular
    set_body(core::kMercury, 5, 100.0, 0.0, 1.0, 0);  // Cancer: water, cardinal; house 6 cadent
    // A body without a house still gets its element and quality; only the last group stays empty.
    set_body(core::kVenus, core::kNoHouse, 200.0, 0.0, 1.0,
             0);  // Libra: air, cardinal; no house kind
    print::print_classical_page(0);
    const std::vector<std::string> lines = printed_lines();
    EXPECT_EQ(lines[0], std::string(31, ' ') + "CLASSICAL ANALYSIS");
    EXPECT_EQ(lines[3], line_of({{12, "<----------Elements--------->"},
                                 {44, "<-----Qualities----->"},
                                 {68, "<--Characteristics-->"}}));
    // The 6 stands for three bodies with two lines each, which is why their rows are at 8, 10 and
    // 12.
    ASSERT_EQ(lines.size(), 3u + 2u + 3u + 6u + 1u);
    EXPECT_EQ(lines[8], line_of({{1, "SUN       "}, {14, "S"}, {54, "S"}, {70, "S"}}));
    EXPECT_EQ(lines[10], line_of({{1, "MERCURY   "}, {38, "M"}, {46, "M"}, {86, "M"}}));
    EXPECT_EQ(lines[12], line_of({{1, "VENUS     "}, {30, "V"}, {46, "V"}}));
}

TEST_F(ChartPagesTest, AstrodynesWeighTheHousePassedAndMutualReception) {
    for (int k = 0; k < core::kCuspCount; ++k)
        core::record.house_cusps[0][k] = ephem::deg_to_rad(30.0 * k);
    core::record.astrodyne_count = 4;
    set_body(core::kSun, 0, 0.0, 0.0, 1.0, 0);       // on the cusp of house 1
    set_body(core::kMercury, 0, 15.0, 0.0, 1.0, 0);  // half-way through house 1
    set_body(core::kVenus, 11, 345.0, 0.0, 1.0, 0);  // half-way through house 12
    set_body(core::kMars, 3, 95.0, 0.0, 1.0, core::kFlagMutualReception);  // a sixth into house 4
    print::print_astrodynes_page(0);
    const std::vector<std::string> lines = printed_lines();
    EXPECT_EQ(lines[3], line_of({{11, "<---------------------Components--------------------->"},
                                 {68, "<-------Totals------->"}}));
    EXPECT_EQ(lines[4], line_of({{1, "PLANET"},
                                 {11, "HOUSE"},
                                 {19, "DIGNITY"},
                                 {29, "MR"},
                                 {34, "ASPECTS"},
                                 {42, "HARMONY"},
                                 {50, "DISCORD"},
                                 {58, "NEUTRAL"},
                                 {68, "POWER"},
                                 {78, "%"},
                                 {83, "HARMONY"}}));
    ASSERT_EQ(lines.size(), 6u + 4u + 1u);
    EXPECT_EQ(lines[6], line_of({{1, "SUN       "}, {11, "15.00"}, {19, " 0.00"}, {28, "0.00"}}));
    EXPECT_EQ(lines[7], line_of({{1, "MERCURY   "}, {11, "14.00"}, {19, " 0.00"}, {28, "0.00"}}));
    EXPECT_EQ(lines[8], line_of({{1, "VENUS     "}, {11, " 8.95"}, {19, " 0.00"}, {28, "0.00"}}));
    EXPECT_EQ(lines[9], line_of({{1, "MARS      "}, {11, "13.67"}, {19, " 0.00"}, {28, "5.00"}}));
    // The printed value has two decimals, so the fraction itself is checked in the rows left
    // behind by the print: (95 - 90) / 30.
    EXPECT_NEAR(print::astrodyne_rows[core::kMars][print::kHouseFraction], 1.0 / 6.0, 1e-12);

    // The second chart's rows are its own: no reception mark carried over.
    core::record.bodies[1][core::kMars] = core::record.bodies[0][core::kMars];
    // Mars keeps its place but loses the reception mark. The rows are shared by both charts, so a
    // value written only when the flag is set would leave the first chart's 5.00 standing.
    core::record.bodies[1][core::kMars].flags = 0;
    for (int k = 0; k < core::kCuspCount; ++k)
        core::record.house_cusps[1][k] = core::record.house_cusps[0][k];
    screen::headless_printer_bytes().clear();
    print::print_astrodynes_page(1);
    EXPECT_EQ(printed_lines()[9].substr(28, 4), "0.00");
    EXPECT_EQ(print::astrodyne_rows[core::kMars][print::kReceptionValue], 0.0);
}

TEST_F(ChartPagesTest, AstrodynesWeighEveryHouseByItsOwnPairOfWeights) {
    // (a, b) per house, house 1 first: the value is a - b * fraction passed.
    const double weights[core::kCuspCount][2] = {
        {15.0, 2.0}, {8.5, 0.5},  {8.0, 0.5},  {14.0, 2.0}, {7.5, 0.5},  {7.0, 0.5},
        {14.5, 2.0}, {10.9, 0.9}, {10.0, 0.7}, {15.0, 2.0}, {11.9, 1.0}, {9.3, 0.7},
    };
    // Houses of 20 and 40 degrees in turn from 100 degrees on, across 0 degrees.
    double cusp = 100.0;
    // The cusps run 100, 120, 160, 180 and so on. House 9 goes from 340 to 0 degrees, so its width
    // comes out as 20 only if the difference is taken around the circle.
    for (int k = 0; k < core::kCuspCount; ++k) {
        core::record.house_cusps[0][k] = ephem::deg_to_rad(std::fmod(cusp, 360.0));
        cusp += k % 2 == 0 ? 20.0 : 40.0;
    }
    core::record.astrodyne_count = core::kCuspCount;
    // Body k is put into house k, so that the twelve rows cover the twelve houses.
    for (int16_t k = 0; k < core::kCuspCount; ++k) {
        // Two houses together span 60 degrees, so an even k starts at 100 + 30k and an odd one 10
        // degrees earlier: k = 3 gives 180. A quarter of the width further on makes the fraction
        // 0.25 in wide and narrow houses alike.
        const double start = 100.0 + 30.0 * k - (k % 2 == 0 ? 0.0 : 10.0);
        const double width = k % 2 == 0 ? 20.0 : 40.0;
        set_body(k, k, std::fmod(start + width / 4.0, 360.0), 0.0, 1.0, 0);
    }
    print::print_astrodynes_page(0);
    for (int k = 0; k < core::kCuspCount; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_NEAR(print::astrodyne_rows[k][print::kHouseFraction], 0.25, 1e-9);
        // For house 1 this is 15 - 2 / 4 = 14.5.
        EXPECT_NEAR(print::astrodyne_rows[k][print::kHouseValue],
                    weights[k][0] - weights[k][1] / 4.0, 1e-9);
    }
}

// A body without a house has no pair of weights to look up. Its row stops after the name, and
// exactly one line goes to the log.
TEST_F(ChartPagesTest, AstrodynesRowOfABodyWithoutAHouseIsLoggedNotIndexed) {
    core::record.astrodyne_count = 1;
    set_body(core::kSun, core::kNoHouse, 10.0, 0.0, 1.0, 0);
    print::print_astrodynes_page(0);
    EXPECT_EQ(printed_lines()[6], " SUN       ");
    EXPECT_EQ(log_lines(), std::vector<std::string>{"-->ERROR:  No house for SUN"});
}

TEST_F(ChartPagesTest, SummariesShowTheEventDateOfTheYearBeingPrinted) {
    load_transit_fixture();
    // Moves the printed year on from the fixture's event year; both summaries have to show the
    // moved year, 2018.
    core::record.year_index = 2;
    core::record.event_zone = -1;
    core::record.event_gmt_offset = 5;
    // The time comes from the moment of the chart being printed, entry 1: 21.5 hours is 9H 30M PM.
    core::record.chart_moment[1].local_hours = 21.5;
    print::print_transit_page(1);
    std::vector<std::string> lines = printed_lines();
    EXPECT_EQ(lines[0], std::string(29, ' ') + "TRANSIT PLANET SUMMARY");
    EXPECT_EQ(lines[3], " Transit Date =  4 / 15 / 2018");
    EXPECT_EQ(lines[5],
              line_of({{1, "Transit Time = "}, {16, " 9H 30M 00S"}, {29, "PM"}, {33, "(GMT-5)"}}));
    EXPECT_EQ(lines[9], " PLANET     HOUSE  LONGITUDE      LATITUDE      TRAVEL       DIGNITY M/R");

    screen::headless_printer_bytes().clear();
    core::record.progression_type = 1;
    print::print_progressed_page(1);
    lines = printed_lines();
    EXPECT_EQ(lines[0], std::string(28, ' ') + "PROGRESSED PLANET SUMMARY");
    EXPECT_EQ(lines[3], " M. C. progressed by SOLAR ARC");
    EXPECT_EQ(lines[7], " Progression Date =  4 / 15 / 2018");
    EXPECT_EQ(lines[9], " PLANET     HOUSE  LONGITUDE      LATITUDE      TRAVEL       DIGNITY M/R");
}

}  // namespace
