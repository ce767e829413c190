#include "ephem/driver.h"

#include "ephem/calc_progress.h"
#include "ephem/calc_steps.h"
#include "ephem/stage_abort.h"
#include "ephem/time_lines.h"
#include "ephem/undefined_houses.h"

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
    core.calc_status = kCalcUnfinished;
    try {
        ActiveStageScope scope(stage);
        return body();
    } catch (const StageAbort&) {
        calc_progress().end();
        return 0;
    }
}

bool is_event_chart(int16_t chart_type) {
    return chart_type == kTransit || chart_type == kProgressed;
}

bool is_single_chart(int16_t chart_type) {
    return chart_type == kNatal || chart_type == kComparative;
}

int16_t houses_body(int16_t slot) {
    const int16_t type = core.chart_type;
    if (is_single_chart(type)) {
        if (core.slot_valid[slot] == 0) return 0;
        natal_moment_step(slot);
        houses_step(slot);
    } else if (is_event_chart(type)) {
        const int16_t natal = bounded_slot(core.current_slot);
        if (core.slot_valid[natal] == 0) return 0;
        natal_moment_step(natal);
        if (type == kTransit)
            transit_moment_step(natal);
        else
            progressed_moment_step(natal);
        houses_step(natal);
        derived_houses_step(natal);
    } else {
        core.calc_status = kCalcChartType;
        return 0;
    }
    core.calc_status = kCalcOk;
    return 1;
}

int16_t chart_body(int16_t slot) {
    const int16_t type = core.chart_type;
    if (!is_single_chart(type) && !is_event_chart(type)) {
        core.calc_status = kCalcChartType;
        return 0;
    }
    const int16_t natal = is_event_chart(type) ? bounded_slot(core.current_slot) : slot;
    if (calc_houses(natal) == 0) return 0;
    if (core.moment_done[slot] == 0 || core.positions_done[slot] == 0) return 0;
    planets_step(slot, slot != natal);
    core.calc_status = kCalcOk;
    return 1;
}

}  // namespace

int16_t calc_houses(int16_t slot) {
    const int16_t s = bounded_slot(slot);
    return run_protected(kHousesStage, [s] { return houses_body(s); });
}

int16_t calc_chart(int16_t slot) {
    const int16_t s = bounded_slot(slot);
    return run_protected(kChartStage, [s] { return chart_body(s); });
}

int16_t calc_aspect_matrix(const BodyRecord* first, const BodyRecord* second,
                           AspectMatrix& matrix) {
    return run_protected(kAspectMatrixStage, [&] {
        build_aspect_matrix(first, second, matrix);
        core.calc_status = kCalcOk;
        return int16_t{1};
    });
}

int16_t calc_house_table(const ChartMoment& moment, double* koch, double* placidus, double* equal,
                         uint8_t& undefined) {
    return run_protected(kHousesStage, [&] {
        undefined = house_table_cusps(moment, koch, placidus, equal);
        core.calc_status = kCalcOk;
        return int16_t{1};
    });
}

int16_t calc_time_lines(int16_t natal_slot, TimeLineYear& year) {
    return run_protected(kChartStage, [&] {
        if (!time_line_year_of_record(natal_slot, year)) {
            core.calc_status = kCalcChartType;
            return int16_t{0};
        }
        core.calc_status = kCalcOk;
        return int16_t{1};
    });
}

int16_t calc_aspects_of_body(const BodyRecord& body, const BodyRecord* bodies, AspectCell* cells) {
    aspects_of_body(body, bodies, cells);
    core.calc_status = kCalcOk;
    return 1;
}
