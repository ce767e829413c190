/*
 * Turns exchange files into environment files and back for the two subcommands. An import pulls
 * rows one at a time from an ExchangeReader, builds a record for each row not already refused and
 * writes it under a stem unique within the run. An export loads each environment file, gathers its
 * charts as one text and writes that text once at the end. In both, a chart or file that fails is
 * reported and the loop goes on, so the exit code can tell of a fault although other charts were
 * written.
 */
#include "chart/exchange_commands.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "chart/aaf_format.h"
#include "chart/chart_command.h"
#include "chart/chart_file.h"
#include "chart/csv_format.h"
#include "chart/exchange_files.h"
#include "core/core_file.h"
#include "core/files.h"
#include "core/record_ranges.h"
#include "wheel/wheel_svg.h"

namespace chart {

namespace {

// Longest file stem, counting the digits that unique_stem puts at its end.
constexpr std::size_t kStemLength = 8;

// Changes ASCII letters only, whatever the locale; unique_stem compares stems through it, so names
// differing only in case count as the same.
std::string upper_case(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The client's stem, or it cut and numbered (JOHN_SM2, JOHN_S10) until no
// chart of this run has it.
std::string unique_stem(const std::string& stem, std::set<std::string>& taken) {
    std::string candidate = stem;
    // The insert both tests and reserves the name: second is false when the set already holds it.
    // Numbering starts at 2, so a second ANN becomes ANN2.
    for (int number = 2; !taken.insert(upper_case(candidate)).second; ++number) {
        const std::string digits = std::to_string(number);
        // Each try starts again from the stem, not from the last candidate, so the digits replace
        // one another instead of piling up. The stem gives up as many characters as the digits
        // need.
        candidate = stem.substr(0, kStemLength - digits.size()) + digits;
    }
    return candidate;
}

struct ImportRequest {
    std::string file;
    std::string directory = ".";
    bool force = false;
};

// Takes one file and the options in any order. A second file, an unknown option or a --dir with
// nothing after it falls through to the last branch and is a usage fault.
bool parse_import(int argc, const char* const* argv, ImportRequest& request) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--dir" && i + 1 < argc)
            request.directory = argv[++i];
        else if (argument == "--force")
            request.force = true;
        else if (!argument.empty() && argument[0] != '-' && request.file.empty())
            request.file = argument;
        else
            return false;
    }
    return !request.file.empty();
}

// Writes the row's chart to its environment file; false, with the row's
// refusal set, when it is not written.
bool import_row(const ImportRequest& request, ExchangeRow& row, std::set<std::string>& taken,
                std::FILE* out) {
    // Static, so one record serves all rows; build_natal_record fills it anew for each, and two
    // imports must not run at once.
    static core::CoreRecord record;
    std::string cut;
    build_natal_record(row.chart, record, cut);
    if (!cut.empty()) row.notes.push_back(cut);
    // A year beyond the built-in theory's is one the precise library covers.
    if (!exchange_chart_refusal(row.chart, core::kBuiltinEphemeris).empty()) {
        // Set after build_natal_record, which makes the whole record ready and so has to come
        // first.
        record.ephemeris = core::kPreciseEphemeris;
        const core::FieldBounds years = core::ephemeris_year_bounds(core::kBuiltinEphemeris);
        row.notes.push_back("year " + std::to_string(row.chart.year) +
                            " lies beyond the built-in theory's " + std::to_string(years.low) +
                            " to " + std::to_string(years.high) +
                            ": kept with the precise ephemeris");
    }
    // The stem comes from the record's own chart fields, so different charts can arrive at the
    // same one; taken keeps them apart even under --force, which would otherwise let a later row
    // replace an earlier one.
    const std::string stem = unique_stem(wheel::file_stem_of_chart(record.chart_input[0]), taken);
    const std::string path = request.directory + "/" + stem + ".COR";
    // The resolved name is used for the test, the write and the messages alike, so that all of
    // them speak of the same file.
    const std::string existing = core::resolve_file_name(path);
    if (!request.force && core::core_file_exists(existing.c_str())) {
        row.refusal = existing + " exists (--force replaces it)";
        return false;
    }
    if (!core::write_core_file(existing.c_str(), core::kCoreRecordSize, &record)) {
        row.refusal = "cannot write " + existing + ": " + std::strerror(errno);
        return false;
    }
    std::fprintf(out, "%s\t%s\n", existing.c_str(), row.chart.name.c_str());
    return true;
}

struct ExportRequest {
    std::vector<std::string> files;
    std::string output;  // empty: standard output
    bool format_given = false;
    ExchangeFormat format = ExchangeFormat::kAaf;
};

// Naming the format twice is a usage fault, even when both times it is the same; a repeated -o
// replaces the one before.
bool parse_export(int argc, const char* const* argv, ExportRequest& request) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--aaf" || argument == "--csv") {
            if (request.format_given) return false;
            request.format_given = true;
            request.format = argument == "--aaf" ? ExchangeFormat::kAaf : ExchangeFormat::kCsv;
        } else if (argument == "-o" && i + 1 < argc) {
            request.output = argv[++i];
        } else if (!argument.empty() && argument[0] != '-') {
            request.files.push_back(argument);
        } else {
            return false;
        }
    }
    // Looked at after the loop because -o may stand before --aaf or --csv, which win over the
    // extension. An extension that is neither leaves the format at AAF: -o charts.txt gives AAF
    // text.
    if (!request.format_given && !request.output.empty())
        format_of_file_name(request.output, request.format);
    return !request.files.empty();
}

