/*
 * Checks the wheel at three levels: the geometry of its layout, the text of its SVG and, in one
 * test, the pixels of the rendered picture. Most tests fill the global core::record with a loader,
 * calculate its slots and then lay out or draw the wheel from it. The order matters: settings go
 * in after the loader, and positions set by hand go in after the calculation. SVG files are
 * written to the scratch directory for xmllint and headless Chromium, which must both be
 * installed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/chart_settings.h"
#include "core/core_file.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/plain_wheel_fixture.h"
#include "tests/support/png_pixels.h"
#include "tests/support/scratch_directory.h"
#include "wheel/glyphs.h"
#include "wheel/wheel_layout.h"
#include "wheel/wheel_svg.h"

namespace {

// A loader with the name that SCOPED_TRACE shows when a check fails.
struct ChartCase {
    const char* name;
    void (*load)();
};

void load_natal() {
    load_natal_fixture();
}
void load_transit() {
    load_transit_fixture();
}
// The progressed loaders take an argument, so these wrappers give every chart the same plain
// function type for the table.
void load_progressed() {
    load_progressed_fixture(0);
}
void load_solar_arc() {
    load_progressed_fixture(1);
}
void load_comparison() {
    load_comparative_fixture();
}

// The order counts: the symbol size test picks the natal chart and the comparison by index 0 and
// 4.
const ChartCase kCharts[] = {
    {"natal", load_natal},         {"transit", load_transit},       {"progressed", load_progressed},
    {"solar arc", load_solar_arc}, {"comparison", load_comparison},
};

// Slot 1 is calculated only when the chart type has a second chart. A failed ASSERT leaves this
// function alone: the test is marked as failed, but its caller runs on.
void calculate_both_slots() {
    ASSERT_EQ(ephem::calc_chart(0), 1);
    if (core::record.chart_type != core::kNatal) {
        ASSERT_EQ(ephem::calc_chart(1), 1);
    }
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before
// another program reads it.
void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Five bodies within twenty degrees, two more close by on the other side,
// and the Ascendant among them.
void load_crowded_chart() {
    load_natal_fixture();
    // Calculated first, so that the record is complete before some of its positions are replaced.
    ASSERT_EQ(ephem::calc_chart(0), 1);
    const double crowd[] = {100.0, 104.0, 108.5, 113.0, 119.0};
    const core::BodyIndex bodies[] = {core::kSun, core::kMercury, core::kVenus, core::kMars,
                                      core::kMoon};
    for (int i = 0; i < 5; ++i)
        core::record.bodies[0][bodies[i]].longitude = ephem::deg_to_rad(crowd[i]);
    // Saturn falls between the Sun at 100 and Mercury at 104, which makes the crowd tighter still.
    core::record.bodies[0][core::kSaturn].longitude = ephem::deg_to_rad(101.5);
    core::record.bodies[0][core::kSaturn].travel = -0.001;
    core::record.bodies[0][core::kJupiter].longitude = ephem::deg_to_rad(284.0);
    core::record.bodies[0][core::kUranus].longitude = ephem::deg_to_rad(286.0);
    // Only the Ascendant's body entry moves, to between Mercury at 104 and Venus at 108.5; the
    // house cusps stay as calculated.
    core::record.bodies[0][core::kAscendant].longitude = ephem::deg_to_rad(106.0);
}

// Adds nothing to the scratch directory, but gives these tests a suite name of their own.
class WheelTest : public ScratchDirectory {};

// The wheel of values calculated apart from the record is the wheel of the
// record's own calculation, and the record is left as it was.
TEST_F(WheelTest, ChartsCalculatedAsValuesGiveTheRecordsWheel) {
    for (const ChartCase& chart : kCharts) {
        SCOPED_TRACE(chart.name);
        chart.load();
        // Taken before anything is calculated, so the values and the record start from the same
        // input.
        wheel::WheelCharts charts = wheel::wheel_charts_of_record();
        const core::CoreRecord before = core::record;
        ASSERT_EQ(wheel::calculate_wheel_charts(charts), 1);
        // Must stand before calc_wheel_charts below, which calculates in the record itself.
        EXPECT_EQ(std::memcmp(&before, &core::record, sizeof before), 0);
        // One title serves both drawings, so a difference can come only from the wheels.
        const wheel::WheelTitle title = wheel::wheel_title_of_record();
        const std::string from_values = wheel::wheel_svg(wheel::wheel_input_of(charts), title);
        ASSERT_EQ(wheel::calc_wheel_charts(), 1);
        // Compared as a bool, so a failure does not print two whole SVG texts.
        EXPECT_TRUE(from_values == wheel::wheel_svg(wheel::wheel_input_of_record(), title));
    }
}

TEST_F(WheelTest, EveryChartTypeIsWellFormedXmlThatStandsAlone) {
    for (const ChartCase& chart : kCharts) {
        SCOPED_TRACE(chart.name);
        chart.load();
        calculate_both_slots();
        const std::string svg =
            wheel::wheel_svg(wheel::wheel_input_of_record(), wheel::wheel_title_of_record());
        write_text(path("wheel.svg"), svg);
        // xmllint exits with 0 when the file is well formed. The quotes keep the path one word for
        // the shell.
        EXPECT_EQ(std::system(("xmllint --noout '" + path("wheel.svg") + "'").c_str()), 0);
        // Nothing from outside: no links, images, fonts or style sheets.
        for (const char* outside : {"href", "<image", "@font-face", "url(", "<style"})
            EXPECT_EQ(svg.find(outside), std::string::npos) << outside;
        // The twelve signs and every body with a symbol, each as a path.
        EXPECT_GE(count_of(svg, "<path "), 12u + 11u);
        EXPECT_NE(svg.find("Maria Delgado"), std::string::npos);
        const bool double_wheel = core::record.chart_type != core::kNatal;
        // Both sides are bools, so the circle must be there on a double wheel and missing on a
        // single one. The search is by exact text, so a change of centre, radius or number format
        // breaks it.
        EXPECT_EQ(svg.find("<circle cx=\"630.0\" cy=\"780.0\" r=\"376.0\"") != std::string::npos,
                  double_wheel)
            << "the ring between the two charts";
    }
}

// Each title is compared whole, so the wording, separators and order of the settings are all fixed
// here.
TEST_F(WheelTest, TitleBlockNamesTheChartAndItsSettings) {
    load_comparative_fixture();
    core::record.zodiac = 1;
    core::record.house_system = 1;
    const wheel::WheelTitle title = wheel::wheel_title_of_record();
    EXPECT_EQ(title.left[0], "Chart A: Maria Delgado");
    // The offset is counted westward and the title turns its sign: 5 is shown as GMT-5, and chart
    // B's -1 as GMT+1.
    EXPECT_EQ(title.left[1], "15 April 1986, 10:30:00 AM, GMT-5");
    // C2 B0 is the degree sign in UTF-8. The literal is split after it because a hex escape takes
    // every hex digit that follows, and the 4 and 5 of the minutes would be read as part of it.
    EXPECT_EQ(title.left[2],
              "New York, 40\xC2\xB0"
              "45'N 73\xC2\xB0"
              "59'W");
    EXPECT_EQ(title.right[0], "Chart B: Jean Moreau");
    EXPECT_EQ(title.right[1], "3 November 1990, 7:15:30 PM, GMT+1");
    EXPECT_EQ(title.right[2],
              "Paris, 48\xC2\xB0"
              "51'N 2\xC2\xB0"
              "21'E");
    // C2 B7 is the middle dot in UTF-8; a space follows it, so the literal needs no split there.
    EXPECT_EQ(title.settings,
              "Comparison \xC2\xB7 Sidereal zodiac \xC2\xB7 Placidus houses \xC2\xB7 built-in "
              "ephemeris");
    // With the sidereal zodiac still set, a nonzero ayanamsa adds its name in brackets.
    core::record.ayanamsa = 1;
    core::record.house_system = 3;
    EXPECT_EQ(wheel::wheel_title_of_record().settings,
              "Comparison \xC2\xB7 Sidereal zodiac (Lahiri) \xC2\xB7 Whole Sign houses \xC2\xB7 "
              "built-in ephemeris");
    load_transit_fixture();
    // Only slot 0 gets the remainder, so chart A reads GMT-5:30 while the transit's own time below
    // stays at GMT-5.
    core::record.offset_remainder[0] = 1800;  // half an hour more to the west
    const wheel::WheelTitle transit = wheel::wheel_title_of_record();
    EXPECT_EQ(transit.left[1], "15 April 1986, 10:30:00 AM, GMT-5:30");
    // On a transit the right side is headed by the kind of chart instead of a client's name.
    EXPECT_EQ(transit.right[0], "Transit");
    EXPECT_EQ(transit.right[1], "15 April 2016, 9:00:00 AM, GMT-5");
}

TEST_F(WheelTest, NamesAreEscapedAndShownInUtf8) {
    load_natal_fixture();
    // Byte 81 is a u with umlaut in the PC code page 437. It has to come out as the two UTF-8
    // bytes C3 BC.
    std::strcpy(core::record.chart_input[0].name, "Z\x81rich & <Co>");
    ASSERT_EQ(ephem::calc_chart(0), 1);
    const std::string svg =
        wheel::wheel_svg(wheel::wheel_input_of_record(), wheel::wheel_title_of_record());
    EXPECT_NE(svg.find("Z\xC3\xBCrich &amp; &lt;Co&gt;"), std::string::npos);
    write_text(path("wheel.svg"), svg);
    // A bare ampersand or less-than sign would make the file ill formed, so this also covers the
    // places where the name is used but not searched for above.
    EXPECT_EQ(std::system(("xmllint --noout '" + path("wheel.svg") + "'").c_str()), 0);
}

TEST_F(WheelTest, FileNameFromTheClientsName) {
    // Shows the rules of the name: eight characters at most from each client, anything but a
    // letter or digit turned into an underscore, and CHART for an empty name.
    struct Case {
        const char* first;
        const char* second;  // nullptr: not a comparison
        const char* expected;
    };
    const Case cases[] = {
        {"Maria Delgado", nullptr, "Maria_De.SVG"},
        {"Al", nullptr, "Al.SVG"},
        {"", nullptr, "CHART.SVG"},
        {"J.-P. 2", nullptr, "J__P__2.SVG"},
        {"Z\x81rich", nullptr, "Z_rich.SVG"},
        {"Maria Delgado", "Jean Moreau", "Maria_De_Jean_Mor.SVG"},
        {"Ann", "", "Ann_CHART.SVG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The names are written after the loader, which fills in the fixture's own.
        if (c.second == nullptr) {
            load_natal_fixture();
        } else {
            load_comparative_fixture();
            std::strcpy(core::record.chart_input[1].name, c.second);
        }
        std::strcpy(core::record.chart_input[0].name, c.first);
        EXPECT_EQ(wheel::wheel_file_name_of_record(), c.expected);
    }
    // A transit's or progression's wheel is named after the natal chart,
    // whichever slot it is, and the year of its moment, so that it never
    // replaces the natal wheel.
    load_transit_fixture();
    // Slot 1 becomes the natal chart. The copy has to come before slot 0 is renamed, or both slots
    // would hold the name "Other".
    core::record.current_slot = 1;
    core::record.chart_input[1] = core::record.chart_input[0];
    std::strcpy(core::record.chart_input[0].name, "Other");
    core::record.event_year = 2025;
    EXPECT_EQ(wheel::wheel_file_name_of_record(), "Maria_De-T2025.SVG");
    // The year index is added to the event year: 2025 + 2 gives 2027.
    core::record.year_index = 2;
    EXPECT_EQ(wheel::wheel_file_name_of_record(), "Maria_De-T2027.SVG");
    // The letter before the year tells the kinds apart: T for a transit, P for a progression.
    core::record.chart_type = core::kProgressed;
    EXPECT_EQ(wheel::wheel_file_name_of_record(), "Maria_De-P2027.SVG");
    // The stem is the same name without its extension.
    EXPECT_EQ(wheel::chart_file_stem_of_record(), "Maria_De-P2027");
}

// Every box of every label, with the label it belongs to.
struct LabelBox {
    // Boxes with the same number are parts of one label and are not checked against each other as
    // strangers.
    int label;
    wheel::Box box;
};

// All boxes of a body share one number, while each cusp, axis end and house gets its own. Bodies
// come first and take a number even without boxes, so a body's number is its index in
// layout.bodies.
std::vector<LabelBox> label_boxes(const wheel::WheelLayout& layout) {
    std::vector<LabelBox> boxes;
    int label = 0;
    for (const wheel::BodyMark& mark : layout.bodies) {
        for (int b = 0; b < mark.box_count; ++b) boxes.push_back({label, mark.boxes[b]});
        ++label;
    }
    for (const wheel::CuspMark& cusp : layout.cusps) boxes.push_back({label++, cusp.box});
    for (const wheel::AxisMark& axis : layout.axes)
        for (const wheel::Box& box : axis.boxes) boxes.push_back({label++, box});
    for (const wheel::HouseNumber& number : layout.houses) boxes.push_back({label++, number.box});
    return boxes;
}

// The aspect lines, the inner chart's axis strokes and the outer chart's
// angle strokes.
std::vector<std::pair<wheel::Point, wheel::Point>> drawn_lines(const wheel::WheelLayout& layout) {
    std::vector<std::pair<wheel::Point, wheel::Point>> lines;
    for (const wheel::AspectMark& aspect : layout.aspects)
        lines.push_back({aspect.from, aspect.to});
    // An axis has two strokes, one at each end, from its inner to its outer point.
    for (const wheel::AxisMark& axis : layout.axes)
        for (int e = 0; e < 2; ++e) lines.push_back({axis.inner[e], axis.outer[e]});
    for (const wheel::BodyMark& mark : layout.bodies) {
        // Of the outer ring's bodies only the Ascendant and the Midheaven have a stroke.
        if (mark.ring != 1 || (mark.body != core::kAscendant && mark.body != core::kMidheaven))
            continue;
        const wheel::RingRadii& ring = layout.rings[1];
        // This stroke runs from the ring's edge 12 units inward, at the true angle rather than the
        // angle of the label.
        lines.push_back({point_at(layout, ring.edge, mark.true_angle),
                         point_at(layout, ring.edge - 12.0, mark.true_angle)});
    }
    return lines;
}

// Compares every label box with every line.
void expect_no_label_on_a_line(const wheel::WheelLayout& layout) {
    const auto lines = drawn_lines(layout);
    // Without a minimum, a layout that lost its lines would pass the loops below unchecked.
    ASSERT_GE(lines.size(), 4u);
    for (const LabelBox& label : label_boxes(layout))
        for (const auto& line : lines)
            EXPECT_FALSE(wheel::segment_crosses_box(line.first, line.second, label.box))
                << "label " << label.label << " on the line from " << line.first.x << ","
                << line.first.y << " to " << line.second.x << "," << line.second.y;
}

void expect_no_labels_overlap(const wheel::WheelLayout& layout) {
    const std::vector<LabelBox> boxes = label_boxes(layout);
    // Guards against a layout with few or no labels, for which the comparison would prove little.
    ASSERT_GT(boxes.size(), 30u);
    // Starting b after a takes each pair once and never compares a box with itself.
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            if (boxes[a].label != boxes[b].label) {
                // Parts of one label are left to the loop below, which names the body.
                EXPECT_FALSE(wheel::boxes_overlap(boxes[a].box, boxes[b].box))
                    << "labels " << boxes[a].label << " and " << boxes[b].label;
            }
    // The parts of one label do not cover each other either.
    for (const wheel::BodyMark& mark : layout.bodies)
        for (int a = 0; a < mark.box_count; ++a)
            for (int b = a + 1; b < mark.box_count; ++b)
                EXPECT_FALSE(wheel::boxes_overlap(mark.boxes[a], mark.boxes[b]))
                    << "body " << mark.body;
}

// A transit whose Sun stands on the natal Descendant and whose nodes stand
// on the natal Midheaven and Imum Coeli, the Moon a degree from the
// Ascendant.
void load_transit_on_the_axes() {
    load_transit_fixture();
    // The positions below are copied from the calculated natal angles, so both slots must be
    // calculated first.
    calculate_both_slots();
    const int16_t natal = core::current_slot();
    const core::BodyRecord* inner = core::record.bodies[natal];
    // The outer wheel is whichever slot does not hold the natal chart.
    core::BodyRecord* outer = core::record.bodies[core::other_slot(natal)];
    const double pi = 3.14159265358979323846;
    // The opposite point is half a turn on, brought back below a full turn: 5 + pi = 8.14 becomes
    // 1.86 radians.
    outer[core::kSun].longitude = std::fmod(inner[core::kAscendant].longitude + pi, 2 * pi);
    outer[core::kNorthNode].longitude = inner[core::kMidheaven].longitude;
    outer[core::kSouthNode].longitude = std::fmod(inner[core::kMidheaven].longitude + pi, 2 * pi);
    outer[core::kMoon].longitude = inner[core::kAscendant].longitude + ephem::deg_to_rad(1.0);
}

TEST_F(WheelTest, NoTwoLabelsOverlapAndNoLabelCoversALineOnAnyChart) {
    std::vector<ChartCase> charts(std::begin(kCharts), std::end(kCharts));
    charts.push_back({"transit on the axes", load_transit_on_the_axes});
    for (const ChartCase& chart : charts) {
        SCOPED_TRACE(chart.name);
        chart.load();
        calculate_both_slots();
        // One layout serves all three checks, which work on its geometry alone, with no SVG drawn.
        const wheel::WheelLayout layout = wheel::layout_wheel(wheel::wheel_input_of_record());
        expect_no_labels_overlap(layout);
        expect_no_label_on_a_line(layout);
        // The aspect circle keeps 40% of the wheel's radius.
        EXPECT_GE(layout.aspect_radius / layout.zodiac_outer, 0.4);
    }
}

// The three bodies placed exactly on an axis must have their glyphs moved aside, yet stay within
// ten degrees of their place.
TEST_F(WheelTest, GlyphsOnTheAxesAreSpreadOffThem) {
    // The positions are set by hand after the calculation, so the slots are not calculated again
    // here.
    load_transit_on_the_axes();
    const wheel::WheelLayout layout = wheel::layout_wheel(wheel::wheel_input_of_record());
    int checked = 0;
    for (const wheel::BodyMark& mark : layout.bodies) {
        // Ring 1 is the outer chart.
        if (mark.ring != 1) continue;
        if (mark.body != core::kSun && mark.body != core::kNorthNode &&
            mark.body != core::kSouthNode)
            continue;
        ++checked;
        EXPECT_TRUE(mark.moved) << "body " << mark.body;
        // The remainder gives the short way round with its sign: 359 against 2 is -3, not 357.
        EXPECT_LT(std::fabs(std::remainder(mark.angle - mark.true_angle, 360.0)), 10.0);
    }
    // Without the count, the loop would also pass if none of the three bodies were on the wheel.
    EXPECT_EQ(checked, 3);
}

TEST_F(WheelTest, HouseNumbersStandInTheirHousesAndTheOuterAnglesAreMarked) {
    for (const ChartCase& chart : kCharts) {
        SCOPED_TRACE(chart.name);
        chart.load();
        calculate_both_slots();
        const wheel::WheelInput input = wheel::wheel_input_of_record();
        const wheel::WheelLayout layout = wheel::layout_wheel(input);
        // Houses are indexed from 0 but labelled from 1.
        for (int h = 0; h < core::kCuspCount; ++h) {
            const wheel::HouseNumber& number = layout.houses[h];
            EXPECT_EQ(std::string(number.text), std::to_string(h + 1));
            // The angle is recovered from the point where the number stands. The y difference is
            // turned round because y grows downward on the page while angles run
            // counter-clockwise.
            const double angle = ephem::rad_to_deg(
                std::atan2(layout.centre.y - number.at.y, number.at.x - layout.centre.x));
            // A house runs from its own cusp to the next, and the modulo leads from the twelfth
            // back to the first.
            const double from = wheel::screen_angle(layout.cusps[h].longitude, layout.ascendant);
            const double to =
                wheel::screen_angle(layout.cusps[(h + 1) % 12].longitude, layout.ascendant);
            // Both angles are measured from the first cusp, so a house across zero works: from 350
            // to 20, a number at 5 gives 15 against 30.
            EXPECT_LE(ephem::normalize_degrees(angle - from), ephem::normalize_degrees(to - from))
                << "house " << h + 1;
            const double r =
                std::hypot(number.at.x - layout.centre.x, number.at.y - layout.centre.y);
            // The number must stay outside the aspect circle, where the aspect lines run.
            EXPECT_GT(r, layout.aspect_radius);
        }
        // Every cusp label: degree, sign and minute.
        for (const wheel::CuspMark& cusp : layout.cusps)
            EXPECT_EQ(cusp.sign, static_cast<int16_t>(cusp.longitude / 30.0));
        int outer_angles = 0;
        for (const wheel::BodyMark& mark : layout.bodies)
            if (mark.ring == 1 &&
                (mark.body == core::kAscendant || mark.body == core::kMidheaven)) {
                ++outer_angles;
                // The record holds radians and the mark degrees, so the body is converted before
                // the two are compared.
                const core::BodyRecord& body = input.outer[mark.body];
                EXPECT_NEAR(mark.longitude,
                            ephem::normalize_degrees(ephem::rad_to_deg(body.longitude)), 1e-9);
            }
        // A double wheel must mark both angles of the outer chart, a single wheel neither.
        EXPECT_EQ(outer_angles, input.has_outer ? 2 : 0);
        const std::string svg = wheel::wheel_svg(input, wheel::wheel_title_of_record());
        // The markup on both sides of the number keeps 1 from being found inside 11 or 12.
        for (int h = 1; h <= 12; ++h)
            EXPECT_NE(svg.find(">" + std::to_string(h) + "</text>"), std::string::npos) << h;
    }
}

// The extra points stand on the wheel by their own symbols, Chiron's and
// Lilith's whichever entry holds them, with their aspects; a left-out
// Chiron is not drawn and its table row says so.
TEST_F(WheelTest, ExtraPointsAreDrawnUnlessLeftOut) {
    // The bits decide what entry 17 shows. With Lilith alone it has the symbol that stands at
    // entry 18 when both points are chosen, and with neither there is none.
    EXPECT_NE(wheel::body_glyph(17, core::kChironBit), nullptr);
    EXPECT_EQ(wheel::body_glyph(17, core::kLilithBit), wheel::body_glyph(18, 3));
    EXPECT_NE(wheel::body_glyph(17, 3), wheel::body_glyph(18, 3));
    EXPECT_EQ(wheel::body_glyph(17, 0), nullptr);
    const struct {
        const char* name;
        int16_t year;
        int marks;  // of entries 17 and 18
    } cases[] = {{"ChironInItsYears", 1990, 2}, {"ChironLeftOut", 1750, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load_natal();
        // The year and the choice of points are set before the calculation, because the year
        // decides whether Chiron is left out.
        core::record.chart_input[0].year = c.year;
        core::choose_extra_points(core::record, core::kChironBit | core::kLilithBit);
        calculate_both_slots();
        const wheel::WheelInput input = wheel::wheel_input_of_record();
        const wheel::WheelLayout layout = wheel::layout_wheel(input);
        int marks = 0;
        for (const wheel::BodyMark& mark : layout.bodies) {
            // Entries from kDesignBodies on are the extra points; the others are not counted.
            if (mark.body < core::kDesignBodies) continue;
            ++marks;
            EXPECT_NEAR(
                mark.longitude,
                ephem::normalize_degrees(ephem::rad_to_deg(input.inner[mark.body].longitude)),
                1e-9);
        }
        EXPECT_EQ(marks, c.marks);
        bool lilith_aspected = false;
        for (const wheel::AspectMark& aspect : layout.aspects) {
            // When only one mark is left, it is Lilith's, and no aspect line may lead to or from
            // Chiron's entry.
            EXPECT_FALSE(c.marks == 1 && (aspect.inner_body == 17 || aspect.other_body == 17));
            lilith_aspected |= aspect.inner_body == 18 || aspect.other_body == 18;
        }
        // One line is enough; it shows that an extra point takes part in the aspects and is not
        // merely drawn.
        EXPECT_TRUE(lilith_aspected);
        const std::string svg = wheel::wheel_svg(input, wheel::wheel_title_of_record());
        // Checked both ways: the words must be there when Chiron is left out and absent when it is
        // not.
        EXPECT_EQ(svg.find(">left out</text>") != std::string::npos, c.marks == 1);
    }
}

TEST_F(WheelTest, ADoubleWheelDrawsOnlyTheAspectsBetweenItsCharts) {
    load_comparison();
    calculate_both_slots();
    const wheel::WheelInput input = wheel::wheel_input_of_record();
    const wheel::WheelLayout layout = wheel::layout_wheel(input);
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(layout.aspects.empty());
    for (const wheel::AspectMark& aspect : layout.aspects) {
        // other_body is looked up in the outer chart. A line to a body of the inner chart would
        // end at another angle and miss the expected point.
        const double to = wheel::screen_angle(
            ephem::normalize_degrees(ephem::rad_to_deg(input.outer[aspect.other_body].longitude)),
            layout.ascendant);
        // The end must lie on the aspect circle itself, at the angle of the outer body.
        const wheel::Point end = point_at(layout, layout.aspect_radius, to);
        EXPECT_NEAR(aspect.to.x, end.x, 1e-6);
        EXPECT_NEAR(aspect.to.y, end.y, 1e-6);
    }
}

TEST_F(WheelTest, ACrowdIsSpreadWithLeadersToTheTruePlaces) {
    load_crowded_chart();
    const wheel::WheelLayout layout = wheel::layout_wheel(wheel::wheel_input_of_record());
    expect_no_labels_overlap(layout);
    int moved = 0;
    for (const wheel::BodyMark& mark : layout.bodies) {
        const double off = std::fabs(std::remainder(mark.angle - mark.true_angle, 360.0));
        EXPECT_LT(off, 25.0) << "body " << mark.body << " stays near its place";
        // The flag and the shift must agree: more than half a degree counts as moved, anything
        // less does not.
        EXPECT_EQ(mark.moved, off > 0.5);
        // The leader is checked only for a label that has moved.
        if (!mark.moved) continue;
        ++moved;
        // The leader starts at the body's own angle and ends under the label.
        const double from = ephem::rad_to_deg(
            std::atan2(layout.centre.y - mark.leader_from.y, mark.leader_from.x - layout.centre.x));
        const double to = ephem::rad_to_deg(
            std::atan2(layout.centre.y - mark.leader_to.y, mark.leader_to.x - layout.centre.x));
        // The line must start at the true angle and end at the label's, whatever its radii are.
        EXPECT_NEAR(std::remainder(from - mark.true_angle, 360.0), 0.0, 1e-6);
        EXPECT_NEAR(std::remainder(to - mark.angle, 360.0), 0.0, 1e-6);
    }
    // Makes sure that the crowd really was spread and that some leaders were checked.
    EXPECT_GE(moved, 4);
    // Longitude order is kept: the Sun stays before the Moon.
    double sun = 0.0, moon = 0.0;
    for (const wheel::BodyMark& mark : layout.bodies) {
        if (mark.body == core::kSun) sun = mark.angle;
        if (mark.body == core::kMoon) moon = mark.angle;
    }
    // The signed short way round holds across zero as well: the Sun at 350 and the Moon at 10 give
    // 20.
    EXPECT_GT(std::remainder(moon - sun, 360.0), 0.0);
    const std::string svg =
        wheel::wheel_svg(wheel::wheel_input_of_record(), wheel::wheel_title_of_record());
    write_text(path("crowded.svg"), svg);
    EXPECT_EQ(std::system(("xmllint --noout '" + path("crowded.svg") + "'").c_str()), 0);
}

TEST_F(WheelTest, SymbolsAreAtLeastAFortiethOfTheWheel) {
    // One single and one double wheel are tested, as the second ring leaves less room for the
    // symbols.
    for (const ChartCase& chart : {kCharts[0], kCharts[4]}) {
        SCOPED_TRACE(chart.name);
        chart.load();
        calculate_both_slots();
        const wheel::WheelLayout layout = wheel::layout_wheel(wheel::wheel_input_of_record());
        // The sizes are measured against the full diameter; 0.025 is one fortieth.
        const double diameter = 2.0 * layout.zodiac_outer;
        EXPECT_GE(layout.glyph_size / diameter, 0.025);
        EXPECT_GE(layout.sign_glyph_size / diameter, 0.025);
        // As written: every symbol is scaled from its box to at least that size.
        const std::string svg =
            wheel::wheel_svg(wheel::wheel_input_of_record(), wheel::wheel_title_of_record());
        std::size_t symbols = 0;
        for (std::size_t at = svg.find("scale("); at != std::string::npos;
             at = svg.find("scale(", at + 1)) {
            // The text searched for is six characters long, so the number starts at at + 6, and
            // atof stops where it ends. The scale times the glyph box is the size as drawn.
            EXPECT_GE(std::atof(svg.c_str() + at + 6) * wheel::kGlyphBox / diameter, 0.025);
            ++symbols;
        }
        // The wheel's, the cusp labels' and the client sheet's.
        EXPECT_GE(symbols, 12u + 11u + 12u + 17u);
    }
}

TEST_F(WheelTest, AspectLinesFollowTheChartsAspectTable) {
    load_crowded_chart();
    // Sun 100, Jupiter 284: 176 degrees apart, an opposition within 10.
    wheel::WheelLayout layout = wheel::layout_wheel(wheel::wheel_input_of_record());
    // Captures layout by reference, so the same call looks at the new layout after it is replaced
    // below. It answers from the first line between the Sun and Jupiter.
    auto has_opposition = [&]() {
        for (const wheel::AspectMark& aspect : layout.aspects)
            if (aspect.inner_body == core::kSun && aspect.other_body == core::kJupiter)
                return aspect.harmonic == 2;
        return false;
    };
    EXPECT_TRUE(has_opposition());
    // The pair is 176 degrees apart, 4 short of exact, so an orb of 3 shuts it out. The positions
    // do not change, and a new layout is enough to show the effect.
    core::record.aspect_kinds[1].orb_1 = 3;  // now the opposition is out of orb
    layout = wheel::layout_wheel(wheel::wheel_input_of_record());
    EXPECT_FALSE(has_opposition());
    for (const wheel::AspectMark& aspect : layout.aspects) {
        EXPECT_NE(aspect.harmonic, 1) << "a conjunction has no line";
        const double r =
            std::hypot(aspect.from.x - layout.centre.x, aspect.from.y - layout.centre.y);
        // The near end of each line must lie on the aspect circle.
        EXPECT_NEAR(r, layout.aspect_radius, 1e-6);
    }
}

// With orbs by pair a biwheel's lines between the rings take the pair's
// orbs; the lines of a natal wheel keep the natal ones.
TEST_F(WheelTest, ABiwheelTakesThePairsOrbs) {
    // Loads and calculates a chart and counts its aspect lines. The loader runs on every call, so
    // no orbs carry over from the call before.
    const auto line_count = [](void (*load)(), bool by_pair) {
        load();
        if (by_pair) {
            core::record.orb_mode = core::kOrbsByPair;
            // Both pair orbs become 1 for every kind of aspect, while orb_1 keeps the fixture's
            // value.
            for (core::AspectKind& kind : core::record.aspect_kinds) kind.orb_2 = kind.orb_3 = 1;
        }
        // EXPECT, because ASSERT returns without a value and cannot be used in a lambda that
        // returns a count.
        EXPECT_EQ(ephem::calc_chart(0), 1);
        if (core::record.chart_type != core::kNatal) {
            EXPECT_EQ(ephem::calc_chart(1), 1);
        }
        return wheel::layout_wheel(wheel::wheel_input_of_record()).aspects.size();
    };
    // The narrow pair orbs must cost both double wheels some lines.
    EXPECT_LT(line_count(load_transit, true), line_count(load_transit, false));
    EXPECT_LT(line_count(load_comparison, true), line_count(load_comparison, false));
    // The natal wheel must keep its count, which shows that its lines do not use the pair orbs.
    EXPECT_EQ(line_count(load_natal, true), line_count(load_natal, false));
}

// Renders the SVG with headless Chromium at one pixel per unit.
bool render(const std::string& svg_path, const std::string& png_path,
            const wheel::WheelLayout& layout) {
    // Chromium does not start as root with its sandbox on, hence the extra switch. The time limit
    // ends a browser that hangs, and the window has the layout's size, so units and pixels agree.
    const std::string command =
        "timeout 120 chromium --headless " + std::string(geteuid() == 0 ? "--no-sandbox " : "") +
        "--disable-gpu --hide-scrollbars --screenshot='" + png_path +
        "' --window-size=" + std::to_string(static_cast<int>(layout.width)) + "," +
        std::to_string(static_cast<int>(layout.height)) + " 'file://" + svg_path +
        "' > /dev/null 2>&1";
    // Also false when Chromium is missing, as the shell then returns a nonzero status.
    return std::system(command.c_str()) == 0;
}

// Dark pixels on a short arc across the ray at this angle and radius.
int dark_across(const Pixels& pixels, const wheel::WheelLayout& layout, double radius,
                double angle) {
    // A limit of 60 counts only nearly black pixels, so pale lines and tints do not count.
    return dark_on_arc(pixels, layout.centre.x, layout.centre.y, radius, angle, 60);
}

TEST_F(WheelTest, RenderedAxesAndBodiesStandAtTheirLongitudes) {
    // The fixture has calculated the chart and then set its positions by hand, so nothing is
    // calculated again here.
    load_plain_wheel_fixture();
    const wheel::WheelLayout layout = wheel::layout_wheel(wheel::wheel_input_of_record());
    write_text(path("wheel.svg"),
               wheel::wheel_svg(wheel::wheel_input_of_record(), wheel::wheel_title_of_record()));
    ASSERT_TRUE(render(path("wheel.svg"), path("wheel.png"), layout))
        << "headless chromium is needed (./test.sh installs it)";
    Pixels pixels;
    std::string reason;
    ASSERT_TRUE(read_png(path("wheel.png"), pixels, reason)) << reason;
    // With equal widths one unit is one pixel, and the layout's coordinates can be used on the
    // picture.
    ASSERT_EQ(pixels.width, static_cast<int>(layout.width));

    // The axes: bold strokes where the Ascendant (left) and the Midheaven
    // (10 degrees, 90 before the Ascendant: straight up) stand, none between.
    const double ends[] = {180.0, 0.0, 90.0, 270.0};
    // Each stroke is looked for at three radii, and at least 3 of the 13 samples across it must be
    // dark.
    for (double angle : ends)
        for (double r : {270.0, 330.0, 390.0})
            EXPECT_GE(dark_across(pixels, layout, r, angle), 3) << angle << " at " << r;
    // Midway between the axes the same circle must be blank, so the strokes found above are not
    // part of a ring.
    for (double angle : {135.0, 45.0, 225.0, 315.0})
        EXPECT_EQ(dark_across(pixels, layout, 390.0, angle), 0) << angle;

    // The symbols on the body ring, found from the pixels alone: dark
    // angles away from the axes, gathered into runs.
    std::vector<double> centres;
    double run_sum = 0.0;
    int run_count = 0;
    // Counted in whole tenths, so no rounding error builds up over the turn.
    for (int tenth = 0; tenth <= 3600; ++tenth) {
        const double angle = tenth / 10.0;
        bool dark = false;
        // The remainder is the distance to the nearest multiple of 90: 87 gives -3, which is
        // within 4 degrees of an axis and is skipped.
        const bool near_axis = std::fabs(std::remainder(angle, 90.0)) < 4.0;
        // An angle is dark if any radius of the band is, so a symbol with gaps at some radii still
        // makes one run.
        for (double r = 352.0; r <= 380.0 && !near_axis; r += 1.0) {
            const wheel::Point p = point_at(layout, r, angle);
            if (pixels.light(static_cast<int>(std::lround(p.x)),
                             static_cast<int>(std::lround(p.y))) < 60)
                dark = true;
        }
        // A run ends at the first light angle, and its mean angle is the symbol's centre. The last
        // angles before 360 lie near an axis and count as light, so no run is left open.
        if (dark) {
            run_sum += angle;
            ++run_count;
        } else if (run_count > 0) {
            centres.push_back(run_sum / run_count);
            run_sum = 0.0;
            run_count = 0;
        }
    }
    // ASSERT, because the two elements are read next.
    ASSERT_EQ(centres.size(), 2u);
    // 180 + longitude - Ascendant: the Sun at 215, Mercury at 333.
    EXPECT_NEAR(centres[0], 215.0, 1.5);
    // 180 + 253 - 100 = 333. The scan goes upward, so the Sun's lower angle comes first.
    EXPECT_NEAR(centres[1], 333.0, 1.5);
}

// A damaged record's positions still give a wheel: well-formed, with every
// figure a number.
TEST_F(WheelTest, DamagedPositionsStillDrawAWheel) {
    load_transit_fixture();
    // The record is calculated in full first, so only the values replaced below are damaged.
    calculate_both_slots();
    // Not a number, both infinities, finite values far beyond a full turn and a small negative
    // one.
    const double damaged[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, -7.0};
    for (int i = 0; i < core::kDesignBodies; ++i) {
        // The shifted indexes give the fields of one body different damage: body 0 has not a
        // number inside, plus infinity outside and minus infinity as its travel.
        core::record.bodies[0][i].longitude = damaged[i % 6];
        core::record.bodies[1][i].longitude = damaged[(i + 1) % 6];
        core::record.bodies[1][i].travel = damaged[(i + 2) % 6];
    }
    for (int h = 0; h < core::kCuspCount; ++h) core::record.house_cusps[0][h] = damaged[h % 6];
    // A count far beyond the bodies of a chart, so the drawing has to limit it by itself.
    core::record.body_count = 9999;
    const std::string svg =
        wheel::wheel_svg(wheel::wheel_input_of_record(), wheel::wheel_title_of_record());
    // printf writes what is not a number as nan or inf, with or without a sign.
    for (const char* figure :
         {"\"nan", "\"-nan", "\"inf", "\"-inf", ">nan", ">-nan", " nan", " -nan", ">inf", " inf",
          ">-inf", " -inf", "(nan", "(-nan", "(inf", "(-inf"})
        EXPECT_EQ(svg.find(figure), std::string::npos) << figure;
    write_text(path("damaged.svg"), svg);
    // The figures were searched for as text above; this checks that the markup round them is still
    // intact.
    EXPECT_EQ(std::system(("xmllint --noout '" + path("damaged.svg") + "'").c_str()), 0);
}

}  // namespace
