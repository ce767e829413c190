/*
 * Writes one calculated chart as text, either a CSV row or a JSON object on one line. Both forms
 * walk the bodies by the same count, take each body's figures through values_of and append to the
 * caller's string without clearing it. The CSV header is built apart from the rows, so the columns
 * line up only when both get settings with the same body count and points. Nothing is kept between
 * calls.
 */
#include "chart/batch_results.h"

#include <algorithm>
#include <cstring>

#include "chart/six_decimals.h"
#include "ephem/angles.h"
#include "ephem/extra_points.h"
#include "ephem/text_format.h"

namespace chart {

namespace {

// The bodies that move (the Sun, the planets and the Moon, whose motion the
// batch adds): the angles, the nodes and Fortune keep none, and a batch
// shows none for them rather than a zero.
constexpr int16_t kMovingBodies = core::kMoon + 1;

int16_t body_count_of(const ephem::ChartSettings& settings) {
    return ephem::bounded_body_count(settings);
}

// "SUN       " as "sun", "EAST POINT" as "east_point"; the extra points by
// the entry they take.
std::string column_name(int16_t body, const ephem::ChartSettings& settings) {
    std::string name;
    // Padding turns into underscores along with the inner blanks; the loop below then strips it
    // from the end.
    for (const char* c = ephem::chart_body_name(body, settings.points); *c != 0; ++c)
        name += *c == ' ' ? '_' : static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// Six decimals, as "%.6f" writes them; the numbers are most of a batch's
// writing.
void append_number(std::string& out, double value) {
    char text[kSixDecimalsLongest];
    out.append(text, write_six_decimals(text, value));
}

void append_json_text(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or above is negative and would pass for a control
        // character; as unsigned it goes out unchanged.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Text without a comma or quote mark goes out bare; otherwise it is put between quotes with each
// inner quote doubled, so Ann "Bo" becomes "Ann ""Bo""".
void append_csv_text(std::string& out, const std::string& text) {
    if (text.find_first_of(",\"") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
}

// A body's values as the engine keeps them: longitude in degrees 0-360,
// latitude, speed in degrees a day (none where the engine keeps no motion),
// sign, and house 1-12 (the engine counts from 0; none where there is none).
struct BodyValues {
    double longitude, latitude, speed;
    bool has_speed;
    const char* sign;
    int house;  // 0: none
};

BodyValues values_of(const core::BodyRecord& body, int16_t index) {
    const double longitude = ephem::normalize_degrees(ephem::rad_to_deg(body.longitude));
    const double travel = body.travel;
    const int16_t house = body.house;
    // At 95.5 degrees the sign index is 95.5 / 30 = 3.18, cut to 3, the fourth abbreviation; the
    // clamp keeps it within the twelve even for a longitude of exactly 360. A house outside the
    // cusp range becomes 0, which the CSV writer shows as an empty field and the JSON writer as
    // null.
    return {longitude,
            ephem::rad_to_deg(body.latitude),
            ephem::rad_to_deg(travel),
            index < kMovingBodies || index >= core::kDesignBodies,
            ephem::kSignAbbreviations[std::clamp(static_cast<int>(longitude / 30), 0, 11)],
            house >= 0 && house < core::kCuspCount ? house + 1 : 0};
}

double cusp_degrees(const ephem::CalculatedChart& chart, int cusp) {
    return ephem::normalize_degrees(ephem::rad_to_deg(chart.cusps[cusp]));
}

}  // namespace

std::string batch_csv_header(const ephem::ChartSettings& settings) {
    std::string header = "line,name";
    for (int16_t body = 0; body < body_count_of(settings); ++body) {
        const std::string name = column_name(body, settings);
        // append_batch_csv_row writes its five fields in this order; a value added here needs one
        // there, and another comma for points left out.
        for (const char* value : {"longitude", "latitude", "speed", "sign", "house"})
            header += "," + name + "_" + value;
    }
    for (int cusp = 1; cusp <= core::kCuspCount; ++cusp) header += ",cusp_" + std::to_string(cusp);
    return header + "\r\n";
}

void append_batch_csv_row(std::string& row, int line, const std::string& name,
                          const ephem::ChartSettings& settings, const ephem::CalculatedChart& chart) {
    row += std::to_string(line);
    row += ',';
    append_csv_text(row, name);
    for (int16_t body = 0; body < body_count_of(settings); ++body) {
        // A point left out of the chart has all its fields empty.
        if (ephem::left_out(chart.bodies[body])) {
            // Each field brings its own comma before it, so five commas keep the later columns in
            // place.
            row += ",,,,,";
            continue;
        }
        const BodyValues values = values_of(chart.bodies[body], body);
        row += ',';
        append_number(row, values.longitude);
        row += ',';
        append_number(row, values.latitude);
        row += ',';
        if (values.has_speed) append_number(row, values.speed);
        row += ',';
        row += values.sign;
        row += ',';
        if (values.house != 0) row += std::to_string(values.house);
    }
    // Cusps are stored from 0 but named from 1 in the header: cusps[0] stands under cusp_1.
    for (int cusp = 0; cusp < core::kCuspCount; ++cusp) {
        row += ',';
        append_number(row, cusp_degrees(chart, cusp));
    }
    row += "\r\n";
}

// The aspects come from result.aspects, so the chart must have been calculated with them;
// calculate_job asks for them just when the output is JSON.
void append_batch_json_row(std::string& row, int line, const std::string& name,
                           const ephem::ChartSettings& settings, const ephem::ChartResult& result) {
    const ephem::CalculatedChart& chart = result.natal;
    const int16_t count = body_count_of(settings);
    row += "{\"line\":";
    row += std::to_string(line);
    row += ",\"name\":";
    append_json_text(row, name);
    row += ",\"bodies\":[";
    for (int16_t body = 0; body < count; ++body) {
        const BodyValues values = values_of(chart.bodies[body], body);
        row += body == 0 ? "{\"body\":" : ",{\"body\":";
        append_json_text(row, column_name(body, settings));
        // A point left out of the chart: no values at all.
        if (ephem::left_out(chart.bodies[body])) {
            // Closes the object itself, since continue skips the brace at the end of the loop.
            row += ",\"left_out\":true}";
            continue;
        }
        row += ",\"longitude\":";
        append_number(row, values.longitude);
        row += ",\"latitude\":";
        append_number(row, values.latitude);
        row += ",\"speed\":";
        if (values.has_speed)
            append_number(row, values.speed);
        else
            row += "null";
        row += ",\"sign\":\"";
        row += values.sign;
        row += "\",\"house\":";
        row += values.house != 0 ? std::to_string(values.house) : "null";
        row += '}';
    }
    row += "],\"cusps\":[";
    for (int cusp = 0; cusp < core::kCuspCount; ++cusp) {
        if (cusp != 0) row += ',';
        append_number(row, cusp_degrees(chart, cusp));
    }
    row += "],\"aspects\":[";
    bool first = true;
    // A kind that passes the test below is therefore under kAspectKindSlots when it indexes
    // aspect_kinds.
    const int16_t kinds = std::clamp<int16_t>(settings.aspect_count, 0, core::kAspectKindSlots);
    // b starts after a, so each pair comes once and no body meets itself: three bodies give 0-1,
    // 0-2 and 1-2.
    for (int16_t a = 0; a < count; ++a)
        for (int16_t b = a + 1; b < count; ++b) {
            const ephem::AspectCell& cell = result.aspects.cells[ephem::kMatrixSide * a + b];
            const int16_t kind = cell.kind;
            if (kind < 0 || kind >= kinds) continue;
            const double orb = cell.orb;
            const char* kind_name = settings.aspect_kinds[kind].name;
            row += first ? "{\"a\":" : ",{\"a\":";
            append_json_text(row, column_name(a, settings));
            row += ",\"b\":";
            append_json_text(row, column_name(b, settings));
            row += ",\"kind\":";
            // strnlen looks at four characters at most, so a name that fills all four needs no
            // closing zero.
            append_json_text(row, std::string(kind_name, strnlen(kind_name, 4)));
            row += ",\"orb\":";
            append_number(row, orb);
            row += '}';
            // Cleared only once an object is written: pairs may be skipped, so a and b cannot tell
            // whether a comma is due.
            first = false;
        }
    row += "]}\r\n";
}

}  // namespace chart
