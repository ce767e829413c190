/*
 * Carries calculations between the global record and functions that work on values of their own.
 * For a chart, the record's inputs and settings become a ChartSpec and its stored results a
 * ChartResult; calculate_chart works on these, and the outcome is copied back with its status and
 * log. Jobs such as aspect tables, returns and time lines run as a body inside run_record_stage,
 * which reports status and log in the same way. In both paths, hooks pass progress, marks and
 * dumps on while the calculation runs.
 */
#include "ephem/driver.h"

#include <cstring>

#include "core/chart_settings.h"
#include "ephem/aspect_detail.h"
#include "ephem/aspect_orbs.h"
#include "ephem/calc_progress.h"
#include "ephem/calc_steps.h"
#include "ephem/debug_dump.h"
#include "ephem/ephemeris_choice.h"
#include "ephem/error_log.h"
#include "ephem/moments.h"
#include "ephem/running_calc.h"
#include "ephem/text_format.h"
#include "ephem/time_lines.h"
#include "ephem/undefined_houses.h"

namespace ephem {

namespace {

// The record slots of a result's natal and derived chart; derived is -1
// for a single chart.
struct ResultSlots {
    int16_t natal;
    int16_t derived;
};

// Only an event chart has a derived chart, and it lives in the slot other than the natal one.
ResultSlots result_slots(int16_t natal_slot) {
    const bool event = core::is_event_chart(core::record.chart_type);
    return {natal_slot, static_cast<int16_t>(event ? core::other_slot(natal_slot) : -1)};
}

// The done flags travel with the data, so the calculation can tell which stages the record already
// holds. Whatever is loaded here must also be written by store_chart, or it is lost on the way
// back.
void load_chart(int16_t slot, CalculatedChart& chart) {
    chart.kept_as_made = core::is_composite(core::record, slot);
    chart.moment_done = core::record.moment_done[slot] != 0;
    chart.positions_done = core::record.positions_done[slot] != 0;
    chart.analysis_done = core::record.analysis_done[slot] != 0;
    chart.moment = core::record.chart_moment[slot];
    std::memcpy(chart.cusps, core::record.house_cusps[slot], sizeof chart.cusps);
    chart.undefined_houses = core::record.undefined_houses[slot];
    std::memcpy(chart.bodies, core::record.bodies[slot], sizeof chart.bodies);
}

void store_chart(const CalculatedChart& chart, int16_t slot) {
    // A composite that comes back no longer kept as made has become an ordinary chart, so the
    // record stops calling it a composite.
    if (core::is_composite(core::record, slot) && !chart.kept_as_made)
        core::record.chart_made_by[slot] = core::kTypedChart;
    core::record.moment_done[slot] = chart.moment_done ? 1 : 0;
    core::record.positions_done[slot] = chart.positions_done ? 1 : 0;
    core::record.analysis_done[slot] = chart.analysis_done ? 1 : 0;
    core::record.chart_moment[slot] = chart.moment;
    std::memcpy(core::record.house_cusps[slot], chart.cusps, sizeof chart.cusps);
    core::record.undefined_houses[slot] = chart.undefined_houses;
    std::memcpy(core::record.bodies[slot], chart.bodies, sizeof chart.bodies);
}

ChartResult result_of_record(ResultSlots slots) {
    ChartResult result;
    load_chart(slots.natal, result.natal);
    if (slots.derived >= 0) load_chart(slots.derived, result.derived);
    return result;
}

void store_result(const ChartResult& result, ResultSlots slots) {
    store_chart(result.natal, slots.natal);
    if (slots.derived >= 0) store_chart(result.derived, slots.derived);
}

// At each dump point the record is brought up to the calculation's state,
// so that the dump shows what the calculation has done so far.
void record_dump(void* context, const DumpPoint& point) {
    // With dumps off, the record's charts and status stay untouched until the calculation ends.
    if (core::record.debug_dumps == 0) return;
    // The context is the ResultSlots given to record_hooks. A dump point without a chart leaves
    // the charts in the record as they are.
    if (point.chart != nullptr) store_result(*point.chart, *static_cast<ResultSlots*>(context));
    core::record.calc_status = point.status;
    debug_dump(point.label, point.file_name,
               point.keeps_label_tail ? LabelTail::kKept : LabelTail::kCleared);
}

void record_marks(void*, int16_t planet, int16_t phase) {
    // A negative planet means the mark has only a phase; the last planet noted stays.
    if (planet >= 0) core::record.calc_word_1 = planet;
    core::record.calc_word_2 = phase;
}

// The hooks keep the pointer to slots, so the caller's ResultSlots must outlive the calculation.
CalcHooks record_hooks(ResultSlots* slots) {
    CalcHooks hooks;
    hooks.progress = installed_calc_progress();
    hooks.context = slots;
    hooks.dump = record_dump;
    hooks.marks = record_marks;
    return hooks;
}

void append_entries(const std::vector<std::string>& log) {
    for (const std::string& entry : log) append_error_log(entry.c_str());
}

ChartSettings settings_of_record() {
    ChartSettings settings;
    settings.zodiac = core::calculation_zodiac(core::record);
    settings.house_system = core::record.house_system;
    settings.ephemeris = core::record.ephemeris;
    settings.time_convention = core::record.time_convention;
    settings.progression_type = core::record.progression_type;
    settings.progression_year_days = core::progression_year_days(core::record);
    settings.true_node = core::true_node_chosen(core::record);
    settings.points = core::record.extra_points;
    settings.body_count = core::record.body_count;
    settings.dignity_count = core::record.dignity_count;
    settings.aspect_count = core::record.aspect_count;
    std::memcpy(settings.aspect_kinds, core::record.aspect_kinds, sizeof settings.aspect_kinds);
    settings.orb_mode = core::record.orb_mode;
    settings.fortune_mode = core::record.fortune_mode;
    return settings;
}

bool known_chart_type(int16_t chart_type) {
    return chart_type >= core::kNatal && chart_type <= core::kComparative;
}

// A chart of the record calculated as far as the goal asks, its results and
// log entries put back.
int16_t calc_record_chart(int16_t natal_slot, const ChartGoal& goal) {
    // An empty slot ends here as unfinished. An unknown chart type goes on even with an empty
    // slot, so that calculate_chart settles the status.
    if (known_chart_type(core::record.chart_type) && core::record.slot_valid[natal_slot] == 0) {
        core::record.calc_status = kCalcUnfinished;
        return 0;
    }
    ResultSlots slots = result_slots(natal_slot);
    ChartResult result = result_of_record(slots);
    const int16_t done =
        calculate_chart(chart_spec_of_record(natal_slot), goal, result, record_hooks(&slots));
    // Stored whether or not the calculation got to its goal, so the done flags and status in the
    // record tell how far it came.
    store_result(result, slots);
    core::record.calc_status = result.status;
    append_entries(result.log);
    return done;
}

// A protected stage of no chart of the record.
template <typename Body>
int16_t run_record_stage(Body body, bool dumps = true) {
    // These slots only fill the hooks' context; such a stage has no chart of its own to put back.
    ResultSlots no_slots{0, -1};
    CalcHooks hooks = record_hooks(&no_slots);
    if (!dumps) hooks.dump = nullptr;
    std::vector<std::string> log;
    // Starts as unfinished and turns to OK only when the body returns nonzero, so a body that
    // returns 0 or is cut short does not count as done.
    int16_t status = kCalcUnfinished;
    RunningCalc calc{&hooks, &status, &log, nullptr};
    const int16_t done = run_protected(calc, [&] {
        const int16_t result = body();
        if (result != 0) status = kCalcOk;
        return result;
    });
    // Written after the run and over any earlier status; a caller wanting another status must set
    // it after this function returns.
    core::record.calc_status = status;
    append_entries(log);
    return done;
}

// For an event chart the natal chart is the current slot, whichever slot was asked for; otherwise
// it is the asked slot itself, brought into range.
int16_t natal_slot_of(int16_t slot) {
    return core::is_event_chart(core::record.chart_type) ? core::current_slot()
                                                         : core::bounded_slot(slot);
}

}  // namespace

ChartResult chart_result_of_record(int16_t natal_slot) {
    return result_of_record(result_slots(core::bounded_slot(natal_slot)));
}

ChartSpec chart_spec_of_record(int16_t natal_slot) {
    const int16_t natal = core::bounded_slot(natal_slot);
    ChartSpec made_of;
    made_of.chart_type = core::record.chart_type;
    made_of.input = core::record.chart_input[natal];
    made_of.offset_remainder = core::record.offset_remainder[natal];
    made_of.calendar = core::record.calendar[natal];
    // The year index steps the event on by whole years: an event year of 2020 with index 3 gives
    // 2023.
    made_of.event_date = {static_cast<int16_t>(core::record.event_year + core::record.year_index),
                          core::record.event_month, core::record.event_day};
    made_of.event_time = {core::record.event_hour, core::record.event_minute,
                          core::record.event_second, core::record.event_ampm,
                          core::record.event_gmt_offset};
    made_of.event_offset_remainder = core::record.event_offset_remainder;
    made_of.settings = settings_of_record();
    return made_of;
}

const char* record_body_name(int16_t index) {
    return chart_body_name(index, core::record.extra_points, core::record.name_row_1,
                           core::record.name_row_2);
}

int16_t calc_houses(int16_t slot) {
    ChartGoal goal;
    goal.natal_planets = false;
    return calc_record_chart(natal_slot_of(slot), goal);
}

int16_t calc_chart(int16_t slot) {
    const int16_t s = core::bounded_slot(slot);
    const int16_t natal = natal_slot_of(s);
    ChartGoal goal;
    // The slot asked for decides which planets are wanted. With an event chart and current slot 0,
    // asking for slot 0 wants the natal planets and asking for the other slot wants the derived
    // ones.
    goal.natal_planets = s == natal;
    goal.derived_planets = s != natal;
    return calc_record_chart(natal, goal);
}

int16_t calc_aspect_matrix(const core::BodyRecord* first, const core::BodyRecord* second,
                           AspectMatrix& matrix, OrbColumn column) {
    return run_record_stage([&] {
        // The orb column goes into a copy of the settings; the record's own are not changed.
        build_aspect_matrix(with_orbs(settings_of_record(), column), first, second, matrix);
        return int16_t{1};
    });
}

int16_t calc_house_table(const core::ChartMoment& moment, double* koch, double* placidus,
                         double* equal, int16_t extra_system, double* extra, uint8_t& undefined) {
    return run_record_stage([&] {
        undefined = house_table_cusps(ephemeris_theory(core::record.ephemeris), moment, koch,
                                      placidus, equal, extra_system, extra);
        return int16_t{1};
    });
}

int16_t calc_time_lines(int16_t natal_slot, TimeLineYear& year) {
    // Starts as known, so that a run cut short before the type is tested is not reported as a
    // chart type error.
    int16_t type_known = 1;
    const int16_t done = run_record_stage([&] {
        const ChartResult chart = chart_result_of_record(natal_slot);
        type_known = time_line_year(chart_spec_of_record(natal_slot), chart, year) ? 1 : 0;
        return type_known;
    });
    // Has to follow the stage, which has just set the status to unfinished for the 0 returned.
    if (type_known == 0) core::record.calc_status = kCalcChartType;
    return done;
}

int16_t calc_return(int16_t body, double since_day, const ReturnWindow& window,
                    std::optional<double> near_day, std::optional<double>& found) {
    // A search calculates many moments: none of them is a step to dump.
    return run_record_stage(
        [&] {
            // Cleared first, so an earlier result cannot pass for a new one. A body outside the
            // Sun to the Moon still ends with 1 and status OK, so the caller must look at found,
            // not at the return value.
            found.reset();
            if (body < core::kSun || body > core::kMoon) return int16_t{1};
            // The body as a chart of that moment has it.
            const EphemerisTheory& ephemeris = ephemeris_theory(core::record.ephemeris);
            const int16_t zodiac = core::calculation_zodiac(core::record);
            // Each call starts from a zeroed moment and bodies, so nothing carries over from one
            // trial day to the next.
            const LongitudeAt longitude_at = [&](double julian_day) {
                core::ChartMoment moment{};
                make_moment_at(julian_day, moment, zodiac);
                ephemeris.refine_moment(moment, 0, zodiac);
                core::BodyRecord bodies[core::kBodySlots] = {};
                ephemeris.bodies(moment, bodies);
                return bodies[body].longitude;
            };
            // The target comes from the same function the search uses, so both are in the same
            // zodiac and from the same ephemeris. With a near day the closest return is sought,
            // without one the first in the window.
            const double target = longitude_at(since_day);
            found = near_day ? nearest_return(longitude_at, target, window, *near_day)
                             : first_return(longitude_at, target, window);
            return int16_t{1};
        },
        false);
}

int16_t calc_composite_houses(const core::ChartMoment& moment, double* cusps,
                              core::BodyRecord* bodies, uint8_t& undefined) {
    return run_record_stage([&] {
        const ChartSettings settings = settings_of_record();
        // The cusps and the undefined houses have to be there before analyse_bodies, which takes
        // both.
        undefined = chart_house_cusps(ephemeris_theory(settings.ephemeris), moment, cusps, bodies,
                                      settings.house_system);
        analyse_bodies(settings, cusps, bodies, undefined);
        return int16_t{1};
    });
}

int16_t calc_aspect_detail(int16_t first_slot, int16_t second_slot, AspectDetail& detail) {
    return run_record_stage([&] {
        const int16_t first = core::bounded_slot(first_slot);
        const int16_t second = core::bounded_slot(second_slot);
        const bool same_chart = first == second;
        const int16_t type = core::record.chart_type;
        const ChartSpec made_of = chart_spec_of_record(first);
        const int16_t zodiac = made_of.settings.zodiac;
        // The motions start out empty and stay so for a chart that is not measured below.
        DetailChart charts[2] = {{core::record.bodies[first], {}},
                                 {core::record.bodies[second], {}}};
        // Under a transit or a progression the natal chart stands still.
        if (same_chart || !core::is_event_chart(type))
            measure_motions(core::record.chart_moment[first], zodiac, charts[0]);
        measure_motions(core::record.chart_moment[second], zodiac, charts[1]);
        // A transit's aspects are dated as its time lines are.
        TimeLineYear year;
        core::BodyRecord timing_natal[core::kBodySlots]{};
        // Holds pointers to year and timing_natal, which are filled afterwards; it is passed on
        // only when dated says they were.
        const TransitTiming timing{&year, timing_natal};
        bool dated = false;
        if (!same_chart && type == core::kTransit) {
            const ChartResult chart = chart_result_of_record(first);
            // When the clock cannot be set up, the detail is still built, without dates.
            dated = time_line_clock(made_of, chart, year);
            if (dated) time_line_natal_bodies(made_of, chart, timing_natal);
        }
        detail = build_aspect_detail(made_of.settings, charts[0], charts[1], same_chart,
                                     orb_column(made_of.settings.orb_mode, type, same_chart),
                                     dated ? &timing : nullptr);
        return int16_t{1};
    });
}

int16_t calc_aspects_of_body(const core::BodyRecord& body, const core::BodyRecord* bodies,
                             AspectCell* cells, OrbColumn column) {
    // Runs directly, not as a protected stage: no hooks or log are set up, and the status is set
    // here by hand.
    aspects_of_body(with_orbs(settings_of_record(), column), body, bodies, cells);
    core::record.calc_status = kCalcOk;
    return 1;
}

}  // namespace ephem
