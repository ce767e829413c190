/*
 * Reads AAF and CSV files chart by chart through an ExchangeReader, which carries the open file,
 * the line count and, for CSV, the columns found in the header. Opening picks the format from the
 * extension and uses up the CSV header, so the first row read is data. Each read then takes two
 * steps: the lines of one chart are gathered as an ExchangeText, which moves the reader on, and
 * that text is made a row, which leaves the reader alone. An AAF record ends only where the next
 * begins, so the reader holds that first line over to the next call.
 */
#include "chart/exchange_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "chart/aaf_format.h"
#include "core/files.h"

namespace chart {

namespace {

// Lines longer than this are no charts of either format.
constexpr std::size_t kLongestLine = 4096;

// The extension with its dot, ASCII letters lowered: Chart.AAF gives .aaf. A name without a dot
// gives an empty text, which matches no format.
std::string lower_case_extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string extension = name.substr(dot);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

// The next line without its CR LF or LF; false at the end of the file. A
// line too long is cut, and too_long says so.
bool read_line(ExchangeReader& reader, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    // A line in pieces of a buffer, each ending in its newline or not.
    char piece[512];
    bool ended = false;
    // fgets stops at a newline or a full piece, so a line of 1000 characters comes in two pieces
    // and only the second ends it.
    while (!ended && std::fgets(piece, sizeof piece, reader.file) != nullptr) {
        std::size_t length = std::strlen(piece);
        ended = length > 0 && piece[length - 1] == '\n';
        if (ended) --length;
        // What the line may still take; the min keeps the unsigned subtraction from wrapping.
        // Beyond the limit the loop goes on reading without storing, so the next call starts at a
        // new line and not in the middle of this one.
        const std::size_t room = kLongestLine - std::min(kLongestLine, line.size());
        too_long = too_long || length > room;
        line.append(piece, std::min(length, room));
        if (length == 0 && !ended) break;
    }
    // A last line without a newline still counts as a line; only the end of the file with nothing
    // read returns false.
    if (!ended && line.empty() && !too_long) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++reader.line_number;
    return true;
}

// Searching backwards from position 0 can match only at the very start, so the rest of the line is
// not scanned.
bool starts_record(const std::string& line) {
    return line.rfind("#A93:", 0) == 0;
}

bool read_aaf_text(ExchangeReader& reader, ExchangeText& text) {
    std::string line;
    bool too_long = false;
    // A non-empty next_line is the start of a record held over from the call before. Otherwise
    // lines are skipped up to the first such start, so text ahead of the first record is dropped.
    while (reader.next_line.empty()) {
        if (!read_line(reader, line, too_long)) return false;
        if (starts_record(line)) {
            reader.next_line = line;
            reader.next_line_number = reader.line_number;
        }
    }
    // The line number was kept with the held line, since reader.line_number may have moved on by
    // the time the record is returned.
    text.line = reader.next_line_number;
    text.chunks.assign(1, reader.next_line);
    text.too_long = false;
    // Emptied so that after the last record the next call searches again, meets the end of the
    // file and returns false.
    reader.next_line.clear();
    while (read_line(reader, line, too_long)) {
        if (starts_record(line)) {
            reader.next_line = line;
            reader.next_line_number = reader.line_number;
            break;
        }
        text.too_long = text.too_long || too_long;
        // A blank line neither ends the record nor adds to a chunk; only a new start line or the
        // end of the file closes it.
        if (line.empty()) continue;
        // A line that begins no chunk goes on the one before.
        if (line[0] == '#')
            text.chunks.push_back(line);
        else
            text.chunks.back() += line;
    }
    return true;
}

bool read_csv_text(ExchangeReader& reader, ExchangeText& text) {
    text.chunks.resize(1);
    // Blank lines between rows are skipped but still counted, so the row's line number matches the
    // file.
    do {
        if (!read_line(reader, text.chunks[0], text.too_long)) return false;
    } while (trimmed(text.chunks[0]).empty());
    text.line = reader.line_number;
    return true;
}

}  // namespace

// Leaves format as it was when it returns false; run_export relies on this for its default.
bool format_of_file_name(const std::string& name, ExchangeFormat& format) {
    const std::string extension = lower_case_extension(name);
    if (extension == ".aaf")
        format = ExchangeFormat::kAaf;
    else if (extension == ".csv")
        format = ExchangeFormat::kCsv;
    else
        return false;
    return true;
}

namespace {

bool open_and_read_header(const std::string& name, ExchangeReader& reader, std::string& reason,
                          std::vector<std::string>& ignored) {
    // Drops whatever an earlier file left, its line count and held line included; an open file has
    // to be closed before this.
    reader = ExchangeReader{};
    if (!format_of_file_name(name, reader.format)) {
        reason = "not a .aaf or .csv file";
        return false;
    }
    // Cleared first so that a null file with errno still 0 can be told from a failed system call
    // and gets a reason of its own.
    errno = 0;
    reader.file = core::open_regular_file(name);
    if (reader.file == nullptr) {
        reason = errno != 0 ? std::strerror(errno) : "not a regular file";
        return false;
    }
    if (reader.format == ExchangeFormat::kAaf) return true;
    std::string header;
    bool too_long = false;
    std::vector<std::string> fields;
    if (!read_line(reader, header, too_long) || too_long || !split_csv_line(header, fields)) {
        reason = "no header line";
    } else {
        reason = read_csv_header(fields, reader.columns, ignored);
        if (reason.empty()) return true;
    }
    // Closed here on failure, so a caller closes only a reader that was opened with success.
    close_exchange_file(reader);
    return false;
}

}  // namespace

bool open_exchange_file(const std::string& name, ExchangeReader& reader, std::FILE* err) {
    std::string reason;
    std::vector<std::string> ignored;
    if (!open_and_read_header(name, reader, reason, ignored)) {
        std::fprintf(err, "vornel-chart: %s: %s\n", name.c_str(), reason.c_str());
        return false;
    }
    // Told only once the file is open and its header accepted; these columns do not stop the
    // import.
    for (const std::string& column : ignored)
        std::fprintf(err, "%s: column %s not kept\n", name.c_str(), column.c_str());
    return true;
}

// Notes come before the refusal, and a row with neither prints nothing.
void say_exchange_row(std::FILE* err, const std::string& file, const ExchangeRow& row) {
    for (const std::string& note : row.notes)
        std::fprintf(err, "%s: line %d: %s\n", file.c_str(), row.line, note.c_str());
    if (!row.refusal.empty())
        std::fprintf(err, "%s: line %d: %s\n", file.c_str(), row.line, row.refusal.c_str());
}

bool read_exchange_text(ExchangeReader& reader, ExchangeText& text) {
    return reader.format == ExchangeFormat::kAaf ? read_aaf_text(reader, text)
                                                 : read_csv_text(reader, text);
}

ExchangeRow exchange_row_of(const ExchangeReader& reader, const ExchangeText& text) {
    // Tested before any parsing, because a cut line could still read as a chart with wrong or
    // lacking fields.
    if (text.too_long) return ExchangeRow{text.line, "line too long", {}, {}};
    if (reader.format == ExchangeFormat::kAaf) return aaf_row_of({text.line, text.chunks});
    std::vector<std::string> fields;
    // A CSV row is always one line of the file, so a quoted field cannot run on to the next line.
    if (!split_csv_line(text.chunks[0], fields))
        return ExchangeRow{text.line, "a quote left open", {}, {}};
    return csv_row_of(fields, reader.columns, text.line);
}

bool read_exchange_row(ExchangeReader& reader, ExchangeRow& row) {
    ExchangeText text;
    if (!read_exchange_text(reader, text)) return false;
    // The whole row is replaced, so a caller may reuse one ExchangeRow without notes or a refusal
    // carrying over.
    row = exchange_row_of(reader, text);
    return true;
}

void close_exchange_file(ExchangeReader& reader) {
    if (reader.file != nullptr) std::fclose(reader.file);
    // Set to null so that closing a second time does nothing.
    reader.file = nullptr;
}

}  // namespace chart
