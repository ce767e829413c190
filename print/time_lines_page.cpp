/*
 * Prints the time lines page: the dates it covers, then a bar for each line, grouped under the
 * moving body's name and a row of months. Days within the year are turned into bar cells through
 * month_start, four to a month, which keeps headings, bars and hits on one scale. A mover's lines
 * must stand next to each other in year.lines, because groups are found by comparing neighbours.
 */
#include "print/time_lines_page.h"
#include "ephem/driver.h"

#include <cstdio>
#include <cstring>

#include "core/core_record.h"
#include "ephem/moments.h"
#include "ephem/text_format.h"
#include "print/page_texts.h"
#include "print/print_lines.h"

namespace print {

namespace {

const char* const kMonthNames[ephem::kTimeLineMonths] = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
};

// Characters of the bar: out of orb, within orb, an exact hit.
constexpr char kOutOfOrb = ' ';
constexpr char kInOrb = '=';
constexpr char kExact = 'X';

void put_date(int16_t column, int32_t day_number) {
    const ephem::CalendarDate date = ephem::calendar_date_of(day_number);
    char text[kPageTextBytes];
    date_text(text, date.month, date.day, date.year);
    put_text(column, text);
}

// The bar cell of a day: four cells to a month, whatever its length.
int bar_cell(const ephem::TimeLineYear& year, int day) {
    // A day of 45 in a 31-day month that starts at day 31 gives 4 * 14 / 31 = 1, and as month
    // index 1 it lands in cell 4 * 1 + 1 = 5.
    int month = 0;
    while (month + 1 < ephem::kTimeLineMonths && day >= year.month_start[month + 1]) ++month;
    const int first = year.month_start[month];
    const int length = year.month_start[month + 1] - first;
    const int cell = length > 0 ? 4 * (day - first) / length : 0;
    // The limit of 3 keeps a day at or past the end of the last month in the bar's last cell
    // instead of beyond the bar.
    return 4 * month + (cell < 4 ? cell : 3);
}

void put_group_heading(const ephem::TimeLineYear& year, int16_t mover) {
    put_text(1, ephem::record_body_name(mover));
    // A first_month of 10 gives index 9: OCT heads the bar, and the fourth heading wraps round to
    // JAN.
    const int first = (year.first_month - 1) % ephem::kTimeLineMonths;
    for (int m = 0; m < ephem::kTimeLineMonths; ++m)
        put_text(static_cast<int16_t>(kBarColumn + 4 * m),
                 kMonthNames[(first + m) % ephem::kTimeLineMonths]);
    emit_line(1);
}

void print_line(const ephem::TimeLineYear& year, const ephem::TimeLine& line) {
    char bar[kBarWidth + 1];
    std::memset(bar, kOutOfOrb, kBarWidth);
    bar[kBarWidth] = 0;
    for (int day = line.first_day; day <= line.last_day; ++day) bar[bar_cell(year, day)] = kInOrb;
    // Hits are drawn after the days in orb so that an X replaces the = in its cell. Two hits in
    // one cell show as a single X, but both are listed beside the bar.
    for (int h = 0; h < line.hit_count; ++h) bar[bar_cell(year, line.hits[h].day)] = kExact;
    put_aspect_name(3, line.kind);
    put_text(7, ephem::record_body_name(line.natal));
    put_text(kBarColumn - 1, "|");
    put_text(kBarColumn, bar);
    put_text(kBarColumn + kBarWidth, "|");
    // Each further hit on a line of its own under the first.
    for (int h = 0; h < line.hit_count; ++h) {
        put_exact_hit(kHitColumn, line.hits[h]);
        emit_line(1);
    }
    // Without a hit the loop above has sent nothing, and the bar would still be waiting in the
    // line buffer.
    if (line.hit_count == 0) emit_line(1);
}

}  // namespace

void put_exact_hit(int16_t column, const ephem::ExactHit& hit) {
    const ephem::CalendarDate date = ephem::calendar_date_of(hit.day_number);
    char text[kPageTextBytes];
    // Gives a text such as "03/09/2001 14h R", with the R only for a retrograde hit.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02dh%s", date.month, date.day, date.year,
                  hit.hour, hit.retrograde ? " R" : "");
    put_text(column, text);
}

void put_aspect_name(int16_t column, int16_t kind) {
    // A full name field has no terminator.
    char name[sizeof core::record.aspect_kinds[0].name + 1] = {};
    // A kind outside the table leaves the name all zeros, so an empty text is placed.
    if (kind >= 0 && kind < core::kAspectKindSlots)
        std::memcpy(name, core::record.aspect_kinds[kind].name, sizeof name - 1);
    put_text(column, name);
}

int16_t print_time_lines_page(const ephem::TimeLineYear& year, const char* label) {
    char title[kPageTextBytes * 2];
    std::snprintf(title, sizeof title, "%s ASPECT TIME LINES", label);
    section_title(title);
    put_text(1, "From");
    put_date(6, year.clock.start_day_number);
    put_text(21, "to");
    put_date(24, year.clock.start_day_number + year.days);
    // The lines come from Swiss Ephemeris whatever the chart's ephemeris.
    put_text(39, "by Swiss Ephemeris, Greenwich dates and hours");
    emit_line(2);
    if (year.lines.empty()) {
        put_text(1, "No aspect comes within orb in these twelve months.");
        emit_line(2);
        return 0;
    }
    for (std::size_t i = 0; i < year.lines.size(); ++i) {
        const ephem::TimeLine& line = year.lines[i];
        if (i == 0 || year.lines[i - 1].mover != line.mover) put_group_heading(year, line.mover);
        print_line(year, line);
        // The test for the last line comes first, so that the next element is read only when there
        // is one.
        if (i + 1 == year.lines.size() || year.lines[i + 1].mover != line.mover) emit_line(1);
    }
    return 0;
}

}  // namespace print
