/*
 * Turns codes and numbers of the chart into the texts that the report pages share: names, dates,
 * clock times, zones and longitudes. Functions that take an out pointer write up to
 * kPageTextBytes, so the caller's buffer must be at least that long. The put functions format into
 * a buffer of their own and place the result at a column, leaving the end of the line to the
 * caller; the houses notice ends its own.
 */
#include "print/page_texts.h"

#include <cmath>
#include <cstdio>

#include "core/chart_settings.h"
#include "core/core_record.h"
#include "core/utc_offset.h"
#include "ephem/angles.h"
#include "ephem/text_format.h"
#include "ephem/undefined_houses.h"
#include "print/print_lines.h"

namespace print {

namespace {

// Names in these three tables are filled with blanks to nine characters.
const char* const kZodiacNames[] = {"TROPICAL ", "SIDEREAL "};
const char* const kHouseSystemNames[] = {"KOCH     ", "PLACIDUS ", "EQUAL    "};
const char* const kProgressionNames[] = {"DATE/TIME", "SOLAR ARC"};

struct TimeZone {
    const char* name;
    int16_t code;
};
const TimeZone kTimeZones[] = {
    {"EST", 1}, {"EDT", 2}, {"CST", 3}, {"CDT", 4},  {"MST", 5}, {"MDT", 6},
    {"PST", 7}, {"PDT", 8}, {"BST", 9}, {"BDT", 10}, {"GMT", 0}, {"INT", -1},
};

// N comes from the table itself, so the bound follows when a name is added; an index outside it
// gives an empty text.
template <int N>
const char* name_of(const char* const (&table)[N], int16_t index) {
    return index >= 0 && index < N ? table[index] : "";
}

}  // namespace

const char* zodiac_name(int16_t zodiac) {
    return name_of(kZodiacNames, zodiac);
}
const char* house_system_name(int16_t house_system) {
    // Later systems are named by the core table. Its qualifier matters, as the plain name means
    // the table of three above.
    if (house_system >= 0 && house_system < 3) return name_of(kHouseSystemNames, house_system);
    return core::setting_name(core::kHouseSystemNames, house_system);
}
const char* progression_name(int16_t progression_type) {
    return name_of(kProgressionNames, progression_type);
}

void date_text(char* out, int month, int day, int year) {
    std::snprintf(out, kPageTextBytes, "%2d / %2d / %4d", month, day, year);
}

// Judged on the time as it is printed, to the second, so that 11:59:59.9
// is not called noon; the hour after midnight and after noon is 12, never 0.
double twelve_hour(double hours, const char*& half_day) {
    double day = hours + ephem::kHalfArcSecondDegrees;
    // Brings hours from a neighbouring day into 0 to 24: -1.5 becomes 22.5, which ends as 10.5 PM.
    day -= 24.0 * std::floor(day / 24.0);
    half_day = day >= 12.0 ? "PM" : "AM";
    double twelve = day >= 12.0 ? day - 12.0 : day;
    if (twelve < 1.0) twelve += 12.0;
    // The half second served only to choose the half day and the hour, so it is taken off again:
    // 0.25 comes back as 12.25 AM.
    return twelve - ephem::kHalfArcSecondDegrees;
}

namespace {

void offset_text(char* out, int16_t gmt_offset, int16_t offset_remainder) {
    if (offset_remainder == 0) {
        std::snprintf(out, kPageTextBytes, "(GMT%+d)", -gmt_offset);
        return;
    }
    // The record counts offsets westward while the text counts eastward, hence the minus here and
    // above: a gmt_offset of 5 prints as (GMT-5).
    const int32_t east = -core::whole_offset_seconds(gmt_offset, offset_remainder);
    const int32_t magnitude = east < 0 ? -east : east;
    // The sign is kept apart because whole hours can be 0: -1800 seconds must print as (GMT-0:30).
    // 20700 seconds give (GMT+5:45).
    const char sign = east < 0 ? '-' : '+';
    const int32_t hours = magnitude / 3600;
    const int32_t minutes = magnitude % 3600 / 60;
    const int32_t seconds = magnitude % 60;
    if (seconds == 0)
        std::snprintf(out, kPageTextBytes, "(GMT%c%d:%02d)", sign, hours, minutes);
    else
        std::snprintf(out, kPageTextBytes, "(GMT%c%d:%02d:%02d)", sign, hours, minutes, seconds);
}

}  // namespace

void zone_text(char* out, int16_t zone, int16_t gmt_offset, int16_t offset_remainder) {
    // A code that is not in the table leaves this empty text. A negative zone has no name and
    // shows its offset instead.
    out[0] = 0;
    if (zone < 0) {
        offset_text(out, gmt_offset, offset_remainder);
        return;
    }
    for (const TimeZone& entry : kTimeZones) {
        if (entry.code == zone) {
            std::snprintf(out, kPageTextBytes, "%s", entry.name);
            return;
        }
    }
}

void put_hms(int16_t column, double value, int16_t style) {
    char text[kPageTextBytes];
    ephem::format_hms(value, text, style);
    put_text(column, text);
}

void put_longitude(int16_t column, double radians, int16_t retrograde) {
    char text[kPageTextBytes];
    ephem::format_longitude(ephem::rad_to_deg(radians), text, retrograde);
    put_text(column, text);
}

void put_undefined_houses_notice(int16_t slot) {
    char notice[96];
    // Without a notice no line is sent either, so the page keeps its usual layout.
    if (!ephem::undefined_houses_notice(core::record.undefined_houses[core::bounded_slot(slot)],
                                        core::record.house_system, notice, sizeof notice))
        return;
    put_text(1, notice);
    emit_line(2);
}

}  // namespace print
