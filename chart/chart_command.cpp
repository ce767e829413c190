/*
 * Runs one command line: import, export, batch and the making commands go to their own runners,
 * while report, wheel and pdf are parsed into a Request and carried out here. Those three load the
 * chart file into the process-wide core::record, and the later steps read the chart from there
 * rather than from an argument. The report's text and its first logged error come back through two
 * file-level variables that the page sink's callbacks write to. A step that fails returns false
 * and leaves its reason in a string, which run_chart_command prints after the file's name.
 */
#include "chart/chart_command.h"

#include "chart/batch_command.h"
#include "chart/chart_file.h"
#include "chart/exchange_commands.h"
#include "chart/making_commands.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/cairo_drawing.h"
#include "chart/report_pdf.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "core/files.h"
#include "ephem/error_log.h"
#include "print/page_sink.h"
#include "print/print_sections.h"
#include "wheel/wheel_svg.h"

namespace chart {

namespace {

// Goes alone to the error stream on wrong usage, and to the output in front of kHelp for --help.
constexpr const char* kUsage =
    "Usage: vornel-chart report [FILE.COR] [--pages LIST] [--years N]\n"
    "       vornel-chart wheel [FILE.COR] [-o FILE.svg]\n"
    "       vornel-chart import FILE.aaf|FILE.csv [--dir DIR] [--force]\n"
    "       vornel-chart export FILE.COR... [--aaf|--csv] [-o FILE]\n"
    "       vornel-chart wheel [FILE.COR] --png [-o FILE.png] [--size PIXELS]\n"
    "       vornel-chart pdf [FILE.COR] [-o FILE.pdf] [--pages LIST] [--years N]\n"
    "                        [--paper a4|letter]\n"
    "       vornel-chart solar-return FILE.COR --year YYYY [PLACE] -o OUT.COR\n"
    "       vornel-chart lunar-return FILE.COR --from YYYY-MM-DD [PLACE] -o OUT.COR\n"
    "       vornel-chart davison|composite A.COR B.COR -o OUT.COR\n"
    "       vornel-chart relocate FILE.COR PLACE -o OUT.COR\n"
    "       (PLACE: --place NAME, or --lat D --lon D [--zone ZONE])\n"
    "       vornel-chart batch FILE.csv|FILE.aaf [--format csv|json] [--precise]\n"
    "                    [--houses SYSTEM] [--zodiac tropical|sidereal] [--points LIST]\n"
    "                    [--threads N]\n"
    "       vornel-chart --help | --version\n";

// Starts with an empty line because it is printed straight after kUsage, with nothing between
// them.
constexpr const char* kHelp =
    "\n"
    "report  writes the report pages of the chart in FILE (VORNEL.COR when none\n"
    "        is named) to standard output, as the print program sends them to\n"
    "        the printer, without the printer's on and off codes: the pages the\n"
    "        file's print options choose, or those named by --pages, a list\n"
    "        separated by commas of natal, classical, astrodynes, aspects,\n"
    "        midpoints, derived, derived-aspects, derived-midpoints, timelines,\n"
    "        aspect-detail.\n"
    "        --years N: years of transit or progressed pages, 1 to 5.\n"
    "wheel   writes the chart wheel as SVG to standard output, or to FILE.svg;\n"
    "        with --png as a PNG picture PIXELS wide (1040 when not given).\n"
    "pdf     writes the wheel's sheet and then the report's pages (chosen as\n"
    "        for report) as one PDF, on A4 paper or with --paper letter.\n"
    "import  writes an environment file for each chart of an AAF or CSV file,\n"
    "        into DIR (the current folder when none is named), named after the\n"
    "        client; an existing file is replaced only with --force. Each row\n"
    "        refused is named on standard error with its line and why.\n"
    "export  writes the charts of the environment files as AAF (--aaf, the\n"
    "        default) or CSV (--csv, or -o FILE.csv) to standard output or FILE.\n"
    "solar-return, lunar-return, davison, composite, relocate\n"
    "        write the chart made from the chart(s) of the files to OUT.COR, an\n"
    "        environment file; each answers --help with what it makes.\n"
    "batch   calculates every chart of an AAF or CSV file and writes each one's\n"
    "        bodies (longitude, latitude, speed, sign, house) and cusps as CSV,\n"
    "        or with its aspects as JSON lines, in the order of the file;\n"
    "        SYSTEM is koch, placidus, equal, wholesign, porphyry, regiomontanus,\n"
    "        campanus, alcabitius, topocentric or meridian; N threads, 1 to 64.\n"
    "\n"
    "Exit status: 0 done; 1 a file missing or damaged, or holding no valid\n"
    "chart, or a row refused (the reason on standard error); 2 wrong usage.\n";

// The names of --pages, in the order of the print options; the tenth
// option, the aspect detail page, has a field of its own.
constexpr int kPageCount = core::kPrintOptionCount + 1;
// The index just past the print options, so the last place in kPageNames and in Request::pages.
constexpr int kAspectDetailPage = core::kPrintOptionCount;
// A name's position here is its index in Request::pages, whose front part is copied over the
// record's print options. Moving a name would therefore switch on another page than the one asked
// for.
const char* const kPageNames[kPageCount] = {
    "natal",   "classical",       "astrodynes",        "aspects",   "midpoints",
    "derived", "derived-aspects", "derived-midpoints", "timelines", "aspect-detail",
};

// Zero must stay below the range, since a Request holds 0 for years when none were given.
constexpr int16_t kFewestYears = 1;
constexpr int kDefaultPngWidth = 1040;
// Both ends of the range are accepted by parse_size.
constexpr int kSmallestPng = 64;
constexpr int kLargestPng = 8192;

// What one report, wheel or pdf command line asks for; the initial values are what a bare command
// gets.
struct Request {
    std::string command;
    std::string file = "VORNEL.COR";
    std::string output;  // empty: standard output
    // Tells a command without --pages, which keeps the file's own choice, from one whose list
    // replaces that choice.
    bool pages_given = false;
    // 1 for a page that was named, 0 otherwise. make_report copies the front of this array as raw
    // bytes, so the element type and the order have to agree with the record's print options.
    int16_t pages[kPageCount] = {};
    int16_t years = 0;  // 0: as the file says
    bool png = false;
    int png_width = kDefaultPngWidth;
    Paper paper = Paper::kA4;
};

// The report's text as its run sends it, and the first error the run logged.
std::string* report_bytes = nullptr;
// Emptied at the start of each make_report. The sink's callbacks capture nothing, so they reach
// this string and report_bytes as variables of the file.
std::string report_error;

// Marks each page named: "natal,aspects" sets entries 0 and 3. Naming a page twice does no harm,
// and a second --pages adds to the first because the entries are not cleared here. An unknown name
// refuses the whole list.
bool parse_pages(const std::string& list, Request& request) {
    request.pages_given = true;
    std::size_t start = 0;
    // The comparison includes the end of the list, so that "natal," yields one last empty name,
    // which matches no page and is refused; an empty list is refused the same way. After a proper
    // last name start is one past the size, and the loop ends.
    while (start <= list.size()) {
        // Without a further comma find gives npos; cutting it to the list's size makes the last
        // name end there, and keeps comma + 1 from wrapping to 0 and starting the list over.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, comma - start);
        int found = -1;
        for (int i = 0; i < kPageCount; ++i)
            if (name == kPageNames[i]) found = i;
        if (found < 0) return false;
        request.pages[found] = 1;
        start = comma + 1;
    }
    return true;
}

// Takes one or two digits, so signs, blanks and fractions are refused before atoi sees them: "03"
// reads as 3, while "0", "+3" and "003" are refused.
bool parse_years(const std::string& text, Request& request) {
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int years = std::atoi(text.c_str());
    if (years < kFewestYears || years > print::kMaxYears) return false;
    request.years = static_cast<int16_t>(years);
    return true;
}

// Five digits at most keep atoi well inside an int. The width is stored before its range is
// checked, so after a false the request must not be used; parse gives up at once in that case.
bool parse_size(const std::string& text, Request& request) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    request.png_width = std::atoi(text.c_str());
    return request.png_width >= kSmallestPng && request.png_width <= kLargestPng;
}

// The names are matched exactly, in lower case: "A4" is refused.
bool parse_paper(const std::string& text, Request& request) {
    if (text != "a4" && text != "letter") return false;
    request.paper = text == "a4" ? Paper::kA4 : Paper::kLetter;
    return true;
}

// An empty name is refused because an empty output stands for standard output.
bool parse_output(const std::string& text, Request& request) {
    request.output = text;
    return !text.empty();
}

// The options, each with the commands that take it and its value's reader
// (none for a flag).
struct Option {
    const char* name;
    const char* commands;  // blank-separated
    bool (*read)(const std::string& value, Request& request);
};

// A row applies only to the commands it lists: -o is not taken by report, whose text goes to
// standard output. parse treats a row without a reader as --png, so another flag would need a
// branch of its own there.
const Option kOptions[] = {
    {"--pages", "report pdf", parse_pages}, {"--years", "report pdf", parse_years},
    {"-o", "wheel pdf", parse_output},      {"--paper", "pdf", parse_paper},
    {"--size", "wheel", parse_size},        {"--png", "wheel", nullptr},
};

// Blanks are put around both the list and the command so that only whole words match: " pdf " is
// found in " report pdf ", but " port " is not.
bool takes(const Option& option, const std::string& command) {
    const std::string commands = std::string(" ") + option.commands + " ";
    return commands.find(" " + command + " ") != std::string::npos;
}

// Answers false for a command line the program does not take.
bool parse(int argc, const char* const* argv, Request& request) {
    // The caller has already made sure that argc is at least 2.
    request.command = argv[1];
    if (request.command != "report" && request.command != "wheel" && request.command != "pdf")
        return false;
    bool file_named = false;
    bool size_given = false;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const Option* option = nullptr;
        // An option that belongs to another command leaves option null. It starts with a dash, so
        // it cannot pass as a file name either and ends in the refusal below: "report --png" is
        // wrong usage.
        for (const Option& o : kOptions)
            if (argument == o.name && takes(o, request.command)) option = &o;
        if (option != nullptr && option->read == nullptr) {
            request.png = true;
        } else if (option != nullptr) {
            // The bound is tested before ++i steps onto the value. The value is taken as it
            // stands, even when it starts with a dash.
            if (i + 1 >= argc || !option->read(argv[++i], request)) return false;
            size_given = size_given || argument == "--size";
        } else if (!argument.empty() && argument[0] != '-' && !file_named) {
            // Only one file may be named; a second bare name, like an empty argument, falls
            // through to the refusal.
            request.file = argument;
            file_named = true;
        } else {
            return false;
        }
    }
    // A size is a picture's.
    return !size_given || request.png;
}

