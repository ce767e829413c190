/*
 * Reads a text file of keywords and changes the core record line by line. Each piece read goes to
 * apply_command_line, which looks its first token up in kKeywords and calls the handler there with
 * the position where the values start; handlers read these with scan_token. A handler reports a
 * refused line through the shared variable refusal, which apply_command_file clears before each
 * piece and reads after it, so pieces must be applied one at a time. Whether a keyword changed
 * something is found by comparing the record before and after, not told by the handler.
 */
#include "core/command_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/aspect_command_lines.h"
#include "core/chart_settings.h"
#include "core/colour_sets.h"
#include "core/core_record.h"
#include "core/files.h"

namespace core {

namespace {

// fgets keeps a byte for the terminator, so a piece holds at most 79 characters. Each piece is
// searched for a keyword from its own start.
constexpr std::size_t kLineReadBytes = 80;
// One less than the code arrays hold, which leaves room for the closing zero.
constexpr std::size_t kMaxPrinterCodes = 8;
// Far beyond any real command file; the rest of a longer one is ignored.
constexpr long kMostCommandBytes = 64 * 1024;

bool is_token_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Why the line being applied was refused, set by its handler.
const char* refusal = nullptr;

// The line as it was typed, without its line end.
std::string typed_text(const char* line) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Rebuilds a zero-terminated code list from the values "v, v, ..." at position.
void set_code_list(uint8_t (&codes)[9], const char* line, std::size_t position) {
    std::size_t count = 0;
    std::string token;
    for (;;) {
        position += scan_token(line, position, token);
        const int value = token_number(token);
        // Values outside 1-127 are passed over without ending the list: "27,300,69" stores 27, 69,
        // 0. A zero could not be stored, since it marks the end.
        if (value >= 1 && value <= 127) codes[count++] = static_cast<uint8_t>(value);
        if (line[position] != ',' || count == kMaxPrinterCodes) break;
        ++position;
    }
    codes[count] = 0;
}

void set_printer_on(CoreRecord& record, const char* line, std::size_t position) {
    set_code_list(record.printer_on_codes, line, position);
}

void set_printer_off(CoreRecord& record, const char* line, std::size_t position) {
    set_code_list(record.printer_off_codes, line, position);
}

void set_colour(CoreRecord& record, const char*, std::size_t) {
    std::memcpy(record.colours, kColourSet, sizeof kColourSet);
}

void set_monochrome(CoreRecord& record, const char*, std::size_t) {
    std::memcpy(record.colours, kMonochromeSet, sizeof kMonochromeSet);
}

void set_years(CoreRecord& record, const char* line, std::size_t position) {
    std::string token;
    scan_token(line, position, token);
    const int years = token_number(token);
    // A number outside 1-5 leaves the record as it was, without a refusal.
    if (years >= 1 && years <= 5) record.years = static_cast<int16_t>(years);
}

void set_debug_dumps(CoreRecord& record, const char*, std::size_t) {
    record.debug_dumps = 1;
}

// Names are compared with scanned tokens, so they must be in capitals and without blanks.
struct ChoiceName {
    const char* name;
    int16_t value;
};
constexpr ChoiceName kEphemerides[] = {
    {"BUILTIN", kBuiltinEphemeris},
    {"PRECISE", kPreciseEphemeris},
};
constexpr ChoiceName kProgressionYears[] = {
    {"JULIAN", kJulianProgressionYear},
    {"TROPICAL", kTropicalProgressionYear},
};

// The value the token at position names in the table, or -1 for none.
template <std::size_t N>
int16_t named_choice(const ChoiceName (&names)[N], const char* line, std::size_t position) {
    std::string token;
    scan_token(line, position, token);
    for (const ChoiceName& entry : names)
        if (token == entry.name) return entry.value;
    return -1;
}

void set_ephemeris(CoreRecord& record, const char* line, std::size_t position) {
    const int16_t ephemeris = named_choice(kEphemerides, line, position);
    // Choosing the value already set returns early, so that a line applied again at every start
    // does not throw away the cached charts.
    if (ephemeris < 0 || ephemeris == record.ephemeris) return;
    record.ephemeris = ephemeris;
    drop_cached_charts(record);
}

void set_progression_year(CoreRecord& record, const char* line, std::size_t position) {
    const int16_t year = named_choice(kProgressionYears, line, position);
    if (year < 0 || year == record.progression_year) return;
    record.progression_year = year;
    drop_cached_charts(record);
}

// The value after "=" as the index of a name of the table (blanks dropped,
// as the scanner drops them); -1 when it names none.
template <int N>
int16_t named_value(const char* const (&names)[N], const char* line, std::size_t position) {
    std::string token;
    scan_token(line, position, token);
    for (int16_t value = 0; value < N; ++value) {
        std::string name;
        // Blanks are dropped from the table's name because the scanned token has none: "whole
        // sign" is scanned as WHOLESIGN and matches "WHOLE SIGN", value 3.
        for (const char* c = names[value]; *c != '\0'; ++c)
            if (*c != ' ') name += *c;
        if (token == name) return value;
    }
    return -1;
}

// A setting chosen by the name of its value in a table of names.
template <int16_t CoreRecord::*Setting, const auto& Names>
void set_named_setting(CoreRecord& record, const char* line, std::size_t position) {
    // The field and the table are template arguments, so that each setting gets a function of the
    // plain signature that Keyword::apply needs.
    const int16_t value = named_value(Names, line, position);
    if (value < 0 || value == record.*Setting) return;
    record.*Setting = value;
    drop_cached_charts(record);
}

constexpr const char* kPointsForm = "expected POINTS=CHIRON,LILITH (one or both) or NONE";

// The extra points, with a body count of 17 plus the points chosen.
void set_points(CoreRecord& record, const char* line, std::size_t position) {
    const int16_t points = named_points(line, position);
    if (points < 0) {
        refuse_command_line(kPointsForm);
        return;
    }
    // Choosing points writes both extra_points and body_count, so the whole record is compared: a
    // body count that did not fit the points also drops the cached charts.
    const CoreRecord before = record;
    choose_extra_points(record, points);
    if (std::memcmp(&before, &record, sizeof record) != 0) drop_cached_charts(record);
}

// With needs_equals set, apply runs only when "=" directly follows the scanned keyword; otherwise
// it gets the position where the scan stopped.
struct Keyword {
    const char* name;
    bool needs_equals;
    // position: the first character after the keyword, or after its "=".
    void (*apply)(CoreRecord& record, const char* line, std::size_t position);
};

// The whole token must equal a name, so the order of entries does not matter and MONO cannot hide
// MONOCHROME. Since blanks are skipped, "COLOR 2" is scanned as COLOR2 and matches nothing.
constexpr Keyword kKeywords[] = {
    {"PRINTERON", true, set_printer_on},
    {"PRINTEROFF", true, set_printer_off},
    {"COLOR", false, set_colour},
    {"MONOCHROME", false, set_monochrome},
    {"MONO", false, set_monochrome},
    {"YEARS", true, set_years},
    {"BRAMBEX", false, set_debug_dumps},
    {"EPHEMERIS", true, set_ephemeris},
    {"PROGYEAR", true, set_progression_year},
    {"HOUSES", true, set_named_setting<&CoreRecord::house_system, kHouseSystemNames>},
    {"AYANAMSA", true, set_named_setting<&CoreRecord::ayanamsa, kAyanamsaNames>},
    {"NODE", true, set_named_setting<&CoreRecord::node_kind, kNodeNames>},
    {"POINTS", true, set_points},
    // These two check their "=" themselves, so that a line without one is logged.
    {"ORBS", false, set_orbs},
    {"FORTUNE", false, set_fortune},
};

}  // namespace

int16_t named_points(const char* line, std::size_t position) {
    int16_t points = 0;
    std::string token;
    for (;;) {
        position += scan_token(line, position, token);
        int16_t bit = 0;
        for (int16_t point = 0; point < kPointKinds; ++point)
            if (token == kPointNames[point]) bit = static_cast<int16_t>(1 << point);
        // An empty token is refused here as well, so "CHIRON," gives -1. NONE only adds no bit:
        // "NONE,LILITH" gives 2, and "CHIRON,LILITH" gives 1 | 2 = 3.
        if (bit == 0 && token != "NONE") return -1;
        points = static_cast<int16_t>(points | bit);
        if (line[position] != ',') break;
        ++position;
    }
    // The scan has already skipped a line end as a blank, so anything but the terminator here is
    // stray text.
    return line[position] == '\0' ? points : -1;
}

// Only the pointer is kept, so the text must last until apply_command_file has added it to its
// list; a string constant does.
void refuse_command_line(const char* why) {
    refusal = why;
}

void drop_cached_charts(CoreRecord& record) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        record.moment_done[slot] = 0;
        record.positions_done[slot] = 0;
        record.analysis_done[slot] = 0;
    }
}

