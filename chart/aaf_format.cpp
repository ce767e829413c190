/*
 * Reads one AAF record into an exchange row holding a chart, and writes a chart back as AAF text.
 * On the way in, the #A93 and #B93 chunks are split into fields, the readers check each field's
 * form and range, and then clock time, zone and Julian day are settled against each other. The
 * first bad field puts its text in the row's refusal and ends the reading, while details that are
 * dropped or decided go into its notes. Angles are whole minutes, positive north and east, and
 * offsets are seconds east of Greenwich.
 */
#include "chart/aaf_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace chart {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Clock time and Julian day that differ by no more than this agree: the
// Julian day's five decimals are 0.86 s.
constexpr double kAgreeingSeconds = 1.0;

// An empty field and "*" both mean not known. Callers test this before parsing, so that a missing
// value is not taken for a malformed one.
bool unknown(const std::string& field) {
    return field.empty() || field == "*";
}

// A field of numbers and marks, as "27.9.1970", "11:04", "49n05", "1he00":
// its numbers, and its shape with each number as '#' and letters in lower
// case ("#.#.#", "#:#", "#n#", "#he#").
struct NumberRun {
    // Holds one entry for each '#' in shape, in order, so a caller that has checked the shape may
    // index the numbers without testing their count.
    std::vector<int> numbers;
    std::string shape;
};

// Appends to run without clearing it, so run must be fresh. "49n05:30" gives the numbers 49, 5, 30
// and the shape "#n#:#". A minus sign is not a digit and lands in the shape, where no accepted
// shape has one.
bool read_run(const std::string& text, NumberRun& run) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            const std::size_t end = text.find_first_not_of("0123456789", i);
            int value = 0;
            // The limit of 99999 keeps later sums inside an int: the degrees times 60 in
            // read_angle stay below six million.
            if (!read_number(text.substr(i, end - i), 99999, value)) return false;
            run.numbers.push_back(value);
            run.shape += '#';
            i = end == std::string::npos ? text.size() : end;
            continue;
        }
        run.shape += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        ++i;
    }
    return true;
}

bool shape_is_one_of(const NumberRun& run, std::initializer_list<const char*> shapes) {
    for (const char* shape : shapes)
        if (run.shape == shape) return true;
    return false;
}

// Checks the form only, not whether the day and month exist. The chart is left untouched when the
// form is wrong.
bool read_date(const std::string& text, ExchangeChart& chart) {
    NumberRun run;
    if (!read_run(text, run) || !shape_is_one_of(run, {"#.#.#", "#.#.#g"})) return false;
    chart.day = run.numbers[0];
    chart.month = run.numbers[1];
    chart.year = run.numbers[2];
    chart.calendar = default_calendar(chart.year, chart.month, chart.day);
    return true;
}

// Seconds are 0 when not given. The values are stored before the range test, so after a false
// return the chart may hold an impossible time such as 24:00.
bool read_time(const std::string& text, ExchangeChart& chart) {
    NumberRun run;
    if (!read_run(text, run) || !shape_is_one_of(run, {"#:#", "#:#:#", "#.#", "#.#.#"}))
        return false;
    chart.hour = run.numbers[0];
    chart.minute = run.numbers[1];
    chart.second = run.numbers.size() == 3 ? run.numbers[2] : 0;
    return chart.hour < 24 && chart.minute < 60 && chart.second < 60;
}

// "49n05", "8e11", "49n05:30": degrees, the side, minutes, seconds rounded.
bool read_angle(const std::string& text, char positive, char negative, int limit, int& minutes) {
    NumberRun run;
    if (!read_run(text, run)) return false;
    const std::string with_positive = std::string("#") + positive + "#";
    const std::string with_negative = std::string("#") + negative + "#";
    const std::string shape = run.shape.substr(0, 3);
    // The first three marks must be number, side, number, and the rest either nothing or ":#".
    // Past this test there are two or three numbers, so numbers[1] exists.
    if ((shape != with_positive && shape != with_negative) ||
        (run.shape.size() > 3 && run.shape.substr(3) != ":#"))
        return false;
    const int seconds = run.numbers.size() == 3 ? run.numbers[2] : 0;
    if (run.numbers[1] > 59 || seconds > 59) return false;
    // "49n05:30" gives 49 * 60 + 5 + 1 = 2946. The limit is tested after the rounding, so a minute
    // rounded up cannot pass it, and before the sign, so one limit serves both sides.
    minutes = run.numbers[0] * 60 + run.numbers[1] + (seconds >= 30 ? 1 : 0);
    if (minutes > limit) return false;
    if (shape == with_negative) minutes = -minutes;
    return true;
}