// The charts a file holds: both of a comparison, else the current slot's.
void export_charts(const core::CoreRecord& record, ExchangeFormat format, std::string& text) {
    const int16_t current = core::bounded_slot(record.current_slot);
    for (int16_t slot = 0; slot < core::kSlotCount; ++slot) {
        // With current slot 1, a file that is no comparison gives slot 1 alone, while a comparison
        // gives slot 0 and then slot 1.
        if (record.chart_type != core::kComparative && slot != current) continue;
        const ExchangeChart chart = exchange_chart_of(record, slot);
        text += format == ExchangeFormat::kAaf ? aaf_text_of(chart) : csv_text_of(chart);
    }
}

}  // namespace

int run_import(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    ImportRequest request;
    if (!parse_import(argc, argv, request)) {
        std::fputs("Usage: vornel-chart import FILE.aaf|FILE.csv [--dir DIR] [--force]\n", err);
        return kChartUsage;
    }
    ExchangeReader reader;
    if (!open_exchange_file(request.file, reader, err)) return kChartFileFault;
    std::set<std::string> taken;
    bool any_refused = false;
    ExchangeRow row;
    while (read_exchange_row(reader, row)) {
        if (row.refusal.empty()) import_row(request, row, taken, out);
        // Tested after import_row, which can set a refusal of its own; the row is said last for
        // the same reason.
        any_refused = any_refused || !row.refusal.empty();
        say_exchange_row(err, request.file, row);
    }
    close_exchange_file(reader);
    return any_refused ? kChartFileFault : kChartDone;
}

int run_export(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    ExportRequest request;
    if (!parse_export(argc, argv, request)) {
        std::fputs("Usage: vornel-chart export FILE.COR... [--aaf|--csv] [-o FILE]\n", err);
        return kChartUsage;
    }
    // The CSV header is written once, ahead of the charts of all files; AAF text starts empty.
    std::string text = request.format == ExchangeFormat::kCsv ? csv_header_text() : "";
    bool any_refused = false;
    static core::CoreRecord record;
    for (const std::string& file : request.files) {
        std::string reason;
        if (!load_chart_file(file, record, reason)) {
            std::fprintf(err, "vornel-chart: %s: %s\n", file.c_str(), reason.c_str());
            // A file that cannot be loaded is passed over, and the charts of the others are still
            // written.
            any_refused = true;
            continue;
        }
        export_charts(record, request.format, text);
    }
    if (request.output.empty()) {
        // The flush belongs to the test: a short text may sit in the stream's buffer, and a full
        // disk would show only when it is flushed.
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
            std::fputs("vornel-chart: the charts could not be written\n", err);
            return kChartFileFault;
        }
    } else if (!core::write_file_atomically(request.output, text.data(), text.size())) {
        std::fprintf(err, "vornel-chart: cannot write %s: %s\n", request.output.c_str(),
                     std::strerror(errno));
        return kChartFileFault;
    }
    return any_refused ? kChartFileFault : kChartDone;
}

}  // namespace chart
