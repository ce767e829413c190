/*
 * Checks the chart command by comparing its report with the text the print program sends to a
 * headless printer, and by examining its wheel drawing, messages and exit statuses. Each test
 * fills the one global record from a fixture, changes a few fields and saves it as a core file,
 * which both programs then read. Most tests call the command inside the test process; the table of
 * exit statuses runs the installed program through a shell. Since the record is shared, and
 * reading a file overwrites it, a test loads its fixture again before building the next variant.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "core/chart_settings.h"
#include "core/core_file.h"
#include "core/process.h"
#include "frame/frame_progress.h"
#include "print/print_program.h"
#include "screen/headless.h"
#include "tests/chart/chart_run.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/scratch_directory.h"

namespace {

// Zero-terminated printer codes: ESC E, then ESC F below. The report test expects these bytes
// around the print program's output and not in the report itself.
const uint8_t kOnCodes[] = {27, 69, 0};
const uint8_t kOffCodes[] = {27, 70, 0};

// Reads in binary, so carriage returns and form feeds come through unchanged. A file that cannot
// be opened gives an empty string, not a failure.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saves the global record as it stands at the call. A failed ASSERT here leaves only this helper,
// so the calling test is marked failed but runs on.
void save_record(const std::string& name) {
    ASSERT_TRUE(write_core_file(name.c_str(), core::kCoreRecordSize, &core::record));
}

// What the print program sends to the printer for the record in the file.
std::string print_program_output(const std::string& name) {
    // Reading the file replaces the global record, so whatever the caller had set and not saved is
    // gone afterwards.
    EXPECT_TRUE(read_core_file(name.c_str(), core::kCoreRecordSize, &core::record));
    // Emptied first, so that the result holds the bytes of this run alone.
    screen::headless_printer_bytes().clear();
    EXPECT_EQ(print::run(0, nullptr), 0);
    const std::vector<uint8_t>& bytes = screen::headless_printer_bytes();
    return std::string(bytes.begin(), bytes.end());
}

// The installed program itself, as a shell runs it.
ChartOutcome run_program(const std::string& arguments) {
    // Only the program's path is quoted. The shell splits the arguments at spaces, and each run
    // overwrites out.txt and err.txt.
    const std::string command =
        std::string("'") + VORNEL_BIN_DIR + "/vornel-chart' " + arguments + " > out.txt 2> err.txt";
    // std::system returns a wait status, which has to be unpacked to get the exit code. Anything
    // but a normal exit becomes -1, a value no exit code can have.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, file_text("out.txt"), file_text("err.txt")};
}

// Sets up the scratch directory before the headless screen and the progress display, so each
// test's relative file names are used only after the base class has done its part.
class ChartCommandTest : public ScratchDirectory {
  protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        screen::headless_begin();
        frame::install_screen_progress();
        core::set_exit_trap(true);
    }
};

// A name for the failure trace and a function that fills the global record. The loaders take no
// arguments, so the lambdas in the table supply them: 0 or 1 tells the progressed chart from the
// solar arc.
struct RecordCase {
    const char* name;
    void (*load)();
};

const RecordCase kRecords[] = {
    {"natal", [] { load_natal_fixture(); }},
    {"transit", [] { load_transit_fixture(); }},
    {"progressed", [] { load_progressed_fixture(0); }},
    {"solar arc", [] { load_progressed_fixture(1); }},
    {"comparison", [] { load_comparative_fixture(); }},
};

// Every chart type, with every option alone and all together: the report is
// what the printer gets, less the printer's on and off codes.
TEST_F(ChartCommandTest, ReportIsThePrintProgramsPrinterText) {
    for (const RecordCase& record : kRecords) {
        // Pass -1 turns every option on; each later pass turns on one alone. With option 3, for
        // example, print_options[3] is 1 and the rest are 0.
        for (int option = -1; option < core::kPrintOptionCount; ++option) {
            SCOPED_TRACE(std::string(record.name) + " option " + std::to_string(option));
            // Loaded afresh on each pass, because the pass before changed the options and read a
            // file over the record.
            record.load();
            core::record.years = 2;
            for (int i = 0; i < core::kPrintOptionCount; ++i)
                core::record.print_options[i] = option < 0 || option == i ? 1 : 0;
            // sizeof counts the closing 0 as well, so the code string ends there whatever the
            // field held before.
            std::memcpy(core::record.printer_on_codes, kOnCodes, sizeof kOnCodes);
            std::memcpy(core::record.printer_off_codes, kOffCodes, sizeof kOffCodes);
            save_record("CASE.COR");
            const std::string printer = print_program_output("CASE.COR");
            const ChartOutcome report = run_chart_in_process({"report", "CASE.COR"});
            EXPECT_EQ(report.status, chart::kChartDone);
            EXPECT_EQ(report.err, "");
            // The escape and its letter are separate literals because E and F are hexadecimal
            // digits: written together, they would be taken as part of the \x escape.
            EXPECT_EQ(
                "\x1b"
                "E" +
                    report.out +
                    "\x1b"
                    "F",
                printer);
            // Two empty outputs would also compare equal, so the pass with every option must give
            // a report of real length.
            if (option < 0) {
                EXPECT_GT(report.out.size(), 5000u);
            }
        }
    }
}

// Command line choices take the place of those in the file: the record asks for no pages and one
// year, the arguments for two kinds of page and three years.
TEST_F(ChartCommandTest, PagesAndYearsFromTheCommandLine) {
    load_transit_fixture();
    for (int16_t& option : core::record.print_options) option = 0;
    core::record.years = 1;
    // VORNEL.COR is the file the command reads when no name is given, as in the runs below.
    save_record("VORNEL.COR");
    // The file chooses nothing: only the starting CR.
    EXPECT_EQ(run_chart_in_process({"report"}).out, "\r");
    const ChartOutcome chosen =
        run_chart_in_process({"report", "--pages", "natal,timelines", "--years", "3"});
    EXPECT_EQ(chosen.status, chart::kChartDone);
    EXPECT_NE(chosen.out.find("NATAL INFORMATION"), std::string::npos);
    EXPECT_EQ(chosen.out.find("CLASSICAL ANALYSIS"), std::string::npos);
    // Counts the time line headings, one for each year. Each search starts one past the last
    // match, so the same heading is not counted twice.
    std::size_t pages = 0;
    for (std::size_t at = chosen.out.find("TRANSIT ASPECT TIME LINES"); at != std::string::npos;
         at = chosen.out.find("TRANSIT ASPECT TIME LINES", at + 1))
        ++pages;
    EXPECT_EQ(pages, 3u);
    // The same as the print program gives for those options in the record.
    core::record.print_options[0] = 1;
    // Indexes 0 and 8 are the options that the page names natal and timelines stand for.
    core::record.print_options[8] = 1;
    core::record.years = 3;
    save_record("SAME.COR");
    EXPECT_EQ(print_program_output("SAME.COR"), chosen.out);
}

// The tenth print option has a page name of its own, as the others do.
TEST_F(ChartCommandTest, TheAspectDetailPageByName) {
    load_transit_fixture();
    // This clears the print_options array only. The aspect detail choice is kept in a field of its
    // own, which is set further down for the comparison.
    for (int16_t& option : core::record.print_options) option = 0;
    core::record.years = 1;
    save_record("VORNEL.COR");
    const ChartOutcome detail = run_chart_in_process({"report", "--pages", "aspect-detail"});
    EXPECT_EQ(detail.status, chart::kChartDone);
    EXPECT_NE(detail.out.find("TRANSIT ASPECT DETAIL"), std::string::npos);
    EXPECT_EQ(detail.out.find("NATAL INFORMATION"), std::string::npos);
    // The same as the print program gives with the option in the record.
    core::record.aspect_detail_option = 1;
    save_record("SAME.COR");
    EXPECT_EQ(print_program_output("SAME.COR"), detail.out);
    // The reverse check: asking for another page must not bring the detail page with it.
    EXPECT_EQ(run_chart_in_process({"report", "--pages", "natal"}).out.find("ASPECT DETAIL"),
              std::string::npos);
}

// A record with the extra points gives vornel-chart's report and wheel
// the points, as the print program and the display have them.
TEST_F(ChartCommandTest, ExtraPointsInTheReportAndTheWheel) {
    load_natal_fixture();
    // The points are chosen as bits joined with OR, one bit for each point.
    core::choose_extra_points(core::record, core::kChironBit | core::kLilithBit);
    save_record("POINTS.COR");
    const ChartOutcome report = run_chart_in_process({"report", "POINTS.COR", "--pages", "natal"});
    ASSERT_EQ(report.status, chart::kChartDone) << report.err;
    // The leading line break ties each match to the start of a line. The two padded names below
    // therefore match rows of their own and not the Points line, which also contains CHIRON and
    // LILITH.
    EXPECT_NE(report.out.find("\r\n Points: CHIRON LILITH"), std::string::npos);
    EXPECT_NE(report.out.find("\r\n CHIRON       "), std::string::npos);
    EXPECT_NE(report.out.find("\r\n LILITH       "), std::string::npos);
    EXPECT_EQ(print_program_output("POINTS.COR"),
              run_chart_in_process({"report", "POINTS.COR"}).out);
    const ChartOutcome wheel = run_chart_in_process({"wheel", "POINTS.COR"});
    ASSERT_EQ(wheel.status, chart::kChartDone) << wheel.err;
    // Both symbols on the wheel and in the sheet's table.
    for (const char* symbol :
         {"<path d=\"M -8 -46 L -8 16", "<path d=\"M 8 -46 A 26 26 0 1 0 8 6"}) {
        // The second search starts just after the first match, so it succeeds only if the symbol
        // is drawn at least twice.
        const std::size_t first = wheel.out.find(symbol);
        ASSERT_NE(first, std::string::npos) << symbol;
        EXPECT_NE(wheel.out.find(symbol, first + 1), std::string::npos) << symbol;
    }
}

TEST_F(ChartCommandTest, WheelToAFileOrToStandardOutput) {
    load_comparative_fixture();
    save_record("PAIR.COR");
    const ChartOutcome to_file = run_chart_in_process({"wheel", "PAIR.COR", "-o", "pair.svg"});
    EXPECT_EQ(to_file.status, chart::kChartDone);
    EXPECT_EQ(to_file.out, "");
    const std::string svg = file_text("pair.svg");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with the XML declaration.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("Chart B: Jean Moreau"), std::string::npos);
    // xmllint exits with 0 only when the file is well-formed XML. It has to be on the path for
    // this test to pass.
    EXPECT_EQ(std::system("xmllint --noout pair.svg"), 0);
    const ChartOutcome to_out = run_chart_in_process({"wheel", "PAIR.COR"});
    EXPECT_EQ(to_out.status, chart::kChartDone);
    EXPECT_EQ(to_out.out, svg);
    // Written whole or not at all: a folder that cannot be written keeps nothing.
    const ChartOutcome refused =
        run_chart_in_process({"wheel", "PAIR.COR", "-o", "no/such/folder.svg"});
    // The message names the core file first and then the target that could not be written.
    EXPECT_EQ(refused.status, chart::kChartFileFault);
    EXPECT_EQ(refused.err, "vornel-chart: PAIR.COR: cannot write no/such/folder.svg\n");
}

// A chart the engine refuses (a cached moment far outside what the precise
// ephemeris knows): the report stops with its reason, the wheel is not drawn.
TEST_F(ChartCommandTest, ACalculationThatFailsIsAFileFault) {
    load_natal_fixture();
    core::record.ephemeris = 1;
    // Marking the moment as done while the positions are not makes the engine take the stored day
    // number as it is and calculate planets from it. With this flag at 0 the moment could be
    // worked out again from the birth data.
    core::record.moment_done[0] = 1;
    core::record.positions_done[0] = 0;
    core::record.analysis_done[0] = 0;
    core::record.chart_moment[0].day_number = 90'000'000;
    core::record.print_options[0] = 1;
    save_record("FAR.COR");
    const ChartOutcome report = run_chart_in_process({"report", "FAR.COR"});
    EXPECT_EQ(report.status, chart::kChartFileFault);
    EXPECT_EQ(report.err, "vornel-chart: FAR.COR: report incomplete: Calculating planets\n");
    const ChartOutcome wheel = run_chart_in_process({"wheel", "FAR.COR", "-o", "far.svg"});
    EXPECT_EQ(wheel.status, chart::kChartFileFault);
    EXPECT_EQ(wheel.err, "vornel-chart: FAR.COR: the chart could not be calculated\n");
    // The failed wheel must not leave even an empty file under the requested name.
    EXPECT_FALSE(std::ifstream("far.svg").good());
}

// One command line with its expected status. An empty err or err_start means that check is
// skipped, not that standard error must be empty.
struct UsageCase {
    const char* arguments;
    int status;
    const char* err;  // the whole of standard error, or "" when only its start is checked
    const char* err_start;
};

// Builds one core file for each kind of fault, then runs the installed program on them. The order
// matters: GOOD.COR is saved before the record is spoiled, and the fixture is loaded again before
// a new kind of fault is set.
TEST_F(ChartCommandTest, ExitStatusAndReasons) {
    load_natal_fixture();
    save_record("GOOD.COR");
    core::record.slot_valid[0] = 0;
    save_record("EMPTY.COR");
    load_natal_fixture();
    core::record.core_version = 204;
    save_record("OLD.COR");
    load_comparative_fixture();
    // A comparison needs both charts, so an invalid second slot is enough to make the file
    // unusable.
    core::record.slot_valid[1] = 0;
    save_record("HALF.COR");
    // Impossible values with a right checksum.
    load_natal_fixture();
    // Four fields are out of range, but the expected message names only the year: -32768 against
    // 1600 to 2099.
    core::record.chart_input[0].month = 99;
    core::record.chart_input[0].day = 99;
    core::record.chart_input[0].year = -32768;
    core::record.chart_input[0].hour = 99;
    save_record("CRAFTED.COR");
    load_natal_fixture();
    core::record.house_system = 99;
    save_record("HOUSES.COR");
    // Opening a FIFO that has no writer blocks a plain reader. The program must look at the file's
    // type before reading, or this test would hang.
    ASSERT_EQ(mkfifo("PIPE.COR", 0644), 0);
    const std::string good = file_text("GOOD.COR");
    // One byte short. The temporary stream is closed at the end of the statement, so the file is
    // complete before the program runs.
    std::ofstream("SHORT.COR", std::ios::binary) << good.substr(0, good.size() - 1);
    std::string flipped = good;
    // Changes a single bit and keeps the length, so the size alone cannot give the damage away.
    flipped[100] ^= 1;
    std::ofstream("FLIPPED.COR", std::ios::binary) << flipped;

    // Usage faults come first, then file faults, then successes. One unknown page name spoils the
    // whole list, and an option that belongs to another command is refused: --size needs --png,
    // and --paper is for pdf. OTHER.COR is never created, yet naming two files is a usage fault,
    // not a missing file. The bare wheel command shows the default name in its message.
    const UsageCase cases[] = {
        {"", chart::kChartUsage, "", "Usage: vornel-chart report"},
        {"draw", chart::kChartUsage, "", "Usage: "},
        {"report --pages natal,bogus GOOD.COR", chart::kChartUsage, "", "Usage: "},
        {"report --pages", chart::kChartUsage, "", "Usage: "},
        {"report --years 6 GOOD.COR", chart::kChartUsage, "", "Usage: "},
        {"report --years x GOOD.COR", chart::kChartUsage, "", "Usage: "},
        {"report GOOD.COR OTHER.COR", chart::kChartUsage, "", "Usage: "},
        {"wheel --pages natal GOOD.COR", chart::kChartUsage, "", "Usage: "},
        {"report -o x.svg GOOD.COR", chart::kChartUsage, "", "Usage: "},
        {"pdf --paper a5 GOOD.COR", chart::kChartUsage, "", "Usage: "},
        {"report --paper a4 GOOD.COR", chart::kChartUsage, "", "Usage: "},
        {"wheel --size 300 GOOD.COR", chart::kChartUsage, "", "Usage: "},
        {"wheel --png --size 10 GOOD.COR", chart::kChartUsage, "", "Usage: "},
        {"pdf --png GOOD.COR", chart::kChartUsage, "", "Usage: "},
        {"pdf MISSING.COR -o x.pdf", chart::kChartFileFault,
         "vornel-chart: MISSING.COR: no such file\n", ""},
        {"pdf FLIPPED.COR", chart::kChartFileFault,
         "vornel-chart: FLIPPED.COR: damaged core file (short, or its checksum is wrong)\n", ""},
        {"wheel --png SHORT.COR -o x.png", chart::kChartFileFault,
         "vornel-chart: SHORT.COR: damaged core file (short, or its checksum is wrong)\n", ""},
        {"report MISSING.COR", chart::kChartFileFault, "vornel-chart: MISSING.COR: no such file\n",
         ""},
        {"wheel", chart::kChartFileFault, "vornel-chart: VORNEL.COR: no such file\n", ""},
        {"report SHORT.COR", chart::kChartFileFault,
         "vornel-chart: SHORT.COR: damaged core file (short, or its checksum is wrong)\n", ""},
        {"wheel FLIPPED.COR", chart::kChartFileFault,
         "vornel-chart: FLIPPED.COR: damaged core file (short, or its checksum is wrong)\n", ""},
        {"report PIPE.COR", chart::kChartFileFault,
         "vornel-chart: PIPE.COR: is a FIFO, not a regular file\n", ""},
        {"report OLD.COR", chart::kChartFileFault,
         "vornel-chart: OLD.COR: core file of version 204, not 205\n", ""},
        {"report EMPTY.COR", chart::kChartFileFault,
         "vornel-chart: EMPTY.COR: holds no valid chart\n", ""},
        {"wheel HALF.COR", chart::kChartFileFault, "vornel-chart: HALF.COR: holds no valid chart\n",
         ""},
        {"report CRAFTED.COR", chart::kChartFileFault,
         "vornel-chart: CRAFTED.COR: holds no valid chart: chart A year is -32768, not 1600 to "
         "2099\n",
         ""},
        {"report HOUSES.COR", chart::kChartFileFault,
         "vornel-chart: HOUSES.COR: holds no valid chart: house system is 99, not 0 to 9\n", ""},
        {"--version", chart::kChartDone, "", ""},
        {"--help", chart::kChartDone, "", ""},
        {"report good.cor", chart::kChartDone, "", ""},  // names are matched ignoring case
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ChartOutcome outcome = run_program(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        if (*c.err != 0) {
            EXPECT_EQ(outcome.err, c.err);
        }
        if (*c.err_start != 0) {
            EXPECT_EQ(outcome.err.rfind(c.err_start, 0), 0u) << outcome.err;
        }
        // Success leaves standard error empty and failure leaves standard output empty, so a
        // script never receives part of a report or drawing along with an error status.
        if (c.status == chart::kChartDone) {
            EXPECT_EQ(outcome.err, "");
        } else {
            EXPECT_EQ(outcome.out, "");
        }
    }
    EXPECT_EQ(run_program("--version").out, "vornel-chart 2.05 BETA\n");
    const std::string help = run_program("--help").out;
    // Looks for two neighbouring page names with their comma, so the list in the help must keep
    // this order and must not break the line between them.
    EXPECT_NE(help.find("derived-midpoints, timelines"), std::string::npos);
    EXPECT_NE(help.find("Exit status"), std::string::npos);
}

}  // namespace