// "1he00", "1he", "0e21:48", "5hw00", "1": hours, east or west (east when
// not said), minutes, seconds.
bool read_zone(const std::string& text, int32_t& east_seconds) {
    NumberRun run;
    if (!read_run(text, run) ||
        !shape_is_one_of(run, {"#", "#h", "#e", "#w", "#he", "#hw", "#e#", "#w#", "#he#", "#hw#",
                               "#e#:#", "#w#:#", "#he#:#", "#hw#:#"}))
        return false;
    const int minutes = run.numbers.size() > 1 ? run.numbers[1] : 0;
    const int seconds = run.numbers.size() > 2 ? run.numbers[2] : 0;
    // The hours may be 14 with any minutes and seconds, so the largest offset accepted is
    // 14:59:59.
    if (minutes > 59 || seconds > 59 || run.numbers[0] > 14) return false;
    const int32_t sign = run.shape.find('w') != std::string::npos ? -1 : 1;
    // "5hw00" gives -18000 and "1he00" gives 3600; a bare "1" has no 'w' and so counts as east.
    east_seconds = sign * (run.numbers[0] * 3600 + minutes * 60 + seconds);
    return true;
}

// The summer time mark: 0 none, 1 (or 2) hours more, m and L the zone field
// as it stands (mean or local time).
bool read_summer_time(const std::string& text, int32_t& seconds) {
    int hours = 0;
    if (text == "m" || text == "M" || text == "L" || text == "l") {
        seconds = 0;
        return true;
    }
    if (!read_number(text, 2, hours)) return false;
    seconds = hours * 3600;
    return true;
}

bool read_julian_day(const std::string& text, double& julian_day) {
    char* end = nullptr;
    julian_day = std::strtod(text.c_str(), &end);
    // The whole text has to be used up by strtod, and the finite test turns away "inf" and "nan",
    // which strtod accepts as numbers.
    return end != text.c_str() && *end == 0 && std::isfinite(julian_day) && julian_day > 0 &&
           julian_day < 1e7;
}

// Without a colon, find returns npos and the whole chunk is its name.
std::string chunk_name(const std::string& chunk) {
    return chunk.substr(0, chunk.find(':'));
}

std::string clock_text(const ExchangeChart& chart) {
    char text[40];
    std::snprintf(text, sizeof text, "%d.%d.%d %02d:%02d:%02d", chart.day, chart.month, chart.year,
                  chart.hour, chart.minute, chart.second);
    return text;
}

// Fills the clock and offset from the record's fields; "" or the refusal.
std::string settle_moment(const ExchangeChart& clock, bool clock_known, bool julian_day_known,
                          double julian_day, bool zone_known, int32_t zone_seconds,
                          ExchangeRow& row) {
    ExchangeChart& chart = row.chart;
    // With no Julian day to fall back on, both the clock and the zone are required. The chart
    // already holds the clock, so only the offset is set.
    if (!julian_day_known) {
        if (!clock_known) return "no Julian day, and the #A93 date or time is not known";
        if (!zone_known) return "no Julian day, and the time zone is not known";
        chart.east_offset_seconds = zone_seconds;
        return "";
    }
    if (!zone_known) {
        if (!clock_known) {
            // The offset is set before the call because set_clock_from_julian_day is given the
            // zone only through the chart.
            chart.east_offset_seconds = 0;
            set_clock_from_julian_day(chart, julian_day);
            row.notes.push_back("no time zone and no clock time: the chart is kept at GMT");
            return "";
        }
        ExchangeChart at_greenwich = clock;
        at_greenwich.east_offset_seconds = 0;
        // The clock read as if it were GMT, less the true GMT, is the offset: 11:04 against a
        // Julian day of 10:04 gives 3600, one hour east. Five decimals are off by at most 0.43 s,
        // so rounding still finds the right whole second.
        chart.east_offset_seconds = static_cast<int32_t>(
            std::lround((chart_julian_day(at_greenwich) - julian_day) * kSecondsPerDay));
        row.notes.push_back("no time zone: offset " + offset_text(chart.east_offset_seconds) +
                            " from the clock time and the Julian day");
        return "";
    }
    chart.east_offset_seconds = zone_seconds;
    if (clock_known) {
        ExchangeChart typed = clock;
        typed.east_offset_seconds = zone_seconds;
        const double apart = (chart_julian_day(typed) - julian_day) * kSecondsPerDay;
        // When they agree the clock stays as typed, which keeps the Julian day's rounding from
        // shifting it by a second.
        if (std::fabs(apart) <= kAgreeingSeconds) return "";
    }
    // Otherwise the Julian day wins and overwrites the chart's clock. The parameter clock is a
    // separate copy and still holds the typed time for the note below.
    set_clock_from_julian_day(chart, julian_day);
    if (clock_known)
        row.notes.push_back("#A93 gives " + clock_text(clock) + ", the Julian day " +
                            clock_text(chart) + ": the Julian day taken");
    return "";
}

}  // namespace

