/*
 * Lays out the aspect detail page from an AspectDetail that is already worked out: first the table
 * of aspects, then the patterns with their bodies. Cells are put at fixed columns with put_text,
 * and emit_line follows once a line's cells are in place. The page function decides once whether
 * exact dates are shown and hands that to the table, while the two labels go on to the table and
 * the patterns alike. Besides its arguments the page reads the chart type and the body names from
 * the core record, so the record must still describe the same chart.
 */
#include "print/aspect_detail_page.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/core_record.h"
#include "ephem/driver.h"
#include "ephem/text_format.h"
#include "print/page_texts.h"
#include "print/print_lines.h"
#include "print/time_lines_page.h"

namespace print {

namespace {

constexpr int16_t kFirstBodyColumn = 1;
constexpr int16_t kKindColumn = 13;
constexpr int16_t kSecondBodyColumn = 20;
constexpr int16_t kOrbColumn = 32;
constexpr int16_t kMotionColumn = 42;
constexpr int16_t kExactColumn = 54;
constexpr int16_t kPatternColumn = 15;
// A pattern's bodies go on as many lines as they need within the page's width.
constexpr std::size_t kPatternWidth = 64;

// Indexed directly by pattern.kind, so the order must match the kind values, and a new kind needs
// its name here.
const char* const kPatternNames[] = {"T-SQUARE", "GRAND TRINE", "GRAND CROSS",
                                     "KITE",     "YOD",         "STELLIUM"};

// Anything but kApplying reads as separating; print_aspects keeps kStill away from here, so that a
// still aspect leaves its column blank.
const char* motion_text(ephem::AspectMotion motion) {
    switch (motion) {
        case ephem::AspectMotion::kApplying:
            return "applying";
        default:
            return "separating";
    }
}

// The name of a body without the blanks that fill it to ten characters.
std::string trimmed_name(int16_t body) {
    std::string name = ephem::record_body_name(body);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

void put_orb(double orb) {
    // Whole minutes, rounded; a damaged orb shows as 0.
    const long minutes = std::isfinite(orb) && orb >= 0.0 && orb < 360.0
                             ? std::lround(orb * 60.0)
                             : 0;
    char text[kPageTextBytes];
    std::snprintf(text, sizeof text, "%3ld %02ld'", minutes / 60, minutes % 60);
    put_text(kOrbColumn, text);
}

void print_aspects(const ephem::AspectDetail& detail, const char* first_label,
                   const char* second_label, bool with_dates) {
    put_text(kFirstBodyColumn, detail.pair ? first_label : "BODY");
    put_text(kKindColumn, "ASPECT");
    put_text(kSecondBodyColumn, detail.pair ? second_label : "BODY");
    put_text(kOrbColumn + 3, "ORB");
    put_text(kMotionColumn, "MOTION");
    if (with_dates) put_text(kExactColumn, "EXACT (GMT)");
    emit_line(2);
    if (detail.aspects.empty()) {
        put_text(1, "No aspect within orb.");
        emit_line(3);
        return;
    }
    // Rows keep the order of detail.aspects; nothing is sorted here, so the order by orb must come
    // from whoever fills it.
    for (const ephem::DetailAspect& aspect : detail.aspects) {
        put_text(kFirstBodyColumn, ephem::record_body_name(aspect.first_body));
        put_aspect_name(kKindColumn, aspect.kind);
        put_text(kSecondBodyColumn, ephem::record_body_name(aspect.second_body));
        put_orb(aspect.orb);
        if (aspect.motion != ephem::AspectMotion::kStill)
            put_text(kMotionColumn, motion_text(aspect.motion));
        // The hit is read only when the aspect perfects; otherwise a dash stands in the column.
        if (with_dates) {
            if (aspect.perfects)
                put_exact_hit(kExactColumn, aspect.hit);
            else
                put_text(kExactColumn, "-");
        }
        emit_line(1);
    }
    emit_line(2);
}

// "SUN", or "SUN (TRANSIT)" on a pair's page.
std::string member_text(const ephem::AspectDetail& detail, int16_t member,
                        const char* first_label, const char* second_label) {
    // A pattern's members are indexes into detail.points, not body numbers; the point gives the
    // body and the chart it belongs to, which chooses the label.
    const ephem::PatternPoint& point = detail.points[member];
    std::string text = trimmed_name(point.body);
    if (detail.pair) text += std::string(" (") + (point.chart == 0 ? first_label : second_label) + ")";
    return text;
}

// The word before the member of the pattern that plays a part of its own.
const char* role_of(const ephem::AspectPattern& pattern, int m) {
    // The role hangs on position alone: the last member is the apex or the tail, so members must
    // not be reordered before printing.
    const bool last = m + 1 == pattern.count;
    if (last && (pattern.kind == ephem::kTSquare || pattern.kind == ephem::kYod)) return "apex ";
    if (last && pattern.kind == ephem::kKite) return "tail ";
    return "";
}

void print_pattern(const ephem::AspectDetail& detail, const ephem::AspectPattern& pattern,
                   const char* first_label, const char* second_label) {
    put_text(1, kPatternNames[pattern.kind]);
    std::string line;
    for (int m = 0; m < pattern.count; ++m) {
        std::string member = role_of(pattern, m) +
                             member_text(detail, pattern.members[m], first_label, second_label);
        if (m + 1 < pattern.count) member += ",";
        // The comma is already part of the member and the 1 is the blank between them: a line of
        // 50 with "SUN (TRANSIT)," of 14 makes 65, over 64, so the member starts a new line. The
        // test for an empty line keeps an overlong member from sending out a blank line first.
        if (!line.empty() && line.size() + 1 + member.size() > kPatternWidth) {
            put_text(kPatternColumn, line.c_str());
            emit_line(1);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + member;
    }
    // The loop sends a line out only when another member follows, so the last one is still waiting
    // here.
    put_text(kPatternColumn, line.c_str());
    emit_line(1);
}

}  // namespace

int16_t print_aspect_detail_page(const ephem::AspectDetail& detail, const char* title,
                                 const char* first_label, const char* second_label) {
    char heading[kPageTextBytes * 2];
    std::snprintf(heading, sizeof heading, "%s ASPECT DETAIL", title);
    section_title(heading);
    // A pair alone is not enough: two charts compared under another chart type get no date column.
    const bool with_dates = detail.pair && core::record.chart_type == core::kTransit;
    if (with_dates) {
        put_text(1, "Exact: the next moment the aspect perfects within twelve months.");
        emit_line(2);
    }
    print_aspects(detail, first_label, second_label, with_dates);
    put_text(1, "PATTERNS");
    emit_line(2);
    if (detail.patterns.empty()) {
        put_text(1, "No pattern among the planets.");
        emit_line(2);
        return 0;
    }
    for (const ephem::AspectPattern& pattern : detail.patterns)
        print_pattern(detail, pattern, first_label, second_label);
    emit_line(1);
    return 0;
}

}  // namespace print
