/*
 * Prints the progressed and transit summary pages: title, event date, a notice where the houses
 * are undefined, then the planet table. The pages take their data from core::record, so the slot's
 * chart must be calculated and year_index set before they are called. Text is placed at fixed
 * columns of the one line buffer, and a row goes out only with emit_line, so whatever belongs on a
 * row must be placed before that call.
 */
#include <cstdio>
#include <cstring>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/extra_points.h"
#include "ephem/text_format.h"
#include "print/page_texts.h"
#include "print/print_lines.h"
#include "print/report_pages.h"

namespace print {

namespace {

struct Dignity {
    uint16_t flag;
    const char* text;
};
// The first that a body's flags hold is the one shown.
const Dignity kDignities[] = {
    {core::kFlagRuler, "RULER"},
    {core::kFlagDetriment, "DETRI"},
    {core::kFlagExaltation, "EXALT"},
    {core::kFlagFall, "FALL"},
};

// The two counts decide how far a row goes: indexes below dignity_count get latitude, travel and
// dignity, those below astrodyne_count can get the reception mark, and the others end after the
// longitude.
void planet_row(int16_t index, const core::BodyRecord& body, int16_t dignity_count,
                int16_t astrodyne_count) {
    char text[kPageTextBytes];
    put_text(1, ephem::record_body_name(index));
    char notice[80];
    if (ephem::left_out_notice(body, core::record.extra_points, index, notice, sizeof notice)) {
        // The row shows the notice from after its first blank, so the notice has to hold one.
        put_text(14, std::strchr(notice, ' ') + 1);
        emit_line(1);
        return;
    }
    // A body without a house (at a pole, or in a damaged record) shows none.
    if (body.house >= 0 && body.house < core::kCuspCount)
        std::snprintf(text, sizeof text, "%2d", body.house + 1);
    else
        std::snprintf(text, sizeof text, "--");
    put_text(14, text);
    // Negative travel marks the body as retrograde; a travel of exactly 0 counts as direct.
    put_longitude(19, body.longitude, body.travel < 0.0 ? 1 : 0);
    if (index < dignity_count) {
        put_hms(34, ephem::rad_to_deg(body.latitude), 0);
        // The Moon's travel is not printed.
        if (index < dignity_count - 1) put_hms(48, ephem::rad_to_deg(body.travel), 0);
        for (const Dignity& dignity : kDignities) {
            if ((body.flags & dignity.flag) != 0) {
                put_text(61, dignity.text);
                break;
            }
        }
    }
    if (index < astrodyne_count && (body.flags & core::kFlagMutualReception) != 0)
        put_text(70, "*");
    emit_line(1);
}

// The event date of the year being printed.
void put_event_date(int16_t column) {
    char text[kPageTextBytes];
    // An event_year of 1999 with year_index 2 prints a date in 2001; month and day stay the same.
    date_text(text, core::record.event_month, core::record.event_day,
              core::record.event_year + core::record.year_index);
    put_text(column, text);
}

}  // namespace

// The caller's array must hold at least bounded_body_count() records, because the loop reads that
// many without a further check.
int16_t print_planet_table(const core::BodyRecord* bodies) {
    const int16_t body_count = core::bounded_body_count();
    const int16_t dignity_count = core::bounded_dignity_count();
    const int16_t astrodyne_count = core::bounded_astrodyne_count();
    put_text(1, "PLANET     HOUSE  LONGITUDE      LATITUDE      TRAVEL       DIGNITY M/R");
    emit_line(2);
    for (int16_t i = 0; i < body_count; ++i)
        planet_row(i, bodies[i], dignity_count, astrodyne_count);
    return 0;
}

int16_t print_progressed_page(int16_t slot) {
    section_title("PROGRESSED PLANET SUMMARY");
    put_text(1, "M. C. progressed by ");
    put_text(21, progression_name(core::record.progression_type));
    emit_line(4);
    put_text(1, "Progression Date = ");
    put_event_date(20);
    emit_line(2);
    put_undefined_houses_notice(slot);
    print_planet_table(core::record.bodies[core::bounded_slot(slot)]);
    emit_line(2);
    return 0;
}

int16_t print_transit_page(int16_t slot) {
    const int16_t s = core::bounded_slot(slot);
    char text[kPageTextBytes];
    section_title("TRANSIT PLANET SUMMARY");
    put_text(1, "Transit Date = ");
    put_event_date(16);
    emit_line(2);
    put_text(1, "Transit Time = ");
    const char* half_day = "";
    // The call to twelve_hour also sets half_day, so the AM or PM text can be placed only after
    // this line.
    put_hms(16, twelve_hour(core::record.chart_moment[s].local_hours, half_day), 1);
    put_text(29, half_day);
    zone_text(text, core::record.event_zone, core::record.event_gmt_offset,
              core::record.event_offset_remainder);
    put_text(33, text);
    emit_line(4);
    put_undefined_houses_notice(s);
    print_planet_table(core::record.bodies[s]);
    emit_line(2);
    return 0;
}

}  // namespace print
