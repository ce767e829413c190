/*
 * Runs the print program on a headless screen and printer and checks the bytes sent, the lines of
 * the print log and the fields left in core::record. A test loads a chart fixture into that shared
 * record, chooses sections, calls run_print() and reads the results back. An output begins with
 * the on codes and a CR, every printed page ends with a form feed and a CR, and the off codes come
 * last. Printer bytes pile up from run to run, so tests clear them between runs. Keys are queued
 * before the run that is to read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_record.h"
#include "core/print_result.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/running_calc.h"
#include "print/page_sink.h"
#include "print/print_program.h"
#include "print/print_sections.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "screen/windows.h"
#include "tests/print/page_layout.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

// The values are indexes into print_options, so their order matters and a new one in the middle
// would shift the rest. The first five are sections of the first chart; those from kPairPlanets on
// belong to the second or derived chart.
enum Option {
    kPlanets = 0,
    kAnalysis,
    kAstrodynes,
    kAspects,
    kMidpoints,
    kPairPlanets,
    kPairAspects,
    kPairMidpoints,
    kTimeLines
};

// Both helpers write to the record, so they are called after the fixture has been loaded and
// before the run.
class PrintRunTest : public PrintTest {
  protected:
    // Clears every option first, so exactly the listed sections are on; an empty list turns them
    // all off.
    static void choose(std::initializer_list<int> options) {
        std::memset(core::record.print_options, 0, sizeof core::record.print_options);
        for (int option : options) core::record.print_options[option] = 1;
    }
    // Lengths come from strlen, so a code cannot contain a zero byte, and it has to fit its array
    // in the record. The bytes after it stay zero, and an empty string means no codes.
    static void set_codes(const char* on, const char* off) {
        std::memset(core::record.printer_on_codes, 0, sizeof core::record.printer_on_codes);
        std::memset(core::record.printer_off_codes, 0, sizeof core::record.printer_off_codes);
        std::memcpy(core::record.printer_on_codes, on, std::strlen(on));
        std::memcpy(core::record.printer_off_codes, off, std::strlen(off));
    }
};

// The literal is split because a hex escape takes every hex digit that follows: in one piece, E
// would become part of the escape. The same goes for F below.
const std::string kOn =
    "\x1b"
    "E";
const std::string kOff =
    "\x1b"
    "F";

TEST_F(PrintRunTest, WithNothingChosenOnlyTheCodesAndOneCrReachThePrinter) {
    load_natal_fixture();
    core::record.print_pending = 1;
    set_codes(
        "\x1b"
        "E",
        "\x1b"
        "F");
    choose({});
    run_print();
    // The CR belongs to the run and not to a page, so it comes even when no section is chosen.
    EXPECT_EQ(printed(), kOn + "\r" + kOff);
    EXPECT_EQ(core::record.print_pending, 0);
    EXPECT_NE(screen::headless_row(24).find(
                  "<F1>-MAIN MENU   <F2>-Help   <F3>-Display Chart   <F4>-Print Chart"),
              std::string::npos);

    screen::headless_printer_bytes().clear();
    set_codes("",
              "\x1b"
              "F");
    run_print();
    // Without on codes the output starts directly with the CR.
    EXPECT_EQ(printed(), "\r" + kOff);
}

TEST_F(PrintRunTest, OneNatalPageHasNoLeadingFormFeedAndOneAtTheEnd) {
    load_natal_fixture();
    set_codes(
        "\x1b"
        "E",
        "\x1b"
        "F");
    choose({kPlanets});
    run_print();
    const std::string text = printed();
    const std::string name = core::record.chart_input[0].name;
    // Names are centred on column 40 by half their length, rounded down: a name of 11 letters gets
    // 40 - 5 = 35 spaces.
    const std::string start = kOn + "\r" + std::string(40 - name.size() / 2, ' ') + name + "\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(count_of(text, "\f"), 1u);
    // The last four bytes are the form feed, its CR and the two off codes, so the page is ejected
    // before the printer is switched back.
    EXPECT_EQ(text.substr(text.size() - 4), "\f\r" + kOff);
    EXPECT_EQ(text.substr(text.size() - 6, 2), "\r\n");  // every line ends in CR LF
    // Equal counts mean that no line feed stands without its CR.
    EXPECT_EQ(count_of(text, "\n"), count_of(text, "\r\n"));
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Printing NATAL planets"});
    EXPECT_EQ(core::record.analysis_done[0], 1);  // the calculation stays in the record
}

TEST_F(PrintRunTest, EverySingleChartSectionGetsItsOwnPageInOrder) {
    load_natal_fixture();
    choose({kPlanets, kAnalysis, kAstrodynes, kAspects, kMidpoints});
    run_print();
    const std::string text = printed();
    EXPECT_EQ(count_of(text, "\f\r"), 5u);
    std::size_t at = 0;
    for (const char* title : {"NATAL INFORMATION", "CLASSICAL ANALYSIS", "ASTRODYNES",
                              "NATAL ASPECTS", "NATAL MIDPOINTS"}) {
        // Each search starts where the title before it was found, so a section printed out of
        // order is not found and the test stops.
        const std::size_t found = text.find(title, at);
        ASSERT_NE(found, std::string::npos) << title;
        at = found;
    }
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"Printing NATAL planets", "Printing NATAL analysis",
                                        "Printing NATAL astrodynes", "Printing NATAL aspects",
                                        "Printing NATAL midpoints"}));
    // A natal aspect grid has a conjunction of every body with itself.
    const std::vector<std::string> lines = printed_lines();
    const int title = line_starting(lines, std::string(34, ' ') + "NATAL ASPECTS");
    ASSERT_GE(title, 0);
    // The search begins at the aspect title, so that a heading on an earlier page cannot be taken
    // for the grid's.
    const int grid = line_starting(lines, std::string(15, ' ') + "SUN       ", title);
    ASSERT_GE(grid, 0);
    // The rows start two lines below the heading. SUN against itself is in the first column at 15,
    // and MERCURY against itself is one row down and one column on, at 30.
    EXPECT_EQ(lines[grid + 2].substr(15, 9), "CON   0.0");
    EXPECT_EQ(lines[grid + 3].substr(30, 9), "CON   0.0");
}

TEST_F(PrintRunTest, ComparativePlanetsAloneIsLoggedButPrintsNothing) {
    load_comparative_fixture();
    choose({kPairPlanets});
    run_print();
    // The section is logged but no page is begun, so there is no form feed either.
    EXPECT_EQ(printed(), "\r");
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Printing CHART B planets"});
}

TEST_F(PrintRunTest, TimeLinesAloneArePrintedForEveryYear) {
    load_transit_fixture();
    core::record.years = 2;
    choose({kTimeLines});
    run_print();
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"*** FIRST YEAR ***", "Printing TRANSIT time lines",
                                        "*** SECOND YEAR ***", "Printing TRANSIT time lines"}));
    EXPECT_EQ(count_of(printed(), "TRANSIT ASPECT TIME LINES"), 2u);
    EXPECT_NE(printed().find("From  4 / 15 / 2016 to  4 / 15 / 2017"), std::string::npos);
    EXPECT_NE(printed().find("From  4 / 15 / 2017 to  4 / 15 / 2018"), std::string::npos);
    // One page a year, the first not ejected before it, the last ejected.
    EXPECT_EQ(count_of(printed(), "\f\r"), 2u);
}

// The time lines are a timing tool: with either ephemeris of the chart they
// come from Swiss Ephemeris, natal points included, and their heading says
// so; the natal page keeps the chart's own ephemeris. Natal 1 January 1980,
// 12:00 Greenwich, London; transits of 2025, whose Pluto the built-in
// theory puts days off.
TEST_F(PrintRunTest, TimeLinesComeFromSwissEphemerisWhateverTheChartsEphemeris) {
    // Indexed by the ephemeris constant itself, so the two constants must be 0 and 1.
    std::string pages[2];
    std::string natal_pages[2];
    for (int16_t ephemeris : {core::kBuiltinEphemeris, core::kPreciseEphemeris}) {
        load_transit_fixture();
        core::ChartInput& natal = core::record.chart_input[0];
        set_chart_clock(natal, {1980, 1, 1, 12, 0, 1});
        natal.gmt_offset = 0;
        // Latitude is kept in minutes of arc: 51 degrees 30 minutes is 3090.
        natal.latitude = 51 * 60 + 30;
        natal.longitude = 7;
        set_event_clock(core::record, {2025, 1, 1, 12, 0, 0});
        core::record.event_gmt_offset = 0;
        core::record.years = 1;
        core::record.ephemeris = ephemeris;
        // The clocks were changed after the fixture was loaded, so no stored moment may pass for
        // up to date.
        for (int slot = 0; slot < core::kSlotCount; ++slot) core::record.moment_done[slot] = 0;
        screen::headless_printer_bytes().clear();
        choose({kTimeLines});
        run_print();
        pages[ephemeris] = printed();
        screen::headless_printer_bytes().clear();
        // The same record is printed again with the natal page alone, so the two outputs can be
        // compared separately.
        choose({kPlanets});
        run_print();
        natal_pages[ephemeris] = printed();
    }
    EXPECT_NE(pages[0].find(" From  1 /  1 / 2025 to  1 /  1 / 2026 by Swiss Ephemeris, "
                            "Greenwich dates and hours"),
              std::string::npos)
        << pages[0];
    // PLUTO must have lines of its own, or the equality below would say nothing about the body on
    // which the two ephemerides differ.
    EXPECT_NE(pages[0].find("\r\n PLUTO "), std::string::npos) << pages[0];
    EXPECT_EQ(pages[0], pages[1]);
    // Shows that the setting really took effect; otherwise equal time lines would prove little.
    EXPECT_NE(natal_pages[0], natal_pages[1]);
}

TEST_F(PrintRunTest, TimeLinesOfAComparisonAreLoggedOnly) {
    load_comparative_fixture();
    choose({kTimeLines});
    run_print();
    EXPECT_EQ(printed(), "\r");
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Printing CHART B time lines"}));
}

TEST_F(PrintRunTest, PairGridsComeAsTwoPagesTheSecondWithTheAxesSwapped) {
    struct Case {
        void (*load)();
        int option;
        const char* title;
        const char* first_axis;
        const char* second_axis;
        bool name_lines;  // a comparison's pair pages belong to neither chart
    };
    const Case cases[] = {
        {load_comparative_fixture, kPairAspects, "CHART B ASPECTS", "CHART A", "CHART B", false},
        {load_comparative_fixture, kPairMidpoints, "CHART B MIDPOINTS", "CHART A", "CHART B",
         false},
        {load_transit_fixture, kPairMidpoints, "TRANSIT MIDPOINTS", "NATAL", "TRANSIT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.load();
        // One year gives one pair of pages in the transit case too, so the counts below fit all
        // three cases.
        core::record.years = 1;
        choose({c.option});
        screen::headless_printer_bytes().clear();
        run_print();
        const std::vector<std::string> lines = printed_lines();
        // Lines are split at CR LF, so the FF CR between pages stays at the front of the next
        // page's first line and marks where it starts.
        const int second = line_starting(lines, "\f\r");
        ASSERT_GT(second, 0);
        // One form feed parts the two pages and one ejects the second.
        EXPECT_EQ(count_of(printed(), "\f\r"), 2u);
        const std::string title = std::string(40 - std::strlen(c.title) / 2, ' ') + c.title;
        // The CR that starts the output, or the page's FF CR, leads its first line.
        for (int start : {0, second}) {
            const std::string lead = start == 0 ? "\r" : "\f\r";
            if (c.name_lines) {
                const std::string name = core::record.chart_input[0].name;
                // With name lines the title comes four lines after the page's first line; without
                // them it comes two lines after.
                EXPECT_EQ(lines[start], lead + std::string(40 - name.size() / 2, ' ') + name);
                EXPECT_EQ(lines[start + 4], title);
            } else {
                EXPECT_EQ(lines[start], lead);
                EXPECT_EQ(lines[start + 1], "");
                EXPECT_EQ(lines[start + 2], title);
            }
        }
        const auto axis_line = [](const std::string& rows, const std::string& columns) {
            return line_of({{1, rows}, {41, "<---" + columns + "--->"}});
        };
        const int first_axis = line_starting(lines, axis_line(c.first_axis, c.second_axis));
        EXPECT_GT(first_axis, 0);
        EXPECT_LT(first_axis, second);
        // The swapped labels are looked for from the second page on, so a match on the first page
        // would not count.
        EXPECT_GT(line_starting(lines, axis_line(c.second_axis, c.first_axis), second), second);
    }
}

// The report pages of a run, each from its page header on.
std::vector<std::string> pages_of(const std::string& text) {
    // Cuts at each FF CR and drops what follows the last one, such as off codes. "\rA\f\rB\f\r"
    // gives A and B. The skip of one byte expects no on codes. An empty text gives no pages, since
    // a search from beyond its end finds nothing.
    std::vector<std::string> pages;
    std::size_t start = 1;  // after the CR that starts the output
    for (std::size_t end; (end = text.find("\f\r", start)) != std::string::npos; start = end + 2) {
        pages.push_back(text.substr(start, end - start));
    }
    return pages;
}

TEST_F(PrintRunTest, TransitYearsEachPrintTheirOwnYearsPairOfAspectPages) {
    load_transit_fixture();
    core::record.years = 3;
    choose({kPairAspects});
    run_print();
    const std::string three_years = printed();
    const std::vector<std::string> pages = pages_of(three_years);
    // Three years of two pages each, the second page of a pair being the one with swapped axes.
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(count_of(three_years, "TRANSIT ASPECTS"), 6u);
    EXPECT_EQ(three_years.substr(three_years.size() - 2), "\f\r");
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"*** FIRST YEAR ***", "Printing TRANSIT aspects",
                                        "*** SECOND YEAR ***", "Printing TRANSIT aspects",
                                        "*** THIRD YEAR ***", "Printing TRANSIT aspects"}));
    // Pages 0, 2 and 4 are the first pages of the three years, so like is compared with like.
    EXPECT_NE(pages[0], pages[2]);
    EXPECT_NE(pages[2], pages[4]);
    // The record keeps the last year's derived chart.
    EXPECT_EQ(core::record.year_index, 2);
    EXPECT_EQ(core::record.moment_done[1], 1);
    EXPECT_EQ(core::record.analysis_done[1], 1);

    // The third year is the chart of its own date: the same pages as a
    // one-year run two years later.
    const std::vector<std::string> third_year(pages.begin() + 4, pages.end());
    // Everything else in the record stays as the first run left it, the calculated charts
    // included, so the run must notice that the date has moved and not reuse what is stored.
    core::record.event_year += 2;
    core::record.years = 1;
    screen::headless_printer_bytes().clear();
    run_print();
    EXPECT_EQ(pages_of(printed()), third_year);
}

TEST_F(PrintRunTest, TransitAndProgressedSummariesFollowTheNatalPages) {
    struct Case {
        void (*load)();
        const char* title;
        const char* date_line;
    };
    // load_progressed_fixture takes an argument, so it is wrapped in a lambda; without captures
    // that still converts to the plain function pointer. The fixtures' event is in 2016, so the
    // 2017 in the date lines belongs to the second year.
    const Case cases[] = {
        {load_transit_fixture, "TRANSIT PLANET SUMMARY", " Transit Date =  4 / 15 / 2017"},
        {[] { load_progressed_fixture(0); }, "PROGRESSED PLANET SUMMARY",
         " Progression Date =  4 / 15 / 2017"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.load();
        core::record.years = 2;
        choose({kPlanets, kPairPlanets});
        screen::headless_printer_bytes().clear();
        run_print();
        const std::string text = printed();
        EXPECT_EQ(count_of(text, "NATAL INFORMATION"), 1u);
        EXPECT_EQ(count_of(text, c.title), 2u);
        EXPECT_NE(text.find(c.date_line), std::string::npos);
        EXPECT_LT(text.find("NATAL INFORMATION"), text.find(c.title));
        // One natal page for the whole run and one summary for each of the two years.
        EXPECT_EQ(pages_of(text).size(), 3u);
        // The summaries carry the natal chart's name lines.
        EXPECT_EQ(count_of(text, core::record.chart_input[0].name), 3u);
    }
}

TEST_F(PrintRunTest, EscDuringTheThirdPageSkipsTheRestAndEjectsOnce) {
    // Short first pages, so that the key queue reaches into the third.
    load_natal_fixture();
    core::record.body_count = 2;
    core::record.astrodyne_count = 2;
    set_codes(
        "\x1b"
        "E",
        "\x1b"
        "F");
    choose({kAnalysis, kAstrodynes, kAspects});
    run_print();
    const std::string whole = printed();

    // Each line check takes one waiting key: count the checks the first two
    // pages make, then let Esc arrive at the third page's title.
    choose({kAnalysis, kAstrodynes});
    // Static, so that the lambda below can use it without a capture. The separate reset is needed
    // because the initializer runs just once, even when the test is repeated in one process.
    static std::size_t checks = 0;
    checks = 0;
    // This sink throws the bytes and log texts away and counts the checks. Returning false lets
    // the report carry on to its end.
    print::install_page_sink({[](uint8_t) {},
                              [] {
                                  ++checks;
                                  return false;
                              },
                              [](const char*) {}});
    // Calls the report directly, without the run around it, so its output and its checks go to the
    // counting sink.
    print::print_report();
    const std::size_t checks_of_two_pages = checks - 1;  // less the final form feed's

    // Then: the page header's form feed, its blank, name, place and blank
    // lines, the title, and Esc at the title's underline.
    choose({kAnalysis, kAstrodynes, kAspects});
    screen::headless_printer_bytes().clear();
    // The filler keys use up one check each, so the position of Esc depends on the exact number of
    // lines; a line added to the page header needs one more here.
    std::vector<uint16_t> keys(checks_of_two_pages + 6, 'x');
    keys.push_back(screen::kKeyEsc);
    screen::headless_push_keys(keys);
    run_print();
    const std::string cancelled = printed();
    const std::string ending = "\f\r" + kOff;
    ASSERT_GT(cancelled.size(), ending.size());
    // A cancelled run still ejects the page it had begun and sends the off codes.
    EXPECT_EQ(cancelled.substr(cancelled.size() - ending.size()), ending);
    const std::string before_cancel = cancelled.substr(0, cancelled.size() - ending.size());
    // Up to the cancel the bytes must match the uncancelled run, so nothing on the first two pages
    // was lost or changed.
    EXPECT_EQ(whole.substr(0, before_cancel.size()), before_cancel);
    const std::string title_line = std::string(34, ' ') + "NATAL ASPECTS\r\n";
    ASSERT_GT(before_cancel.size(), title_line.size());
    EXPECT_EQ(before_cancel.substr(before_cancel.size() - title_line.size()), title_line);
    // One after each of the two full pages and one for the page that was broken off.
    EXPECT_EQ(count_of(cancelled, "\f"), 3u);
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"Printing NATAL analysis", "Printing NATAL astrodynes",
                                        "Printing NATAL aspects", "Print cancelled by user"}));
    // An empty queue shows that Esc was read where it was meant to be and not left over.
    EXPECT_EQ(screen::headless_keys_left(), 0u);
}

TEST_F(PrintRunTest, AFailedCalculationDropsOnlyTheRestOfItsCall) {
    load_comparative_fixture();
    // Makes the calculation of the second chart fail while the first stays good.
    core::record.slot_valid[1] = 0;
    choose({kPlanets, kAnalysis, kPairAspects});
    run_print();
    const std::string text = printed();
    // Chart A's name stands on its planet page and its analysis page; no aspect page follows.
    EXPECT_EQ(count_of(text, core::record.chart_input[0].name), 2u);
    EXPECT_EQ(count_of(text, core::record.chart_input[1].name), 0u);
    EXPECT_EQ(count_of(text, "\f\r"), 2u);
    // The error appears twice, so the first failure does not end the run, and no line announces a
    // section of chart B.
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"Printing CHART A planets", "Printing CHART A analysis",
                                        "-->ERROR:  Calculating planets",
                                        "-->ERROR:  Calculating planets"}));
}

TEST_F(PrintRunTest, APageBeforeAFailedCalculationIsStillEjected) {
    load_natal_fixture();
    // A short body list keeps the analysis page shorter than the 40 keys queued below.
    core::record.body_count = 2;
    set_codes("",
              "\x1b"
              "F");
    ASSERT_EQ(ephem::calc_chart(0),
              1);  // up to date: only the aspect matrix looks for the interrupt key
    choose({kAnalysis, kAstrodynes});
    // More keys than the short analysis page has lines, so the interrupt key
    // is still waiting when the matrix is built.
    screen::headless_push_keys(std::vector<uint16_t>(40, 'x'));
    screen::headless_push_interrupt();
    run_print();
    const std::string text = printed();
    EXPECT_EQ(count_of(text, "CLASSICAL ANALYSIS"), 1u);
    EXPECT_EQ(count_of(text, "ASTRODYNES"), 0u);
    // The astrodynes page was never begun, so the one form feed is the analysis page's.
    EXPECT_EQ(count_of(text, "\f"), 1u);
    EXPECT_EQ(text.substr(text.size() - 4), "\f\r" + kOff);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Printing NATAL analysis",
                                                     "-->ERROR:  Calculating aspects"}));
}

TEST_F(PrintRunTest, APrinterThatCannotBeOpenedIsReportedAndWaitsForAKey) {
    load_natal_fixture();
    choose({kPlanets});
    screen::headless_fail_printer(true);
    // The program is run directly here: with no key queued, its wait ends in KeysExhausted, which
    // proves that it did wait. The screen stays as it was at that moment, so the checks below see
    // the message and the cancel line still showing.
    EXPECT_THROW(print::run(0, nullptr), screen::KeysExhausted);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"-->ERROR:  The printer cannot be opened",
                                                     "Press any key to continue"}));
    EXPECT_EQ(screen::headless_attribute(5, 18), screen::colour_of(core::kNormalText));
    EXPECT_EQ(screen::headless_text(24, 28, 24), "<ESC> to cancel printing");
    EXPECT_EQ(screen::headless_attribute(24, 28), screen::colour_of(core::kBoxes));

    // A key typed during the run does not pass for the answer.
    screen::headless_push_key('a');
    // This key arrives only once the program waits, while 'a' is there beforehand and has to be
    // thrown away. Both must be gone at the end.
    screen::headless_push_keys_when_waiting({'x'});
    run_print();
    // The failure setting outlives the run, so it is taken back before anything else prints.
    screen::headless_fail_printer(false);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(screen::headless_keys_left(), 0u);
    EXPECT_EQ(screen::headless_text(24, 8, 14), "<F1>-MAIN MENU");
    EXPECT_EQ(core::record.analysis_done[0], 0);  // nothing was calculated for nothing
}

// The record tells the input program where the run went; a failure also
// takes the place of the calculation's "Complete." on the message line.
TEST_F(PrintRunTest, TheRecordSaysWhereTheRunWentOrThatItFailed) {
    load_natal_fixture();
    choose({kPlanets});
    run_print();
    EXPECT_EQ(print_result_text(core::record), "Printed to VORNEL.PRN");
    EXPECT_EQ(screen::headless_text(3, 6, 9), "Complete.");

    screen::headless_fail_printer(true);
    screen::headless_push_keys_when_waiting({'x'});
    run_print();
    screen::headless_fail_printer(false);
    EXPECT_EQ(print_result_text(core::record), "Printer error - nothing more was printed");
    // The failure text stands at the same place on row 3 where "Complete." stood after the good
    // run.
    EXPECT_EQ(screen::headless_text(3, 6, 33), "Printer error - see the print log");
    EXPECT_EQ(screen::headless_attribute(3, 6), screen::colour_of(core::kErrorMessages));

    // Esc is waiting from the start, so the run is cancelled at an early check; unlike an ordinary
    // key it counts although it was typed before.
    screen::headless_push_key(screen::kKeyEsc);
    run_print();
    EXPECT_EQ(print_result_text(core::record), "Printing cancelled - part went to VORNEL.PRN");
}

TEST_F(PrintRunTest, DamagedChartSettingsPrintNothingAndYearsOutOfRangeAreReported) {
    load_natal_fixture();
    choose({kPlanets, kPairPlanets});
    // A chart type of 9 ends the run quietly: no page, no log line, and the printer gets just the
    // CR.
    core::record.chart_type = 9;
    run_print();
    EXPECT_EQ(printed(), "\r");
    EXPECT_TRUE(log_lines().empty());

    // Loading the transit fixture brings back a usable chart type, so that the year check is
    // reached.
    load_transit_fixture();
    choose({kPairPlanets});
    // Years run from 1 to 5, so 9 is refused before any year is calculated or announced.
    core::record.years = 9;
    core::record.current_slot = 7;
    screen::headless_printer_bytes().clear();
    run_print();
    EXPECT_EQ(printed(), "\r");
    EXPECT_EQ(log_lines(), std::vector<std::string>{"-->ERROR:  Years must be 1 to 5"});
}

TEST_F(PrintRunTest, ACachedMomentThatFailsTheMidheavenCheckIsLoggedNotFatal) {
    load_natal_fixture();
    choose({kPlanets});
    // Calculated before the obliquity is spoiled, so the flags call the stored moment good and the
    // run takes it as it is.
    ASSERT_EQ(ephem::calc_chart(0), 1);
    // A crafted record: the stored moment is up to date by its flags, but its
    // obliquity leaves no Midheaven; the three-system cusp table must not
    // take the program down with it.
    core::record.chart_moment[0].obliquity = ephem::kPi / 2;
    run_print();
    const std::vector<std::string> log = log_lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "-->ERROR:  Calculating house cusps"), log.end());
    // The heading of the table still comes out, so the page goes on in spite of the failed cusps.
    EXPECT_NE(printed().find("HOUSE      KOCH            PLACIDUS        EQUAL"),
              std::string::npos);
    // The pointer is shared state, so a calculation that fails must clear it as well.
    EXPECT_EQ(ephem::running_calc(), nullptr);
}

TEST_F(PrintRunTest, TheLogScrollsOnceItsLastRowIsReached) {
    load_transit_fixture();
    core::record.years = 5;
    choose({kPlanets, kAnalysis, kAstrodynes, kAspects, kMidpoints, kPairPlanets, kPairAspects,
            kPairMidpoints, kTimeLines});
    run_print();
    // 5 natal lines, then per year its separator and 4 section lines: 30 in all.
    std::vector<std::string> all = {"Printing NATAL planets", "Printing NATAL analysis",
                                    "Printing NATAL astrodynes", "Printing NATAL aspects",
                                    "Printing NATAL midpoints"};
    for (const char* year : {"FIRST", "SECOND", "THIRD", "FOURTH", "FIFTH"}) {
        all.push_back(std::string("*** ") + year + " YEAR ***");
        for (const char* what : {"planets", "aspects", "midpoints", "time lines"}) {
            all.push_back(std::string("Printing TRANSIT ") + what);
        }
    }
    // The log has 18 rows, 5 to 22. Of the 30 lines the first 12 scroll away: 5 natal lines, the
    // first year's 5 and the second year's separator and planets line.
    EXPECT_EQ(log_lines(), std::vector<std::string>(all.end() - 18, all.end()));
    EXPECT_EQ(screen::headless_text(22, 18, 27), "Printing TRANSIT time lines");
    EXPECT_EQ(core::record.year_index, 4);
    // Five natal pages, then six a year: one summary, two aspect pages, two midpoint pages and one
    // of time lines, 35 in all.
    EXPECT_EQ(count_of(printed(), "\f\r"), 5u + 5u * 6u);
}

}  // namespace
