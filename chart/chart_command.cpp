#include "chart/chart_command.h"

#include "chart/chart_file.h"
#include "chart/exchange_commands.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/files.h"
#include "print/page_sink.h"
#include "print/print_sections.h"
#include "wheel/wheel_svg.h"

namespace chart {

namespace {

constexpr const char* kUsage =
    "Usage: vornel-chart report [FILE.COR] [--pages LIST] [--years N]\n"
    "       vornel-chart wheel [FILE.COR] [-o FILE.svg]\n"
    "       vornel-chart import FILE.aaf|FILE.csv [--dir DIR] [--force]\n"
    "       vornel-chart export FILE.COR... [--aaf|--csv] [-o FILE]\n"
    "       vornel-chart --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "report  writes the report pages of the chart in FILE (VORNEL.COR when none\n"
    "        is named) to standard output, as the print program sends them to\n"
    "        the printer, without the printer's on and off codes: the pages the\n"
    "        file's print options choose, or those named by --pages, a list\n"
    "        separated by commas of natal, classical, astrodynes, aspects,\n"
    "        midpoints, derived, derived-aspects, derived-midpoints, timelines.\n"
    "        --years N: years of transit or progressed pages, 1 to 5.\n"
    "wheel   writes the chart wheel as SVG to standard output, or to FILE.svg.\n"
    "import  writes an environment file for each chart of an AAF or CSV file,\n"
    "        into DIR (the current folder when none is named), named after the\n"
    "        client; an existing file is replaced only with --force. Each row\n"
    "        refused is named on standard error with its line and why.\n"
    "export  writes the charts of the environment files as AAF (--aaf, the\n"
    "        default) or CSV (--csv, or -o FILE.csv) to standard output or FILE.\n"
    "\n"
    "Exit status: 0 done; 1 a file missing or damaged, or holding no valid\n"
    "chart, or a row refused (the reason on standard error); 2 wrong usage.\n";

// The names of --pages, in the order of the print options.
const char* const kPageNames[core::kPrintOptionCount] = {
    "natal",   "classical",       "astrodynes",        "aspects",   "midpoints",
    "derived", "derived-aspects", "derived-midpoints", "timelines",
};

constexpr int16_t kFewestYears = 1;

struct Request {
    std::string command;
    std::string file = "VORNEL.COR";
    std::string output;  // empty: standard output
    bool pages_given = false;
    int16_t pages[core::kPrintOptionCount] = {};
    int16_t years = 0;  // 0: as the file says
};

// The report's own stream and the first error its run logged.
std::FILE* report_out = nullptr;
std::string report_error;

bool parse_pages(const std::string& list, Request& request) {
    request.pages_given = true;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, comma - start);
        int found = -1;
        for (int i = 0; i < core::kPrintOptionCount; ++i)
            if (name == kPageNames[i]) found = i;
        if (found < 0) return false;
        request.pages[found] = 1;
        start = comma + 1;
    }
    return true;
}

bool parse_years(const std::string& text, Request& request) {
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int years = std::atoi(text.c_str());
    if (years < kFewestYears || years > print::kMaxYears) return false;
    request.years = static_cast<int16_t>(years);
    return true;
}

// Answers false for a command line the program does not take.
bool parse(int argc, const char* const* argv, Request& request) {
    request.command = argv[1];
    const bool report = request.command == "report";
    if (!report && request.command != "wheel") return false;
    bool file_named = false;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool has_value = i + 1 < argc;
        if (report && argument == "--pages" && has_value) {
            if (!parse_pages(argv[++i], request)) return false;
        } else if (report && argument == "--years" && has_value) {
            if (!parse_years(argv[++i], request)) return false;
        } else if (!report && argument == "-o" && has_value) {
            request.output = argv[++i];
        } else if (!argument.empty() && argument[0] != '-' && !file_named) {
            request.file = argument;
            file_named = true;
        } else {
            return false;
        }
    }
    return true;
}

bool write_report(const Request& request, std::FILE* out, std::string& reason) {
    if (request.pages_given)
        std::memcpy(core::record.print_options, request.pages, sizeof request.pages);
    if (request.years != 0) core::record.years = request.years;
    report_out = out;
    report_error.clear();
    print::install_page_sink(
        {[](uint8_t byte) { std::fputc(byte, report_out); }, [] { return false; },
         [](const char* text) {
             const char* kError = "-->ERROR:  ";
             if (report_error.empty() && std::strncmp(text, kError, std::strlen(kError)) == 0)
                 report_error = text + std::strlen(kError);
         }});
    print::print_report();
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        reason = "the report could not be written";
        return false;
    }
    if (!report_error.empty()) {
        reason = "report incomplete: " + report_error;
        return false;
    }
    return true;
}

bool write_wheel(const Request& request, std::FILE* out, std::string& reason) {
    if (wheel::calc_wheel_charts() == 0) {
        reason = "the chart could not be calculated";
        return false;
    }
    const std::string svg =
        wheel::wheel_svg(wheel::wheel_input_of_record(), wheel::wheel_title_of_record());
    if (request.output.empty()) {
        if (std::fwrite(svg.data(), 1, svg.size(), out) == svg.size() && std::fflush(out) == 0)
            return true;
        reason = "the wheel could not be written";
        return false;
    }
    if (core::write_file_atomically(request.output, svg.data(), svg.size())) return true;
    reason = "cannot write " + request.output;
    return false;
}

}  // namespace

int run_chart_command(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(out, "%s%s", kUsage, kHelp);
        return kChartDone;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fprintf(out, "vornel-chart %s\n", core::kVersionText);
        return kChartDone;
    }
    if (argc >= 2 && std::strcmp(argv[1], "import") == 0)
        return run_import(argc - 1, argv + 1, out, err);
    if (argc >= 2 && std::strcmp(argv[1], "export") == 0)
        return run_export(argc - 1, argv + 1, out, err);
    Request request;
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
    const bool done = request.command == "report" ? write_report(request, out, reason)
                                                  : write_wheel(request, out, reason);
    if (done) return kChartDone;
    std::fprintf(err, "vornel-chart: %s: %s\n", request.file.c_str(), reason.c_str());
    return kChartFileFault;
}

}  // namespace chart
