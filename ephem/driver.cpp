#include "ephem/driver.h"

#include "ephem/calc_progress.h"
#include "ephem/calc_steps.h"
#include "ephem/ephemeris_choice.h"
#include "ephem/moments.h"
#include "ephem/stage_abort.h"
#include "ephem/time_lines.h"
#include "ephem/undefined_houses.h"

namespace ephem {

int16_t active_stage = 0;

namespace {

enum Stage : int16_t { kHousesStage = 1, kChartStage = 2, kAspectMatrixStage = 3 };

// Puts active_stage back on every way out of a stage.
struct ActiveStageScope {
    int16_t saved;
    explicit ActiveStageScope(int16_t stage) : saved(active_stage) { active_stage = stage; }
    ~ActiveStageScope() { active_stage = saved; }
};

// The frame of a protected stage: status 5 until the body completes, and the
// stage's own resume point, where an abort or the interrupt key lands with
// calc_status already set.
template <typename Body>
int16_t run_protected(Stage stage, Body body) {
    core::record.calc_status = kCalcUnfinished;
    try {
        ActiveStageScope scope(stage);
        return body();
    } catch (const StageAbort&) {
        calc_progress().end();
        return 0;
    }
}

// Keeps the debug dumps off while it lives.
struct DumpsOff {
    int16_t saved = core::record.debug_dumps;
    DumpsOff() { core::record.debug_dumps = 0; }
    ~DumpsOff() { core::record.debug_dumps = saved; }
    DumpsOff(const DumpsOff&) = delete;
    DumpsOff& operator=(const DumpsOff&) = delete;
};

bool is_single_chart(int16_t chart_type) {
    return chart_type == core::kNatal || chart_type == core::kComparative;
}

int16_t houses_body(int16_t slot) {
    const int16_t type = core::record.chart_type;
    if (is_single_chart(type)) {
        if (core::record.slot_valid[slot] == 0) return 0;
        natal_moment_step(slot);
        houses_step(slot);
    } else if (core::is_event_chart(type)) {
        const int16_t natal = core::current_slot();
        if (core::record.slot_valid[natal] == 0) return 0;
        natal_moment_step(natal);
        if (type == core::kTransit)
            transit_moment_step(natal);
        else
            progressed_moment_step(natal);
        houses_step(natal);
        derived_houses_step(natal);
    } else {
        core::record.calc_status = kCalcChartType;
        return 0;
    }
    core::record.calc_status = kCalcOk;
    return 1;
}

int16_t chart_body(int16_t slot) {
    const int16_t type = core::record.chart_type;
    if (!is_single_chart(type) && !core::is_event_chart(type)) {
        core::record.calc_status = kCalcChartType;
        return 0;
    }
    const int16_t natal = core::is_event_chart(type) ? core::current_slot() : slot;
    if (calc_houses(natal) == 0) return 0;
    if (core::record.moment_done[slot] == 0 || core::record.positions_done[slot] == 0) return 0;
    planets_step(slot, slot != natal);
    core::record.calc_status = kCalcOk;
    return 1;
}

}  // namespace

int16_t calc_houses(int16_t slot) {
    const int16_t s = core::bounded_slot(slot);
    return run_protected(kHousesStage, [s] { return houses_body(s); });
}

int16_t calc_chart(int16_t slot) {
    const int16_t s = core::bounded_slot(slot);
    return run_protected(kChartStage, [s] { return chart_body(s); });
}

int16_t calc_aspect_matrix(const core::BodyRecord* first, const core::BodyRecord* second,
                           AspectMatrix& matrix) {
    return run_protected(kAspectMatrixStage, [&] {
        build_aspect_matrix(first, second, matrix);
        core::record.calc_status = kCalcOk;
        return int16_t{1};
    });
}

int16_t calc_house_table(const core::ChartMoment& moment, double* koch, double* placidus,
                         double* equal, int16_t extra_system, double* extra, uint8_t& undefined) {
    return run_protected(kHousesStage, [&] {
        undefined = house_table_cusps(moment, koch, placidus, equal, extra_system, extra);
        core::record.calc_status = kCalcOk;
        return int16_t{1};
    });
}

int16_t calc_time_lines(int16_t natal_slot, TimeLineYear& year) {
    return run_protected(kChartStage, [&] {
        if (!time_line_year_of_record(natal_slot, year)) {
            core::record.calc_status = kCalcChartType;
            return int16_t{0};
        }
        core::record.calc_status = kCalcOk;
        return int16_t{1};
    });
}

int16_t calc_return(int16_t body, double since_day, const ReturnWindow& window,
                    std::optional<double> near_day, std::optional<double>& found) {
    return run_protected(kChartStage, [&] {
        found.reset();
        if (body < core::kSun || body > core::kMoon) {
            core::record.calc_status = kCalcOk;
            return int16_t{1};
        }
        // The body as a chart of that moment has it.
        const EphemerisTheory& ephemeris = chosen_ephemeris();
        const int16_t zodiac = core::record.zodiac;
        const LongitudeAt longitude_at = [&](double julian_day) {
            core::ChartMoment moment{};
            make_moment_at(julian_day, moment, zodiac);
            ephemeris.refine_moment(moment, 0, zodiac);
            core::BodyRecord bodies[core::kBodySlots] = {};
            ephemeris.bodies(moment, bodies);
            return bodies[body].longitude;
        };
        // A search calculates many moments: none of them is a step to dump.
        const DumpsOff dumps_off;
        const double target = longitude_at(since_day);
        found = near_day ? nearest_return(longitude_at, target, window, *near_day)
                         : first_return(longitude_at, target, window);
        core::record.calc_status = kCalcOk;
        return int16_t{1};
    });
}

int16_t calc_composite_houses(const core::ChartMoment& moment, double* cusps,
                              core::BodyRecord* bodies, uint8_t& undefined) {
    return run_protected(kHousesStage, [&] {
        undefined = chart_house_cusps(moment, cusps, bodies, core::record.house_system);
        analyse_bodies(cusps, bodies, undefined);
        core::record.calc_status = kCalcOk;
        return int16_t{1};
    });
}

int16_t calc_aspects_of_body(const core::BodyRecord& body, const core::BodyRecord* bodies,
                             AspectCell* cells) {
    aspects_of_body(body, bodies, cells);
    core::record.calc_status = kCalcOk;
    return 1;
}

}  // namespace ephem
