/*
 * Pins the exact text and return values of the formatting routines: zodiac longitudes, signed and
 * clock-style hours, minutes and seconds, and the ten-character body names. The format tests run
 * tables of cases into buffers on the stack, while some name tests go through the global record,
 * which they rebuild before setting the field under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/core_file.h"
#include "ephem/driver.h"
#include "ephem/text_format.h"

namespace {

TEST(FormatLongitude, DegreesSignMinutesSeconds) {
    const struct {
        // Rounding to the second happens before the sign is chosen: 29.9999 is 29 degrees 59
        // minutes 59.64 seconds, which carries to 30 and so reads 00 TAU. In the same way 359.9999
        // wraps to Aries, and -30 counts back to 330, sign 11.
        double degrees;
        int16_t retrograde;
        const char* text;
        int16_t sign;
    } cases[] = {
        {123.456789, 0, "03 LEO 27 24 ", 4},   {123.456789, 1, "03 LEO 27 24R", 4},
        {15.5, 0, "15 ARI 30 00 ", 0},         {29.9999, 0, "00 TAU 00 00 ", 1},
        {359.9999, 0, "00 ARI 00 00 ", 0},     {0.0, 0, "00 ARI 00 00 ", 0},
        {-30.0, 0, "00 PIS 00 00 ", 11},       {359.5, 0, "29 PIS 30 00 ", 11},
        {std::nan(""), 0, "00 ARI 00 00 ", 0},
    };
    for (const auto& c : cases) {
        // Thirteen characters and the terminator: the last column is R or a blank, so the width is
        // the same either way.
        char out[14];
        EXPECT_EQ(ephem::format_longitude(c.degrees, out, c.retrograde), c.sign) << c.degrees;
        EXPECT_STREQ(out, c.text) << c.degrees;
    }
}

TEST(FormatHms, SignedAndClockStyles) {
    const struct {
        // The sign is taken from the value before rounding: -0.0001 is 0.36 seconds, which rounds
        // to zero but keeps its minus. The units returned carry no sign, and 1e300 stops at 32767,
        // the int16_t maximum.
        double value;
        int16_t style;
        const char* text;
        int16_t units;
    } cases[] = {
        {40.75, 0, "+ 40:45: 0", 40},
        {0.0, 0, "+  0: 0: 0", 0},
        {-1.5, 0, "-  1:30: 0", 1},
        {-0.0001, 0, "-  0: 0: 0", 0},
        {-10.0, 0, "- 10: 0: 0", 10},
        {-(151.0 + 13.0 / 60.0), 0, "- 151:13: 0", 151},
        {-(33.0 + 52.0 / 60.0), 0, "- 33:52: 0", 33},
        {-2.0 / 3600.0, 0, "-  0: 0: 2", 0},
        {12.5, 1, "12H 30M 00S", 12},
        {5.0 / 60.0, 1, " 0H 05M 00S", 0},
        {1e300, 0, "+ 32767: 0: 0", 32767},
    };
    for (const auto& c : cases) {
        char out[16];
        EXPECT_EQ(ephem::format_hms(c.value, out, c.style), c.units) << c.value;
        EXPECT_STREQ(out, c.text) << c.value;
    }
}

TEST(FormatHms, UnknownStyleLeavesTheBuffer) {
    char out[16] = "untouched";
    // The whole units are still returned, 7 for 7.25, though no text is written.
    EXPECT_EQ(ephem::format_hms(7.25, out, 2), 7);
    EXPECT_STREQ(out, "untouched");
}

TEST(BodyName, TableEntriesAndDamagedRows) {
    EXPECT_STREQ(ephem::body_name(0), "SUN       ");
    EXPECT_STREQ(ephem::body_name(13), "EAST POINT");
    EXPECT_STREQ(ephem::body_name(16), "FORTUNE   ");
    // Padding to ten characters keeps the names in a fixed column.
    for (int16_t i = 0; i < 17; ++i) EXPECT_EQ(std::string(ephem::body_name(i)).size(), 10u) << i;

    EXPECT_STREQ(ephem::body_name(1, 1, 0), "LILITH    ");
    // Rows beyond the table, and indexes beyond it, stay within it.
    EXPECT_STREQ(ephem::body_name(5, 1, 0), "SATURN    ");
    EXPECT_STREQ(ephem::body_name(9, -32768, 32767), "MOON      ");
    // An index outside the table gives ten blanks, not a null pointer, so the width holds here
    // too.
    EXPECT_STREQ(ephem::body_name(300, -32768, 32767), "          ");
    EXPECT_STREQ(ephem::body_name(-1, -32768, 32767), "          ");

    // The record's rows, as the screens and pages name the bodies.
    build_default_record(core::record);
    core::record.name_row_1 = 1;
    EXPECT_STREQ(ephem::record_body_name(1), "LILITH    ");
}

// Entries 17 and 18 hold the points chosen, in the order of their bits.
TEST(BodyName, ExtraPointsByTheEntryTheyTake) {
    const struct {
        const char* name;
        // The points are a bit mask, and the entry depends on which bits are set: Lilith is at 17
        // alone but moves to 18 once Chiron is chosen too.
        int16_t points;
        int16_t index;
        const char* expected;
    } cases[] = {
        {"NoPointsLeaveEntry17Blank", 0, 17, "          "},
        {"ChironAlone", core::kChironBit, 17, "CHIRON    "},
        {"NothingAfterChironAlone", core::kChironBit, 18, "          "},
        {"LilithAloneTakesEntry17", core::kLilithBit, 17, "LILITH    "},
        {"BothChironFirst", core::kChironBit | core::kLilithBit, 17, "CHIRON    "},
        {"BothLilithSecond", core::kChironBit | core::kLilithBit, 18, "LILITH    "},
        {"BeyondTheTable", core::kChironBit | core::kLilithBit, 19, "          "},
        {"DesignBodiesAsBefore", core::kChironBit | core::kLilithBit, 16, "FORTUNE   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(ephem::chart_body_name(c.index, c.points), c.expected);
    }
    // The record is global and the test above leaves name_row_1 at 1, so it is built afresh here.
    build_default_record(core::record);
    core::record.extra_points = core::kLilithBit;
    EXPECT_STREQ(ephem::record_body_name(17), "LILITH    ");
}

}  // namespace