// The report's text for the request, as the printer would get it.
bool make_report(const Request& request, std::string& text, std::string& reason) {
    // The overrides change the record in memory, after loading and before printing. Pages left out
    // of the list arrive as 0, so they also switch off what the file had chosen.
    if (request.pages_given) {
        // The size is that of the destination, so the aspect detail entry at the end of pages is
        // not copied here but set by the next line.
        std::memcpy(core::record.print_options, request.pages, sizeof core::record.print_options);
        core::record.aspect_detail_option = request.pages[kAspectDetailPage];
    }
    if (request.years != 0) core::record.years = request.years;
    text.clear();
    // Has to be set before print_report runs, since the sink's byte callback writes through it. It
    // is cleared afterwards because the text belongs to the caller and may not outlive it.
    report_bytes = &text;
    report_error.clear();
    // Report bytes are appended in the order they are sent. Of the log lines, only those starting
    // with the error mark count, and only the first of them is kept, without the mark; others are
    // passed over.
    print::install_page_sink(
        {[](uint8_t byte) { report_bytes->push_back(static_cast<char>(byte)); },
         [] { return false; },
         [](const char* line) {
             const char* kError = "-->ERROR:  ";
             if (report_error.empty() && std::strncmp(line, kError, std::strlen(kError)) == 0)
                 report_error = line + std::strlen(kError);
         }});
    print::print_report();
    report_bytes = nullptr;
    // The text made so far stays in place for the caller even when false is returned: write_report
    // sends it out, write_pdf drops it.
    if (!report_error.empty()) {
        reason = "report incomplete: " + report_error;
        return false;
    }
    return true;
}

