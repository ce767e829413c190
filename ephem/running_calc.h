// The calculation running on this thread, for the engine's inner steps:
// where its progress steps, dump points, markers, status and log entries
// go. A protected stage makes it the running one for as long as it runs;
// between calculations none runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ephem/chart_engine.h"

namespace ephem {

struct RunningCalc {
    const CalcHooks* hooks;
    int16_t* status;
    std::vector<std::string>* log;
    const ChartResult* chart;  // for the dump points; null for a stage without one
};

// Thrown with the status already set; caught only by the protected stages.
struct StageAbort {
    int16_t status;
};

// The running calculation of this thread, or null.
RunningCalc* running_calc();

// Makes a calculation the running one of this thread until it goes out of scope.
class RunningScope {
  public:
    explicit RunningScope(RunningCalc& calc);
    ~RunningScope();
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

  private:
    RunningCalc* previous_;
};

// The frame of a protected stage: status 5 until the body completes, and
// the stage's own resume point, where an abort or the interrupt key lands
// with the status already set.
template <typename Body>
int16_t run_protected(RunningCalc& calc, Body body) {
    *calc.status = kCalcUnfinished;
    try {
        RunningScope scope(calc);
        return body();
    } catch (const StageAbort&) {
        calc.hooks->progress.end();
        return 0;
    }
}

// Ends the running protected stage with the status given.
[[noreturn]] void abandon_stage(int16_t status);
// Ends the running protected stage with status 2 (an engine check failed).
[[noreturn]] void abort_calculation();

// A progress step of the calculation: the "POTATO.COR" dump point, the
// next mark; inside a protected stage it also asks whether the interrupt
// key was pressed and, if so, abandons the stage with status 4.
void calc_progress_step();
// A dump point of the running calculation (none outside one).
void dump_point(const char* label, const char* file_name, bool keeps_label_tail = false);
// The planetary theory's markers of the running calculation: the planet
// (kMarkSamePlanet leaves it as it was) and the phase.
enum PlanetMark : int16_t {
    kMarkSamePlanet = -1,
    kMarkOrbitDone = 1,
    kMarkOrbit = 2,
    kMarkMoonSeries = 3
};
void planet_marks(int16_t planet, int16_t phase);

}  // namespace ephem