// Blanks inside a word are skipped too: "Printer on=27" gives PRINTERON and returns 10, the index
// of "=". The position must not lie beyond the terminator.
std::size_t scan_token(const char* line, std::size_t position, std::string& token) {
    token.clear();
    std::size_t consumed = 0;
    for (char c = line[position]; c != '\0'; c = line[position + consumed]) {
        if (is_token_char(c))
            token += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        else if (!is_blank(c))
            break;
        ++consumed;
    }
    return consumed;
}

int token_number(const std::string& token) {
    int value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > 99999)  // far beyond every accepted value; keeps the sum in range
            value = 99999;
    }
    return value;
}

const char* apply_command_line(CoreRecord& record, const char* line) {
    std::string keyword;
    const std::size_t position = scan_token(line, 0, keyword);
    for (const Keyword& entry : kKeywords) {
        if (keyword != entry.name) continue;
        if (!entry.needs_equals)
            entry.apply(record, line, position);
        else if (line[position] == '=')
            entry.apply(record, line, position + 1);
        // The name is returned even when a required "=" is missing and no handler ran, so a result
        // other than null does not mean that the record changed.
        return entry.name;
    }
    return nullptr;
}

std::vector<std::string> apply_command_file(CoreRecord& record, const char* name,
                                            std::vector<std::string>* refused) {
    std::vector<std::string> changed_by;
    std::FILE* file = open_regular_file(name);
    if (file == nullptr) return changed_by;
    char line[kLineReadBytes];
    CoreRecord before;
    // A long line is taken in pieces; each piece reports the line it is part of.
    int line_number = 1;
    for (;;) {
        const long position = std::ftell(file);
        if (position < 0 || position >= kMostCommandBytes) break;
        // The extra 1 is for the terminator: at position 65530 room is 7, so at most 6 characters
        // are read, up to the limit exactly. Below the limit room is at least 2, so each read can
        // advance.
        const long room = std::min<long>(sizeof line, kMostCommandBytes - position + 1);
        if (std::fgets(line, static_cast<int>(room), file) == nullptr) break;
        before = record;
        // Cleared for each piece, or the reason for an earlier refusal would be reported again for
        // this one.
        refusal = nullptr;
        const char* keyword = apply_command_line(record, line);
        // A line that sets what the record already holds leaves its bytes equal and is not listed;
        // the search keeps a keyword used twice from being listed twice.
        if (keyword != nullptr && std::memcmp(&before, &record, sizeof record) != 0 &&
            std::find(changed_by.begin(), changed_by.end(), keyword) == changed_by.end())
            changed_by.push_back(keyword);
        if (refusal != nullptr && refused != nullptr)
            refused->push_back("line " + std::to_string(line_number) + ": " + typed_text(line) +
                               ": " + refusal);
        if (std::strchr(line, '\n') != nullptr) ++line_number;
    }
    std::fclose(file);
    return changed_by;
}

}  // namespace core