// The record's first chunk must be its #A93, since chunks[0] is used untested and its first five
// characters are cut off as "#A93:".
ExchangeRow aaf_row_of(const AafRecord& record) {
    ExchangeRow row;
    row.line = record.line;
    std::vector<std::string> a93 = split_fields(record.chunks[0].substr(5));
    // A record whose kind is left out altogether (a date in the third field).
    ExchangeChart probe;
    // Six fields with a date in the third get a "*" put before it, which moves date, time, place
    // and country to the positions read below. The probe chart is thrown away.
    if (a93.size() == 6 && read_date(a93[2], probe)) a93.insert(a93.begin() + 2, "*");
    if (a93.size() != 7) {
        row.refusal = "#A93 has " + std::to_string(a93.size()) + " fields, not 7";
        return row;
    }
    // This refers into row, so the readers fill the row directly, and an early return hands back a
    // partly filled chart along with its refusal.
    ExchangeChart& chart = row.chart;
    const std::string surname = unknown(a93[0]) ? "" : a93[0];
    const std::string first_name = unknown(a93[1]) ? "" : a93[1];
    // The blank is added only when both parts are known, so a lone name has none at either end.
    chart.name = first_name.empty() ? surname
                 : surname.empty()  ? first_name
                                    : first_name + " " + surname;
    chart.place = unknown(a93[5]) ? "" : a93[5];
    if (!unknown(a93[6])) row.notes.push_back("country " + a93[6] + " not kept");
    const bool date_known = !unknown(a93[3]) && read_date(a93[3], chart);
    // A date that is given but unreadable refuses the record; one that is merely unknown goes on,
    // as the Julian day may supply it. The time is treated the same way.
    if (!unknown(a93[3]) && !date_known) {
        row.refusal = "date " + a93[3];
        return row;
    }
    const bool time_known = !unknown(a93[4]) && read_time(a93[4], chart);
    if (!unknown(a93[4]) && !time_known) {
        row.refusal = "time " + a93[4];
        return row;
    }
    const std::string* b93_chunk = nullptr;
    for (std::size_t i = 1; i < record.chunks.size(); ++i) {
        const std::string name = chunk_name(record.chunks[i]);
        // The first #B93 is the one used; a second falls through to the notes.
        if (name == "#B93" && b93_chunk == nullptr)
            b93_chunk = &record.chunks[i];
        else if (name != "#:")
            row.notes.push_back(name + " not kept");
    }
    if (b93_chunk == nullptr) {
        row.refusal = "no #B93 (latitude, longitude and zone)";
        return row;
    }
    const std::vector<std::string> b93 = split_fields(b93_chunk->substr(5));
    if (b93.size() != 5) {
        row.refusal = "#B93 has " + std::to_string(b93.size()) + " fields, not 5";
        return row;
    }
    // Unlike the date, time and zone, a position has no other source in the record, so an unknown
    // latitude or longitude refuses it.
    if (unknown(b93[1]) ||
        !read_angle(b93[1], 'n', 's', kLargestLatitudeMinutes, chart.latitude_minutes)) {
        row.refusal = "latitude " + b93[1];
        return row;
    }
    if (unknown(b93[2]) ||
        !read_angle(b93[2], 'e', 'w', kLargestLongitudeMinutes, chart.longitude_minutes)) {
        row.refusal = "longitude " + b93[2];
        return row;
    }
    double julian_day = 0;
    const bool julian_day_known = !unknown(b93[0]);
    if (julian_day_known && !read_julian_day(b93[0], julian_day)) {
        row.refusal = "Julian day " + b93[0];
        return row;
    }
    int32_t zone_seconds = 0;
    int32_t summer_seconds = 0;
    const bool zone_known = !unknown(b93[3]);
    if (zone_known && !read_zone(b93[3], zone_seconds)) {
        row.refusal = "zone " + b93[3];
        return row;
    }
    if (!unknown(b93[4]) && !read_summer_time(b93[4], summer_seconds)) {
        row.refusal = "summer time " + b93[4];
        return row;
    }
    // A copy is needed because settle_moment overwrites row.chart while still comparing against
    // the typed clock.
    const ExchangeChart clock = chart;
    // Summer time is added to the zone: "1he00" with mark 1 gives 7200. With an unknown zone the
    // sum is not used, and the offset comes from the other fields or is 0.
    row.refusal = settle_moment(clock, date_known && time_known, julian_day_known, julian_day,
                                zone_known, zone_seconds + summer_seconds, row);
    // Runs only on a settled moment, so that an earlier refusal is not overwritten.
    if (row.refusal.empty()) row.refusal = exchange_chart_refusal(chart, core::kPreciseEphemeris);
    return row;
}