// The charts calculated from the file's values; their log entries go to the
// error log as the working programs' do.
bool make_sheet(wheel::Drawing& sheet, std::string& reason) {
    // Taken from core::record, so the chart file must have been loaded before.
    wheel::WheelCharts charts = wheel::wheel_charts_of_record();
    const int16_t done = wheel::calculate_wheel_charts(charts);
    // The logs of both results are written before done is looked at, so that a calculation that
    // failed still leaves its entries.
    for (const ephem::ChartResult* result : {&charts.result, &charts.result_b})
        for (const std::string& entry : result->log) ephem::append_error_log(entry.c_str());
    if (done == 0) {
        reason = "the chart could not be calculated";
        return false;
    }
    sheet = wheel::wheel_drawing(wheel::wheel_input_of(charts), wheel::wheel_title_of_record());
    return true;
}

// To standard output, or whole to the file named by -o (or not at all).
bool put_out(const Request& request, const std::string& bytes, std::FILE* out, const char* what,
             std::string& reason) {
    if (request.output.empty()) {
        // The flush is part of the test because fwrite may only have filled the stream's buffer; a
        // full disk can first show when the buffer is written.
        if (std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
            std::fflush(out) == 0 && std::ferror(out) == 0)
            return true;
        reason = std::string("the ") + what + " could not be written";
        return false;
    }
    if (core::write_file_atomically(request.output, bytes.data(), bytes.size())) return true;
    reason = "cannot write " + request.output;
    return false;
}

