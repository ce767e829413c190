/*
 * Turns lines of comma-separated values into charts, and charts back into lines. A line is split
 * into fields, the header's fields become column positions, and those positions then serve to read
 * each row. A row that cannot be taken carries its reason in refusal, while an accepted one may
 * carry notes. The readers here settle only whether a text has the right form; most ranges are
 * left to exchange_chart_refusal at the end of csv_row_of.
 */
#include "chart/csv_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "core/zone_offset.h"

namespace chart {

namespace {

// The pointer to member lets read_csv_header look up, test and set the columns in one loop, so a
// new column needs a row in the table rather than another branch.
struct ColumnName {
    const char* name;
    int CsvColumns::*column;
    bool required;
};

// The columns a header may name; a file without a required one is no file
// of charts (and one without utc_offset needs zone).
constexpr ColumnName kColumnNames[] = {
    {"name", &CsvColumns::name, false},         {"date", &CsvColumns::date, true},
    {"time", &CsvColumns::time, true},          {"utc_offset", &CsvColumns::utc_offset, false},
    {"zone", &CsvColumns::zone, false},         {"place", &CsvColumns::place, false},
    {"latitude", &CsvColumns::latitude, true},  {"longitude", &CsvColumns::longitude, true},
    {"calendar", &CsvColumns::calendar, false},
};

// Changes ASCII letters only, whatever the locale, and leaves the bytes of UTF-8 letters alone.
std::string lower_case(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Numbers joined by one separator, each of the given count of digits (the
// first may have more when its count is 0): "2025-01-31", "14:30:05".
bool read_digit_groups(const std::string& text, char separator, const int* widths, int count,
                       int* values) {
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        // Every group but the first must follow a separator; the test itself steps over it.
        if (i > 0 && (at >= text.size() || text[at++] != separator)) return false;
        const std::size_t end = std::min(text.find(separator, at), text.size());
        const std::string group = text.substr(at, end - at);
        // The width must match exactly, so "2025-1-31" is refused rather than guessed at.
        if (static_cast<int>(group.size()) != widths[i] || !read_number(group, 9999, values[i]))
            return false;
        at = end;
    }
    // Anything left after the last group refuses the text, such as the final dash of
    // "2025-01-31-".
    return at == text.size();
}

// Checks the form only: "2025-13-40" passes here and is refused later for its month.
bool read_date(const std::string& text, ExchangeChart& chart) {
    constexpr int kWidths[] = {4, 2, 2};
    int values[3];
    if (!read_digit_groups(text, '-', kWidths, 3, values)) return false;
    chart.year = values[0];
    chart.month = values[1];
    chart.day = values[2];
    return true;
}

// G or J; left empty, the calendar the date had where it was written.
bool read_calendar(const std::string& text, ExchangeChart& chart) {
    // Uses the chart's date, which must therefore have been read before.
    if (text.empty())
        chart.calendar = default_calendar(chart.year, chart.month, chart.day);
    else if (text == "G" || text == "g")
        chart.calendar = core::kGregorian;
    else if (text == "J" || text == "j")
        chart.calendar = core::kJulian;
    else
        return false;
    return true;
}

// Hours are not limited here, since the same reader serves clock times and offsets, whose limits
// differ; exchange_chart_refusal applies both.
bool read_clock(const std::string& text, int& hours, int& minutes, int& seconds) {
    constexpr int kWidths[] = {2, 2, 2};
    int values[3] = {};
    // "14:30" has five characters and two groups, and its seconds stay 0; a longer text must have
    // all three groups.
    const int groups = text.size() > 5 ? 3 : 2;
    if (!read_digit_groups(text, ':', kWidths, groups, values)) return false;
    hours = values[0];
    minutes = values[1];
    seconds = values[2];
    return minutes < 60 && seconds < 60;
}

// "+05:30", "-03:00", "+00:39:56"; without a sign, east.
bool read_offset(const std::string& text, int32_t& east_seconds) {
    const bool signed_text = !text.empty() && (text[0] == '+' || text[0] == '-');
    int hours = 0, minutes = 0, seconds = 0;
    if (!read_clock(signed_text ? text.substr(1) : text, hours, minutes, seconds)) return false;
    // The sign applies to the whole sum, not to the hours alone: "-03:30" gives -(10800 + 1800) =
    // -12600.
    east_seconds =
        (signed_text && text[0] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60 + seconds);
    return true;
}

// Decimal degrees to the nearest minute of arc.
bool read_degrees(const std::string& text, int limit_minutes, int& minutes) {
    // strtod would read an empty text as 0 and leave end on the terminator, so a blank field would
    // pass as the equator or Greenwich.
    if (text.empty()) return false;
    char* end = nullptr;
    const double degrees = std::strtod(text.c_str(), &end);
    // The size is tested before rounding, so that a huge number never reaches the conversion to
    // int. The half minute of slack admits values that still round to the limit.
    if (*end != 0 || !std::isfinite(degrees) || std::fabs(degrees) * 60 > limit_minutes + 0.5)
        return false;
    // "51.5" gives 3090 and "-0.1275", which is -7.65 minutes, gives -8. A value exactly half a
    // minute over the limit rounds away from zero and is caught by the next line.
    minutes = static_cast<int>(std::lround(degrees * 60));
    return std::abs(minutes) <= limit_minutes;
}

// A column the header lacks has position -1 and reads as an empty field, so missing and blank are
// treated alike.
std::string field_at(const std::vector<std::string>& fields, int column) {
    return column >= 0 && column < static_cast<int>(fields.size()) ? fields[column] : "";
}

// The offset a named zone gives the chart's local clock: before the zone
// kept standard time, the local mean time of the longitude, as the atlas
// takes it.
std::string zone_offset_of(const std::string& zone, ExchangeRow& row) {
    ExchangeChart& chart = row.chart;
    const core::ZoneReading reading = core::read_zone_offset(
        zone.c_str(), {chart.year, chart.month, chart.day, chart.hour, chart.minute, chart.second});
    if (reading.fit == core::ZoneFit::kUnknownZone)
        return "zone " + zone + " is not in the system's zone database";
    // The longitude counts east as positive here and is negated for mean_time_offset; it must have
    // been read before the zone is worked out.
    chart.east_offset_seconds =
        reading.mean_time ? core::mean_time_offset(-chart.longitude_minutes, reading.east_seconds)
                          : reading.east_seconds;
    // A skipped or doubled hour does not refuse the row: an offset is still chosen, and the note
    // tells which.
    if (reading.fit == core::ZoneFit::kGap)
        row.notes.push_back("the clocks of " + zone +
                            " skipped this time; the offset before the change taken");
    if (reading.fit == core::ZoneFit::kFold)
        row.notes.push_back("this time came twice in " + zone + "; the first taken");
    return "";
}

std::string quoted(const std::string& text) {
    // Blanks at the ends call for quotes too, since split_csv_line trims fields that are not
    // quoted.
    if (text.find_first_of(",\"") == std::string::npos && text == trimmed(text)) return text;
    std::string result = "\"";
    for (const char c : text) {
        result += c;
        if (c == '"') result += '"';
    }
    return result + "\"";
}

}  // namespace

// Walks the line once: a, "b,""c""" ,d gives the three fields a, then b,"c" and then d.
bool split_csv_line(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    bool in_quotes = false;
    // Stays set until the field's comma: it keeps the blanks inside the quotes from being trimmed
    // and drops whatever follows the closing quote.
    bool was_quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (in_quotes) {
            // A doubled quote has to be tested before a single one, or its first half would close
            // the field.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                in_quotes = false;
            } else {
                field += c;
            }
        } else if (c == '"' && trimmed(field).empty()) {
            // A quote opens a field only when nothing but blanks came before it, and those blanks
            // are dropped; in the middle of a plain field it is an ordinary character.
            in_quotes = was_quoted = true;
            field.clear();
        } else if (c == ',') {
            fields.push_back(was_quoted ? field : trimmed(field));
            field.clear();
            was_quoted = false;
        } else if (!was_quoted) {
            field += c;
        }
    }
    // The last field has no comma after it. An empty line thus gives one empty field, not none.
    fields.push_back(was_quoted ? field : trimmed(field));
    return !in_quotes;
}