// Writes the seven #A93 and five #B93 fields that aaf_row_of asks for, with "*" for the kind and
// the country.
std::string aaf_text_of(const ExchangeChart& chart) {
    // Fields of the format hold no commas.
    auto field = [](std::string text) {
        for (char& c : text)
            if (c == ',') c = ';';
        return text.empty() ? std::string("*") : text;
    };
    // The last word becomes the surname and everything before it the first name, which aaf_row_of
    // joins again in the same order. A name of one word is all surname.
    const std::size_t blank = chart.name.rfind(' ');
    const std::string surname =
        blank == std::string::npos ? chart.name : chart.name.substr(blank + 1);
    const std::string first_name = blank == std::string::npos ? "" : chart.name.substr(0, blank);
    char time[16];
    if (chart.second != 0)
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", chart.hour, chart.minute, chart.second);
    else
        std::snprintf(time, sizeof time, "%02d:%02d", chart.hour, chart.minute);
    // Split as a positive number, since / and % would give negative parts, with the sign carried
    // by the letter: -17762 becomes "4hw56:02".
    const int32_t zone = std::abs(chart.east_offset_seconds);
    char zone_text[24];
    std::snprintf(zone_text, sizeof zone_text, "%dh%c%02d", zone / 3600,
                  chart.east_offset_seconds < 0 ? 'w' : 'e', zone / 60 % 60);
    std::string zone_field = zone_text;
    // Adding 100 and dropping the first digit pads to two places: 2 gives "102", then "02".
    if (zone % 60 != 0) zone_field += ":" + std::to_string(100 + zone % 60).substr(1);
    const int latitude = std::abs(chart.latitude_minutes);
    const int longitude = std::abs(chart.longitude_minutes);
    char b93[128];
    // The summer time field is 0 because the offset written in the zone is already the full one; a
    // mark here would be added again on reading.
    std::snprintf(b93, sizeof b93, "#B93:%.5f,%d%c%02d,%d%c%02d,%s,0\r\n", chart_julian_day(chart),
                  latitude / 60, chart.latitude_minutes < 0 ? 's' : 'n', latitude % 60,
                  longitude / 60, chart.longitude_minutes < 0 ? 'w' : 'e', longitude % 60,
                  zone_field.c_str());
    char date[24];
    std::snprintf(date, sizeof date, "%d.%d.%d", chart.day, chart.month, chart.year);
    return "#A93:" + field(surname) + "," + field(first_name) + ",*," + date + "," + time + "," +
           field(chart.place) + ",*\r\n" + b93;
}

}  // namespace chart
