#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "core/calendar.h"
#include "core/chart_settings.h"
#include "core/maker.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/house_systems.h"
#include "ephem/houses.h"
#include "ephem/text_format.h"
#include "ephem/undefined_houses.h"
#include "print/page_sink.h"
#include "print/page_texts.h"
#include "print/print_lines.h"
#include "print/report_pages.h"

namespace print {

namespace {

constexpr char kMakerLine[] = VORNEL_MAKER_NAME ", " VORNEL_MAKER_ADDRESS;

// The chart's settings beyond the design's that are not their defaults,
// one "Label: VALUE" text each, on a line of their own in the page's
// columns (a further line for more than the columns take); nothing when
// every one is its default.
void chosen_settings_line(int16_t slot) {
    constexpr int16_t kColumns[] = {1, 24, 43, 67};
    constexpr std::size_t kMostSettings = 2 * std::size(kColumns);
    char texts[kMostSettings][kPageTextBytes];
    std::size_t count = 0;
    if (core::record.zodiac != 0 && core::calculation_zodiac(core::record) > 1)
        std::snprintf(texts[count++], kPageTextBytes, "Ayanamsa: %s",
                      core::setting_name(core::kAyanamsaNames, core::record.ayanamsa));
    if (core::true_node_chosen(core::record))
        std::snprintf(texts[count++], kPageTextBytes, "Node: TRUE");
    if (core::record.calendar[slot] == core::kJulian)
        std::snprintf(texts[count++], kPageTextBytes, "Calendar: JULIAN");
    if (core::record.extra_points != 0 && core::bounded_body_count() > core::kDesignBodies) {
        std::string points = "Points:";
        for (int16_t body = core::kDesignBodies; body < core::bounded_body_count(); ++body)
            points += std::string(" ") +
                      core::setting_name(core::kPointNames,
                                         core::extra_point_at(core::record.extra_points, body));
        std::snprintf(texts[count++], kPageTextBytes, "%s", points.c_str());
    }
    if (core::record.fortune_mode == core::kFortuneBySect)
        std::snprintf(texts[count++], kPageTextBytes, "Fortune: by sect");
    for (std::size_t i = 0; i < count; ++i) {
        if (i % std::size(kColumns) == 0) emit_line(1);
        put_text(kColumns[i % std::size(kColumns)], texts[i]);
    }
}

// The zodiac and house system, and the settings beyond the design's.
void settings_lines(int16_t slot) {
    put_text(1, "Zodiac System Used:");
    put_text(24, zodiac_name(core::record.zodiac));
    put_text(43, "House System Used:");
    put_text(67, house_system_name(core::record.house_system));
    chosen_settings_line(slot);
    // Settings beyond the page's own, each on a line of its own when chosen.
    if (precise_ephemeris_chosen(core::record)) {
        emit_line(1);
        put_text(1, "Ephemeris Used:");
        put_text(24, "SWISS EPHEMERIS");
    }
    if (core::record.chart_type == core::kProgressed &&
        core::record.progression_year == core::kTropicalProgressionYear) {
        emit_line(1);
        put_text(1, "Progression Year:");
        put_text(24, "TROPICAL, 365.24219 DAYS");
    }
    emit_line(3);
}

// The right half of the Greenwich time's line, and the sidereal time's.
void place_lines(const core::ChartInput& input, const core::ChartMoment& moment) {
    put_text(43, "Longitude (+ = West):");
    put_hms(67, input.longitude / 60.0, 0);
    emit_line(1);
    put_text(1, "Local Sidereal Time:");
    put_hms(24, ephem::rad_to_deg(moment.sidereal_time) / 15.0, 1);
    put_text(43, "Latitude (+ = North):");
    put_hms(67, input.latitude / 60.0, 0);
    emit_line(2);
}

// A composite has no moment: where the date stands, the two charts it is
// made of (its place field keeps their names), and no clock at all.
void composite_lines(const core::ChartInput& input, const core::ChartMoment& moment) {
    char names[sizeof input.place + 1] = {};
    std::memcpy(names, input.place, sizeof input.place);
    put_text(1, "Composite of:");
    put_text(18, names);
    emit_line(2);
    place_lines(input, moment);
}

void birth_lines(int16_t slot, const core::ChartInput& input, int16_t offset_remainder,
                 const core::ChartMoment& moment, bool composite) {
    char text[kPageTextBytes];
    if (composite) {
        composite_lines(input, moment);
        settings_lines(slot);
        return;
    }
    put_text(1, "Date of Birth:");
    date_text(text, input.month, input.day, input.year);
    put_text(18, text);
    put_text(43, "Local Time of Birth:");
    const char* half_day = "";
    put_hms(67, twelve_hour(moment.local_hours, half_day), 1);
    put_text(80, half_day);
    zone_text(text, input.zone, input.gmt_offset, offset_remainder);
    put_text(84, text);
    emit_line(2);

    // Greenwich time may run a day either way; the mark tells which.
    double gmt = moment.gmt_hours;
    const char* day_mark = "  ";
    if (gmt < 0.0) {
        gmt += 24.0;
        day_mark = " *";
    } else if (gmt >= 24.0) {
        gmt -= 24.0;
        day_mark = " +";
    }
    put_text(1, "Greenwich Mean Time:");
    ephem::format_hms(gmt, text, 1);
    put_text(put_text(24, text), day_mark);
    place_lines(input, moment);
    settings_lines(slot);
}

// Under the cusp table, why some systems show no cusps and what the chart's
// houses are instead.
void undefined_houses_lines(uint8_t undefined) {
    if (undefined == 0) return;
    emit_line(1);
    char notice[96];
    const int16_t chosen = core::record.house_system;
    if (ephem::undefined_houses_notice(undefined, chosen, notice, sizeof notice)) {
        put_text(1, notice);
        emit_line(1);
    }
    // The systems are walked by number, so kKoch to kEqual must stay consecutive. The chosen
    // system is skipped because its own notice is handled above.
    for (int16_t system = ephem::kKoch; system <= ephem::kEqual; ++system) {
        if (system == chosen || (undefined & ephem::undefined_bit(system)) == 0) continue;
        put_text(1, ephem::undefined_system_text(system));
        emit_line(1);
    }
}

void house_cusp_lines(const core::ChartMoment& moment) {
    double koch[core::kCuspCount];
    double placidus[core::kCuspCount];
    double equal[core::kCuspCount];
    double chosen[core::kCuspCount];
    const int16_t system = core::record.house_system;
    // A system beyond the three gets a fourth column, headed by its name.
    const bool fourth = ephem::is_extra_system(system);
    uint8_t undefined = 0;
    put_text(1, "HOUSE      KOCH            PLACIDUS        EQUAL");
    if (fourth) put_text(60, house_system_name(system));
    emit_line(2);
    if (ephem::calc_house_table(moment, koch, placidus, equal, system, chosen, undefined) == 0) {
        log_error("Calculating house cusps");
        emit_line(3);
        return;
    }
    const struct {
        int16_t column;
        const double* cusps;
        uint8_t undefined;
    } columns[] = {
        {12, koch, static_cast<uint8_t>(undefined & core::kUndefinedKoch)},
        {28, placidus, static_cast<uint8_t>(undefined & core::kUndefinedPlacidus)},
        {44, equal, static_cast<uint8_t>(undefined & core::kUndefinedEqual)},
        {60, chosen, static_cast<uint8_t>(undefined & core::kUndefinedChosenExtra)},
    };
    const int column_count = fourth ? 4 : 3;
    for (int k = 0; k < core::kCuspCount; ++k) {
        char number[8];
        std::snprintf(number, sizeof number, " %2d", k + 1);
        put_text(1, number);
        for (int c = 0; c < column_count; ++c) {
            if (columns[c].undefined != 0)
                put_text(columns[c].column, ephem::kUndefinedCuspText);
            else
                put_longitude(columns[c].column, columns[c].cusps[k], 0);
        }
        emit_line(1);
    }
    undefined_houses_lines(undefined);
    emit_line(3);
}

}  // namespace

int16_t print_natal_page(int16_t slot) {
    const int16_t s = core::bounded_slot(slot);
    const core::ChartMoment moment = core::record.chart_moment[s];
    section_title("NATAL INFORMATION");
    birth_lines(s, core::record.chart_input[s], core::record.offset_remainder[s], moment,
                core::is_composite(core::record, s));
    section_title("HOUSE CUSPS");
    house_cusp_lines(moment);
    section_title("NATAL PLANET SUMMARY");
    print_planet_table(core::record.bodies[s]);
    emit_line(2);

    char version[sizeof core::record.version_text + 1] = {};
    std::memcpy(version, core::record.version_text,
                strnlen(core::record.version_text, sizeof core::record.version_text));
    put_text(1, "VORNEL V");
    put_text(9, version);
    emit_line(1);
    put_text(1, kMakerLine);
    emit_line(1);
    return 0;
}

}  // namespace print