std::string read_csv_header(const std::vector<std::string>& header, CsvColumns& columns,
                            std::vector<std::string>& ignored) {
    columns = CsvColumns{};
    // Counts the ignored columns as well, because csv_row_of compares it with all the fields of a
    // row.
    columns.count = static_cast<int>(header.size());
    for (int i = 0; i < columns.count; ++i) {
        const std::string name = lower_case(header[i]);
        const ColumnName* found = nullptr;
        for (const ColumnName& column : kColumnNames)
            if (name == column.name) found = &column;
        if (found == nullptr) {
            ignored.push_back(header[i]);
            continue;
        }
        // A position already set means a second column of the same name.
        if (columns.*found->column >= 0) return "column " + name + " named twice";
        columns.*found->column = i;
    }
    for (const ColumnName& column : kColumnNames) {
        if (column.required && columns.*column.column < 0)
            return std::string("no column ") + column.name;
    }
    if (columns.utc_offset < 0 && columns.zone < 0) return "no column utc_offset or zone";
    return "";
}

ExchangeRow csv_row_of(const std::vector<std::string>& fields, const CsvColumns& columns,
                       int line) {
    ExchangeRow row;
    row.line = line;
    ExchangeChart& chart = row.chart;
    // With a field too many or too few, the positions can no longer be relied on, so nothing of
    // the row is read.
    if (static_cast<int>(fields.size()) != columns.count) {
        row.refusal =
            std::to_string(fields.size()) + " fields, not " + std::to_string(columns.count);
        return row;
    }
    chart.name = field_at(fields, columns.name);
    chart.place = field_at(fields, columns.place);
    const std::string date = field_at(fields, columns.date);
    const std::string time = field_at(fields, columns.time);
    const std::string offset = field_at(fields, columns.utc_offset);
    const std::string zone = field_at(fields, columns.zone);
    const std::string latitude = field_at(fields, columns.latitude);
    const std::string longitude = field_at(fields, columns.longitude);
    const std::string calendar = field_at(fields, columns.calendar);
    // The order matters: the calendar's default needs the date, and a zone needs the date, the
    // clock and the longitude. When a row has both an offset and a zone, the offset decides and
    // the zone is not looked at.
    if (!read_date(date, chart)) {
        row.refusal = "date " + date;
    } else if (!read_calendar(calendar, chart)) {
        row.refusal = "calendar " + calendar + ", not G or J";
    } else if (!read_clock(time, chart.hour, chart.minute, chart.second)) {
        row.refusal = "time " + time;
    } else if (!read_degrees(latitude, kLargestLatitudeMinutes, chart.latitude_minutes)) {
        row.refusal = "latitude " + latitude;
    } else if (!read_degrees(longitude, kLargestLongitudeMinutes, chart.longitude_minutes)) {
        row.refusal = "longitude " + longitude;
    } else if (!offset.empty()) {
        if (!read_offset(offset, chart.east_offset_seconds)) row.refusal = "utc_offset " + offset;
    } else if (!zone.empty()) {
        row.refusal = zone_offset_of(zone, row);
    } else {
        row.refusal = "no utc_offset or zone";
    }
    // Runs only when every text could be read. It uses the year bounds of the precise ephemeris,
    // whichever one the chart is later calculated with.
    if (row.refusal.empty()) row.refusal = exchange_chart_refusal(chart, core::kPreciseEphemeris);
    return row;
}

// The order must match that of csv_text_of. There is no zone column, as a chart keeps only the
// offset worked out from it.
std::string csv_header_text() {
    return "name,date,time,utc_offset,place,latitude,longitude,calendar\r\n";
}

std::string csv_text_of(const ExchangeChart& chart) {
    // Holds only numbers and the offset; name and place have no fixed length and are joined as
    // strings below.
    char text[160];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d,%02d:%02d:%02d,%s,", chart.year, chart.month,
                  chart.day, chart.hour, chart.minute, chart.second,
                  offset_text(chart.east_offset_seconds).c_str());
    char place_text[64];
    // Four decimals are enough to get the same minute back: 7 minutes are written as 0.1167, which
    // reads as 7.002 and rounds to 7.
    std::snprintf(place_text, sizeof place_text, ",%.4f,%.4f,%c\r\n", chart.latitude_minutes / 60.0,
                  chart.longitude_minutes / 60.0, chart.calendar == core::kJulian ? 'J' : 'G');
    return quoted(chart.name) + "," + text + quoted(chart.place) + place_text;
}

}  // namespace chart
