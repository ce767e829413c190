/*
 * Drives the calculation steps in their required order, as far as the goal asks: moments and
 * houses, then planets, then the aspect matrix. The stages run under run_protected and answer 1 or
 * 0, and a 0 stops whatever would follow. The result holds both the charts and their done flags,
 * so a later call picks up from the parts already there.
 */
#include "ephem/chart_engine.h"

#include "ephem/aspect_orbs.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/calc_steps.h"
#include "ephem/precise_ephemeris.h"
#include "ephem/running_calc.h"

namespace ephem {

namespace {

bool is_single_chart(int16_t chart_type) {
    return chart_type == core::kNatal || chart_type == core::kComparative;
}

// The moments and houses of the chart, or of an event chart's both charts.
int16_t houses_body(const ChartSpec& made_of, ChartResult& result) {
    const int16_t type = made_of.chart_type;
    if (is_single_chart(type)) {
        natal_moment_step(made_of, result.natal);
        houses_step(made_of, result.natal);
    } else if (core::is_event_chart(type)) {
        natal_moment_step(made_of, result.natal);
        if (type == core::kTransit)
            transit_moment_step(made_of, result.derived);
        else
            progressed_moment_step(made_of, result.derived);
        // The natal houses come before the derived ones, which copy the natal cusps and their
        // undefined mark.
        houses_step(made_of, result.natal);
        derived_houses_step(made_of, result.natal, result.derived);
    } else {
        result.status = kCalcChartType;
        return 0;
    }
    result.status = kCalcOk;
    return 1;
}

bool ready_for_planets(const CalculatedChart& chart) {
    return chart.moment_done && chart.positions_done;
}

int16_t chart_body(RunningCalc& calc, const ChartSpec& made_of, const ChartGoal& goal,
                   ChartResult& result) {
    const int16_t type = made_of.chart_type;
    if (!is_single_chart(type) && !core::is_event_chart(type)) {
        result.status = kCalcChartType;
        return 0;
    }
    // Protected separately inside the protected chart_body, so a failure among the moments or
    // houses comes back as 0 and no planets are tried.
    if (run_protected(calc, [&] { return houses_body(made_of, result); }) == 0) return 0;
    if (goal.natal_planets) {
        if (!ready_for_planets(result.natal)) return 0;
        planets_step(made_of, result, false);
    }
    // For a single chart a request for derived planets is passed over, not treated as a failure.
    if (goal.derived_planets && core::is_event_chart(type)) {
        if (!ready_for_planets(result.derived)) return 0;
        planets_step(made_of, result, true);
    }
    result.status = kCalcOk;
    return 1;
}

int16_t aspects_body(const ChartSpec& made_of, ChartResult& result) {
    const bool event = core::is_event_chart(made_of.chart_type);
    // A single chart is aspected with itself. An event chart needs both analyses finished, so
    // asking for aspects with only the natal planets gives 0 unless an earlier call completed the
    // derived ones.
    const CalculatedChart& second = event ? result.derived : result.natal;
    if (!result.natal.analysis_done || !second.analysis_done) return 0;
    const OrbColumn orbs = orb_column(made_of.settings.orb_mode, made_of.chart_type, !event);
    build_aspect_matrix(with_orbs(made_of.settings, orbs), result.natal.bodies, second.bodies,
                        result.aspects);
    result.aspects_done = true;
    result.status = kCalcOk;
    return 1;
}

}  // namespace

int16_t calculate_chart(const ChartSpec& made_of, const ChartGoal& goal, ChartResult& result,
                        const CalcHooks& hooks) {
    RunningCalc calc{&hooks, &result.status, &result.log, &result};
    // The matrix isn't carried over between calls, since the bodies under it may change: it counts
    // as done only when this call builds it.
    result.aspects_done = false;
    const bool planets = goal.natal_planets || goal.derived_planets;
    const int16_t done =
        planets ? run_protected(calc, [&] { return chart_body(calc, made_of, goal, result); })
                : run_protected(calc, [&] { return houses_body(made_of, result); });
    if (done == 0 || !goal.aspects) return done;
    return run_protected(calc, [&] { return aspects_body(made_of, result); });
}

void end_calculation_thread() {
    close_precise_library();
}

}  // namespace ephem