bool write_report(const Request& request, std::FILE* out, std::string& reason) {
    std::string text;
    // What was made goes out even when the run logged an error.
    const bool made = make_report(request, text, reason);
    // Kept apart from reason, which may already say that the report is incomplete; a failed write
    // takes its place.
    std::string write_failure;
    if (!put_out(request, text, out, "report", write_failure)) {
        reason = write_failure;
        return false;
    }
    // False here gives exit status 1 although the text has been written.
    return made;
}

// SVG and PNG are made from the same drawing; png_width matters only for the PNG.
bool write_wheel(const Request& request, std::FILE* out, std::string& reason) {
    wheel::Drawing sheet;
    if (!make_sheet(sheet, reason)) return false;
    if (!request.png) return put_out(request, wheel::svg_of(sheet), out, "wheel", reason);
    std::string png;
    if (!drawing_png(sheet, request.png_width, png)) {
        reason = "the picture could not be drawn";
        return false;
    }
    return put_out(request, png, out, "picture", reason);
}

bool write_pdf(const Request& request, std::FILE* out, std::string& reason) {
    wheel::Drawing sheet;
    std::string text;
    // The sheet comes first, and the report is run only when the sheet was made. Unlike
    // write_report, an error logged during the report stops everything here, so no partial PDF is
    // written.
    if (!make_sheet(sheet, reason) || !make_report(request, text, reason)) return false;
    std::string pdf;
    if (!report_pdf(sheet, text, wheel::client_names_of_record(), request.paper, pdf)) {
        reason = "the PDF could not be drawn";
        return false;
    }
    return put_out(request, pdf, out, "PDF", reason);
}

}  // namespace

int run_chart_command(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    // Holds only when --help is the sole argument; "report --help" goes on to parse and is refused
    // as wrong usage.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(out, "%s%s", kUsage, kHelp);
        return kChartDone;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fprintf(out, "vornel-chart %s\n", core::kVersionText);
        return kChartDone;
    }
    // The runner gets the line without the program's name, so its argv[0] is the command:
    // "vornel-chart import a.csv" arrives as two arguments, "import" and "a.csv".
    if (argc >= 2 && std::strcmp(argv[1], "import") == 0)
        return run_import(argc - 1, argv + 1, out, err);
    if (argc >= 2 && std::strcmp(argv[1], "export") == 0)
        return run_export(argc - 1, argv + 1, out, err);
    if (argc >= 2 && is_making_command(argv[1]))
        return run_making_command(argc - 1, argv + 1, out, err);
    if (argc >= 2 && std::strcmp(argv[1], "batch") == 0)
        return run_batch(argc - 1, argv + 1, out, err);
    Request request;
    // The count is tested first because parse reads argv[1] unconditionally.
    if (argc < 2 || !parse(argc, argv, request)) {
        std::fputs(kUsage, err);
        return kChartUsage;
    }
    std::string reason;
    if (!load_chart_file(request.file, core::record, reason)) {
        std::fprintf(err, "vornel-chart: %s: %s\n", request.file.c_str(), reason.c_str());
        return kChartFileFault;
    }
    // Debug dumps belong to the full-screen programs; this one writes no
    // file but the one it is asked for.
    core::record.debug_dumps = 0;
    // parse lets only three commands through, so whatever is neither report nor wheel is pdf.
    const bool done = request.command == "report"  ? write_report(request, out, reason)
                      : request.command == "wheel" ? write_wheel(request, out, reason)
                                                   : write_pdf(request, out, reason);
    // Done on success and failure alike, after the last drawing of the command.
    release_drawing_caches();
    if (done) return kChartDone;
    std::fprintf(err, "vornel-chart: %s: %s\n", request.file.c_str(), reason.c_str());
    return kChartFileFault;
}

}  // namespace chart
