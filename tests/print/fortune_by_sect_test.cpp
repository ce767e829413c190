/*
 * Checks the Fortune's longitude in three ways: against both formulas worked out again from the
 * Moon, Sun and Ascendant, through the engine without the record, and as a text on the natal page.
 * The tests share core::record. The helper fortune() loads the natal chart into it, sets the half
 * of the day and the mode, calculates, and leaves the whole chart there for the test to read. Each
 * call therefore overwrites the chart of the call before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/core_record.h"
#include "ephem/chart_engine.h"
#include "ephem/driver.h"
#include "print/print_lines.h"
#include "print/report_pages.h"
#include "screen/headless.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

class FortuneTest : public PrintTest {
  protected:
    // Fortune of chart A at 10:30 AM (day) or PM (night), day formula or by sect.
    double fortune(int16_t ampm, int16_t mode) {
        load_natal_fixture();
        core::record.chart_input[0].ampm = ampm;
        core::record.fortune_mode = mode;
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the longitude.
        EXPECT_EQ(ephem::calc_chart(0), 1);
        return core::record.bodies[0][core::kFortune].longitude;
    }
};

double normalized(double radians) {
    // Floor, not truncation, brings negative angles into the circle as well: -1.0 gives a floor of
    // -1 and so 5.283.
    const double turn = 6.283185307179586;
    return radians - turn * std::floor(radians / turn);
}

TEST_F(FortuneTest, ADayAndANightChartGiveTheTwoFortunes) {
    for (int16_t ampm : {0, 1}) {
        const bool night = ampm == 1;
        SCOPED_TRACE(night ? "night" : "day");
        const double by_day = fortune(ampm, core::kFortuneByDay);
        // This points into the record, so both formulas have to be worked out before the second
        // fortune() call replaces the chart.
        const core::BodyRecord* b = core::record.bodies[0];
        // House numbers start at 0, so those below 6 are the first six houses, under the horizon,
        // where the Sun stands at night.
        EXPECT_EQ(b[core::kSun].house < 6, night) << "the Sun's house " << b[core::kSun].house;
        const double day_formula = normalized(
            b[core::kMoon].longitude + (b[core::kAscendant].longitude - b[core::kSun].longitude));
        const double night_formula = normalized(
            b[core::kSun].longitude + (b[core::kAscendant].longitude - b[core::kMoon].longitude));
        EXPECT_DOUBLE_EQ(by_day, day_formula);
        const double by_sect = fortune(ampm, core::kFortuneBySect);
        EXPECT_NEAR(by_sect, night ? night_formula : day_formula, 1e-12);
        // Fortune's house is the one its new place lies in.
        const int16_t house = core::record.bodies[0][core::kFortune].house;
        const double cusp = core::record.house_cusps[0][house];
        const double next = core::record.house_cusps[0][(house + 1) % 12];
        // Both distances are measured forward from the cusp, so a house across 0 degrees works
        // too: cusp 350, next 20 and Fortune at 5 compare as 15 < 30.
        EXPECT_LT(normalized(by_sect - cusp), normalized(next - cusp));
    }
}

// The engine takes the Fortune's formula as a setting, as the record's
// charts do.
TEST_F(FortuneTest, TheEngineTakesTheSectAsASetting) {
    const double by_sect = fortune(1, core::kFortuneBySect);
    // The spec is taken from the record as fortune() left it, so it already holds the mode by
    // sect.
    ephem::ChartSpec made_of = ephem::chart_spec_of_record(0);
    EXPECT_EQ(made_of.settings.fortune_mode, core::kFortuneBySect);
    // The packed records' fields are copied before they are compared.
    const auto fortune_of = [](const ephem::ChartResult& result) -> double {
        return result.natal.bodies[core::kFortune].longitude;
    };
    ephem::ChartResult night;
    ASSERT_EQ(ephem::calculate_chart(made_of, {true, false, false}, night), 1);
    EXPECT_EQ(fortune_of(night), by_sect);
    made_of.settings.fortune_mode = core::kFortuneByDay;
    ephem::ChartResult day;
    ASSERT_EQ(ephem::calculate_chart(made_of, {true, false, false}, day), 1);
    // This call recalculates the record by the day formula; by_sect is a copied number and is
    // still good for the next line.
    EXPECT_EQ(fortune_of(day), fortune(1, core::kFortuneByDay));
    EXPECT_NE(fortune_of(day), by_sect);
}

// On the line of the chosen settings, after any that come before it.
TEST_F(FortuneTest, TheNatalPageSaysFortuneBySect) {
    const struct {
        int16_t mode;
        int16_t zodiac;
        int16_t ayanamsa;
        const char* line;
    } cases[] = {
        {core::kFortuneByDay, 0, 0, ""},
        {core::kFortuneBySect, 0, 0, " Fortune: by sect"},
        {core::kFortuneBySect, 1, 1, " Ayanamsa: LAHIRI       Fortune: by sect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        fortune(0, c.mode);
        // Set after fortune(), which loads the fixture and calculates the chart, so these two
        // fields matter to the page alone here.
        core::record.zodiac = c.zodiac;
        core::record.ayanamsa = c.ayanamsa;
        screen::headless_printer_bytes().clear();
        print::begin_print_output();
        print::print_natal_page(0);
        const std::vector<std::string> lines = printed_lines();
        const int zodiac = line_starting(lines, " Zodiac System Used:");
        ASSERT_GE(zodiac, 0);
        EXPECT_EQ(lines[zodiac + 1], c.line);
    }
}

}  // namespace
