/*
 * Works out what a body's house and mutual reception are worth for one slot of the core record,
 * keeps the figures in the shared astrodyne_rows and prints them a row per body. The page function
 * prints the headings, copies the slot's cusps and finds out once whether the chart has houses,
 * then passes both to astrodyne_row for each body in turn.
 */
#include <cstdio>

#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/text_format.h"
#include "ephem/undefined_houses.h"
#include "print/page_sink.h"
#include "print/page_texts.h"
#include "print/print_lines.h"
#include "print/report_pages.h"

namespace print {

// The first index is the body's number and there is none for the slot, so the page of a second
// chart writes over the figures of the first.
double astrodyne_rows[core::kDesignBodies][4];

namespace {

// a is the value at the house's opening cusp, b what is lost by its end.
struct HouseWeight {
    double a;
    double b;
};
// House value a - b * (fraction of the house passed), house 1 first.
const HouseWeight kHouseWeights[core::kCuspCount] = {
    {15.0, 2.0}, {8.5, 0.5},  {8.0, 0.5},  {14.0, 2.0}, {7.5, 0.5},  {7.0, 0.5},
    {14.5, 2.0}, {10.9, 0.9}, {10.0, 0.7}, {15.0, 2.0}, {11.9, 1.0}, {9.3, 0.7},
};

// Differences are normalized so that a house may run across 0 degrees: with cusps at 350 and 20
// and a body at 5, 15 of 30 degrees are passed, giving 0.5. The last house ends at the first cusp,
// hence the remainder.
double house_fraction(const core::BodyRecord& body, const double* cusps, int house) {
    const double start = cusps[house];
    const double end = cusps[(house + 1) % core::kCuspCount];
    const double width = ephem::normalize_radians(end - start);
    double passed = ephem::normalize_radians(body.longitude - start);
    // A body that rounding puts just before its cusp would seem to have passed nearly the whole
    // circle; it counts as standing on the cusp.
    if (passed > width) passed = 0.0;
    // Two equal cusps give a house without width.
    return width > 0.0 ? passed / width : 0.0;
}

void put_value(int16_t column, const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    put_text(column, text);
}

void astrodyne_row(int16_t index, const core::BodyRecord& body, const double* cusps, bool placed) {
    put_text(1, ephem::record_body_name(index));
    const int house = body.house;
    if (house < 0 || house >= core::kCuspCount) {
        // A chart placed in houses gets here only from a damaged record.
        if (placed) {
            char text[64];
            std::snprintf(text, sizeof text, "No house for %s", ephem::record_body_name(index));
            log_error(text);
        }
        emit_line(1);
        return;
    }
    double* row = astrodyne_rows[index];
    row[kHouseFraction] = house_fraction(body, cusps, house);
    // Halfway through house 1 this is 15.0 - 2.0 * 0.5 = 14.0.
    row[kHouseValue] = kHouseWeights[house].a - kHouseWeights[house].b * row[kHouseFraction];
    row[kDignityValue] = 0.0;
    row[kReceptionValue] = (body.flags & core::kFlagMutualReception) != 0 ? 5.0 : 0.0;
    put_value(11, "%#5.2lf", row[kHouseValue]);
    put_value(19, "%#5.2lf", row[kDignityValue]);
    put_value(28, "%#4.2lf", row[kReceptionValue]);
    emit_line(1);
}

}  // namespace

int16_t print_astrodynes_page(int16_t slot) {
    const int16_t s = core::bounded_slot(slot);
    section_title("ASTRODYNES");
    put_undefined_houses_notice(s);
    put_text(11, "<---------------------Components--------------------->");
    put_text(68, "<-------Totals------->");
    emit_line(1);
    struct Heading {
        int16_t column;
        const char* text;
    };
    static const Heading kHeadings[] = {
        {1, "PLANET"},   {11, "HOUSE"},   {19, "DIGNITY"}, {29, "MR"},
        {34, "ASPECTS"}, {42, "HARMONY"}, {50, "DISCORD"}, {58, "NEUTRAL"},
        {68, "POWER"},   {78, "%"},       {83, "HARMONY"},
    };
    for (const Heading& heading : kHeadings) put_text(heading.column, heading.text);
    emit_line(2);
    double cusps[core::kCuspCount];
    for (int k = 0; k < core::kCuspCount; ++k) cusps[k] = core::record.house_cusps[s][k];
    const int16_t astrodyne_count = core::bounded_astrodyne_count();
    // Where the houses are undefined, a body without one is expected, and astrodyne_row then logs
    // no error.
    const bool placed =
        ephem::houses_placed(core::record.undefined_houses[s], core::record.house_system);
    for (int16_t i = 0; i < astrodyne_count; ++i)
        astrodyne_row(i, core::record.bodies[s][i], cusps, placed);
    return 0;
}

}  // namespace print
