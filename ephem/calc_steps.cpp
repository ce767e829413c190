#include "ephem/calc_steps.h"

#include <cstring>

#include "core/chart_settings.h"
#include "core/core_record.h"
#include "ephem/calc_progress.h"
#include "ephem/debug_dump.h"
#include "ephem/angles.h"
#include "ephem/derived_points.h"
#include "ephem/ecliptic_point.h"
#include "ephem/ephemeris_choice.h"
#include "ephem/moments.h"
#include "ephem/placement.h"
#include "ephem/undefined_houses.h"

namespace ephem {

namespace {

constexpr int kPlanetSteps = 10;  // the Sun to Pluto, then the Moon

CalendarDate event_date() {
    return {static_cast<int16_t>(core::record.event_year + core::record.year_index),
            core::record.event_month, core::record.event_day};
}

ClockTime event_time() {
    return {core::record.event_hour, core::record.event_minute, core::record.event_second,
            core::record.event_ampm, core::record.event_gmt_offset};
}

ClockRules chart_rules(int16_t slot) {
    return {core::record.offset_remainder[slot], core::record.time_convention};
}

ClockRules event_rules() {
    return {core::record.event_offset_remainder, core::record.time_convention};
}

// HEAD and TAIL on the true node instead of the mean one.
void set_true_node(const core::ChartMoment& moment, core::BodyRecord* bodies) {
    const double node = chosen_ephemeris().true_node(moment) + moment.sidereal_offset;
    set_ecliptic_point(bodies[core::kNorthNode], normalize_radians(node));
    set_ecliptic_point(bodies[core::kSouthNode], normalize_radians(node + kPi));
}

void moment_made(int16_t slot) {
    core::record.moment_done[slot] = 1;
    core::record.positions_done[slot] = 0;
    core::record.analysis_done[slot] = 0;
}

// The cusps of the record are not aligned for double, so they are worked on
// in a copy.
struct Cusps {
    double values[core::kCuspCount];
};

Cusps cusps_of(int16_t slot) {
    Cusps cusps;
    std::memcpy(cusps.values, core::record.house_cusps[slot], sizeof cusps.values);
    return cusps;
}

void store_cusps(int16_t slot, const Cusps& cusps) {
    std::memcpy(core::record.house_cusps[slot], cusps.values, sizeof cusps.values);
}

// A composite has no moment: its bodies and cusps stand as they were made,
// and no step of its own slot replaces them.
bool stands_as_made(int16_t slot) {
    if (!core::is_composite(core::record, slot)) return false;
    core::record.moment_done[slot] = 1;
    core::record.positions_done[slot] = 1;
    core::record.analysis_done[slot] = 1;
    return true;
}

}  // namespace

void natal_moment_step(int16_t slot) {
    if (core::record.moment_done[slot] != 0 || stands_as_made(slot)) return;
    make_natal_moment(core::record.chart_input[slot], core::record.chart_moment[slot],
                      core::calculation_zodiac(core::record), chart_rules(slot));
    chosen_ephemeris().refine_moment(core::record.chart_moment[slot],
                                     core::record.chart_input[slot].longitude, core::calculation_zodiac(core::record));
    moment_made(slot);
    debug_dump("After natal event calcs", "NATEV.COR");
}

namespace {

// The derived moment goes into the other slot of the natal one.
template <typename MakeMoment>
void derived_moment_step(int16_t natal_slot, MakeMoment make_moment, const char* label,
                         const char* dump_file) {
    const int16_t derived = core::other_slot(natal_slot);
    if (core::record.moment_done[derived] != 0) return;
    // The event's chart is calculated over whatever the slot held.
    if (core::is_composite(core::record, derived)) core::record.chart_made_by[derived] = 0;
    make_moment(core::record.chart_input[natal_slot], chart_rules(natal_slot),
                core::record.chart_moment[derived]);
    chosen_ephemeris().refine_moment(core::record.chart_moment[derived],
                                     core::record.chart_input[natal_slot].longitude,
                                     core::calculation_zodiac(core::record));
    moment_made(derived);
    debug_dump(label, dump_file);
}

}  // namespace

void progressed_moment_step(int16_t natal_slot) {
    derived_moment_step(
        natal_slot,
        [](const core::ChartInput& natal, ClockRules natal_rules, core::ChartMoment& moment) {
            make_progressed_moment(natal, event_date(), moment, core::calculation_zodiac(core::record), natal_rules,
                                   core::progression_year_days(core::record));
        },
        "After progressed event calcs", "PRGEV.COR");
}

void transit_moment_step(int16_t natal_slot) {
    derived_moment_step(
        natal_slot,
        [](const core::ChartInput& natal, ClockRules, core::ChartMoment& moment) {
            make_transit_moment(natal, event_date(), event_time(), moment, core::calculation_zodiac(core::record),
                                event_rules());
        },
        "After transit event calcs", "TRNEV.COR");
}

void houses_step(int16_t slot) {
    if (core::record.positions_done[slot] != 0 || stands_as_made(slot)) return;
    calc_progress().begin(core::kCuspCount, "Calculating Houses:");
    Cusps cusps = cusps_of(slot);
    core::record.undefined_houses[slot] =
        chart_house_cusps(core::record.chart_moment[slot], cusps.values, core::record.bodies[slot],
                          core::record.house_system);
    store_cusps(slot, cusps);
    core::record.positions_done[slot] = 1;
    core::record.analysis_done[slot] = 0;
    debug_dump("After house calcs", "CUSP.COR");
    calc_progress().end();
}

void derived_houses_step(int16_t natal_slot) {
    const int16_t derived = core::other_slot(natal_slot);
    if (core::record.positions_done[derived] != 0) return;
    store_cusps(derived, cusps_of(natal_slot));
    core::record.undefined_houses[derived] = core::record.undefined_houses[natal_slot];
    chosen_ephemeris().angles(core::record.chart_moment[derived], core::record.bodies[derived]);
    core::record.positions_done[derived] = 1;
    core::record.analysis_done[derived] = 0;
}

void planets_step(int16_t slot, bool derived) {
    if (core::record.analysis_done[slot] != 0 || (!derived && stands_as_made(slot))) return;
    core::BodyRecord* bodies = core::record.bodies[slot];
    calc_progress().begin(kPlanetSteps, "Calculating Planets:");
    chosen_ephemeris().bodies(core::record.chart_moment[slot], bodies);
    if (core::true_node_chosen(core::record)) set_true_node(core::record.chart_moment[slot], bodies);
    if (core::record.chart_type == core::kProgressed && core::record.progression_type == 1 &&
        derived) {
        const int16_t natal = core::other_slot(slot);
        planets_step(natal, false);
        apply_solar_arc(core::record.chart_moment[slot], core::record.bodies[natal], bodies,
                        chosen_ephemeris().horizon_angles);
    }
    calc_fortune(bodies);
    const Cusps cusps = cusps_of(slot);
    analyse_bodies(cusps.values, bodies, core::record.undefined_houses[slot]);
    core::record.analysis_done[slot] = 1;
    debug_dump("After planet calcs", "FACT.COR");
    calc_progress().end();
}

void analyse_bodies(const double* cusps, core::BodyRecord* bodies, uint8_t undefined) {
    const int16_t count = core::bounded_body_count();
    for (int16_t i = 0; i < count; ++i) bodies[i].flags = 0;
    place_chart_bodies(cusps, bodies, undefined, core::record.house_system);
    mark_dignities(bodies);
    mark_receptions(1, bodies, bodies, nullptr);
}

}  // namespace ephem
