/*
 * Carries a chart through its stages: first its moment in time, then cusps and angles, then the
 * remaining bodies with their houses, dignities and receptions. The state shared between the
 * stages is the chart itself, whose three done flags say how far it has come. Redoing a moment or
 * the houses clears the flags of what was built on them, so the later steps run again. A derived
 * chart leans on its natal chart for cusps and, under a solar arc, for finished planets. Progress,
 * errors and dump points go to the calculation in hand rather than through return values.
 */
#include "ephem/calc_steps.h"

#include <algorithm>

#include "core/record_ranges.h"
#include "ephem/angles.h"
#include "ephem/calc_progress.h"
#include "ephem/derived_points.h"
#include "ephem/ecliptic_point.h"
#include "ephem/ephemeris_choice.h"
#include "ephem/error_log.h"
#include "ephem/extra_points.h"
#include "ephem/moments.h"
#include "ephem/placement.h"
#include "ephem/running_calc.h"
#include "ephem/sect.h"
#include "ephem/undefined_houses.h"

namespace ephem {

namespace {

constexpr int kPlanetSteps = 10;  // the Sun to Pluto, then the Moon
// Matches the value 1 of ChartSettings::progression_type.
constexpr int16_t kSolarArc = 1;

ClockRules chart_rules(const ChartSpec& made_of) {
    return {made_of.offset_remainder, made_of.settings.time_convention, made_of.calendar};
}

// The built-in theory is not valid outside its years, nor the library
// outside its own: a moment there ends the calculation instead of being
// guessed.
void check_year(const ChartSpec& made_of, int year) {
    // Both bounds are inclusive: the first and last years themselves pass.
    const core::FieldBounds years = core::ephemeris_year_bounds(made_of.settings.ephemeris);
    if (year < years.low || year > years.high) report_calc_error("YEAR OUTSIDE THE EPHEMERIS");
}

// The spec's calendar belongs to the birth date only, so it is left out here and the event date is
// read with the default calendar of ClockRules.
ClockRules event_rules(const ChartSpec& made_of) {
    return {made_of.event_offset_remainder, made_of.settings.time_convention};
}

const EphemerisTheory& ephemeris_of(const ChartSpec& made_of) {
    return ephemeris_theory(made_of.settings.ephemeris);
}

// HEAD and TAIL on the true node instead of the mean one.
void set_true_node(const EphemerisTheory& ephemeris, const core::ChartMoment& moment,
                   core::BodyRecord* bodies) {
    // The offset is added before normalizing, and the tail is normalized on its own because half a
    // turn more can pass the full circle: a head at 200 degrees gives 380, stored as 20.
    const double node = ephemeris.true_node(moment) + moment.sidereal_offset;
    set_ecliptic_point(bodies[core::kNorthNode], normalize_radians(node));
    set_ecliptic_point(bodies[core::kSouthNode], normalize_radians(node + kPi));
}

// To be called after the last write to the moment. Cusps and planets worked from an earlier moment
// are stale by then, so their flags fall with it.
void moment_made(CalculatedChart& chart) {
    chart.moment_done = true;
    chart.positions_done = false;
    chart.analysis_done = false;
}

// A composite has no moment: its bodies and cusps stand as they were made,
// and no step of its own replaces them.
bool stands_as_made(CalculatedChart& chart) {
    // Besides answering, this raises the three flags, so the steps that follow return at their
    // first test.
    if (!chart.kept_as_made) return false;
    chart.moment_done = true;
    chart.positions_done = true;
    chart.analysis_done = true;
    return true;
}

// The derived moment, cast for the natal place.
template <typename MakeMoment>
void derived_moment_step(const ChartSpec& made_of, CalculatedChart& derived, MakeMoment make_moment,
                         const char* label, const char* dump_file) {
    if (derived.moment_done) return;
    check_year(made_of, made_of.event_date.year);
    // The event's chart is calculated over whatever the slot held.
    derived.kept_as_made = false;
    // make_moment fills the moment from the dates and clocks; the ephemeris then refines that same
    // moment in place, so the two calls can't change order.
    make_moment(derived.moment);
    ephemeris_of(made_of).refine_moment(derived.moment, made_of.input.longitude,
                                        made_of.settings.zodiac);
    moment_made(derived);
    dump_point(label, dump_file);
}

}  // namespace

void natal_moment_step(const ChartSpec& made_of, CalculatedChart& natal) {
    if (natal.moment_done || stands_as_made(natal)) return;
    check_year(made_of, made_of.input.year);
    make_natal_moment(made_of.input, natal.moment, made_of.settings.zodiac, chart_rules(made_of));
    ephemeris_of(made_of).refine_moment(natal.moment, made_of.input.longitude,
                                        made_of.settings.zodiac);
    moment_made(natal);
    dump_point("After natal event calcs", "NATEV.COR");
}

void progressed_moment_step(const ChartSpec& made_of, CalculatedChart& derived) {
    // Built from the birth data and the event date alone: event_time plays no part, and the clock
    // rules are those of the birth.
    derived_moment_step(
        made_of, derived,
        [&](core::ChartMoment& moment) {
            make_progressed_moment(made_of.input, made_of.event_date, moment,
                                   made_of.settings.zodiac, chart_rules(made_of),
                                   made_of.settings.progression_year_days);
        },
        "After progressed event calcs", "PRGEV.COR");
}

void transit_moment_step(const ChartSpec& made_of, CalculatedChart& derived) {
    derived_moment_step(
        made_of, derived,
        [&](core::ChartMoment& moment) {
            // Unlike a progression, a transit has a clock time of its own, read with the event's
            // offset remainder.
            make_transit_moment(made_of.input, made_of.event_date, made_of.event_time, moment,
                                made_of.settings.zodiac, event_rules(made_of));
        },
        "After transit event calcs", "TRNEV.COR");
}

void houses_step(const ChartSpec& made_of, CalculatedChart& chart) {
    if (chart.positions_done || stands_as_made(chart)) return;
    calc_progress().begin(core::kCuspCount, "Calculating Houses:");
    // The cusps are worked in a copy and kept only once all twelve are done.
    double cusps[core::kCuspCount];
    // Starting from the present cusps means that an entry the house calculation doesn't write
    // keeps its old value. The bodies are handed over directly, without such a copy.
    std::copy(std::begin(chart.cusps), std::end(chart.cusps), cusps);
    chart.undefined_houses = chart_house_cusps(ephemeris_of(made_of), chart.moment, cusps,
                                               chart.bodies, made_of.settings.house_system);
    std::copy(std::begin(cusps), std::end(cusps), chart.cusps);
    chart.positions_done = true;
    chart.analysis_done = false;
    dump_point("After house calcs", "CUSP.COR");
    calc_progress().end();
}

void derived_houses_step(const ChartSpec& made_of, const CalculatedChart& natal,
                         CalculatedChart& derived) {
    // The natal houses must be done first. The undefined-houses mark travels with the cusps
    // because it describes them, while the angles are worked from the derived moment.
    if (derived.positions_done) return;
    std::copy(std::begin(natal.cusps), std::end(natal.cusps), derived.cusps);
    derived.undefined_houses = natal.undefined_houses;
    ephemeris_of(made_of).angles(derived.moment, derived.bodies);
    derived.positions_done = true;
    derived.analysis_done = false;
}

// Needs the chart's moment, cusps and angles in place. The order matters: the true node replaces
// what the ephemeris wrote, a solar arc then works on the bodies, and Fortune and the analysis
// come last because they read the final positions.
void planets_step(const ChartSpec& made_of, ChartResult& result, bool derived) {
    CalculatedChart& chart = derived ? result.derived : result.natal;
    if (chart.analysis_done || (!derived && stands_as_made(chart))) return;
    core::BodyRecord* bodies = chart.bodies;
    const EphemerisTheory& ephemeris = ephemeris_of(made_of);
    calc_progress().begin(kPlanetSteps, "Calculating Planets:");
    ephemeris.bodies(chart.moment, bodies);
    if (made_of.settings.true_node) set_true_node(ephemeris, chart.moment, bodies);
    calc_extra_points(ephemeris, made_of.settings, chart.moment, bodies);
    if (made_of.chart_type == core::kProgressed && made_of.settings.progression_type == kSolarArc &&
        derived) {
        // The recursion goes one level deep, since passing false fails the condition above. It
        // returns at once when the natal planets are already done.
        planets_step(made_of, result, false);
        apply_solar_arc(chart.moment, result.natal.bodies, bodies, ephemeris.horizon_angles);
    }
    calc_fortune(bodies);
    analyse_bodies(made_of.settings, chart.cusps, bodies, chart.undefined_houses);
    // By sect, a night chart's Fortune is known once the Sun has its house.
    if (made_of.settings.fortune_mode == core::kFortuneBySect &&
        is_night_chart(bodies[core::kSun], chart.moment)) {
        // The night formula can move Fortune to another house, so the whole analysis is repeated.
        // That adds no stale marks, because analyse_bodies clears the flags before setting them.
        calc_fortune(bodies, true);
        analyse_bodies(made_of.settings, chart.cusps, bodies, chart.undefined_houses);
    }
    chart.analysis_done = true;
    dump_point("After planet calcs", "FACT.COR");
    calc_progress().end();
}

// Can be run repeatedly on the same bodies. Entries from the bounded count upwards keep their old
// flags.
void analyse_bodies(const ChartSettings& settings, const double* cusps, core::BodyRecord* bodies,
                    uint8_t undefined) {
    const int16_t count = bounded_body_count(settings);
    // A left-out point stays so: its marks say why it has no position.
    constexpr uint16_t kLeftOutMarks = core::kFlagLeftOut | core::kFlagOutsideYears;
    // The conditional picks the mask: 0 wipes the flags of an entry below kDesignBodies, while the
    // extra points above it keep just the two left-out marks. This has to precede the three calls
    // below, which work on the cleaned records.
    for (int16_t i = 0; i < count; ++i)
        bodies[i].flags &= i >= core::kDesignBodies ? kLeftOutMarks : 0;
    place_chart_bodies(settings, cusps, bodies, undefined);
    mark_dignities(settings, bodies);
    mark_receptions(settings, 1, bodies, bodies, nullptr);
}

}  // namespace ephem
