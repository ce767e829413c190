/*
 * Routes the engine's progress, dump and marker calls to the hooks of the calculation running on
 * the calling thread, and ends a stage by throwing.
 */
#include "ephem/running_calc.h"

namespace ephem {

namespace {

thread_local RunningCalc* running = nullptr;

}  // namespace

RunningCalc* running_calc() {
    return running;
}

RunningScope::RunningScope(RunningCalc& calc) : previous_(running) {
    running = &calc;
}

// Restoring the earlier pointer rather than null lets a nested scope hand back to the outer
// calculation, also while StageAbort unwinds.
RunningScope::~RunningScope() {
    running = previous_;
}

const CalcProgress& calc_progress() {
    return running != nullptr ? running->hooks->progress : installed_calc_progress();
}

void abandon_stage(int16_t status) {
    // Written before the throw, since the handler in run_protected returns 0 without setting a
    // status.
    if (running != nullptr) *running->status = status;
    throw StageAbort{status};
}

void abort_calculation() {
    abandon_stage(kCalcError);
}

void dump_point(const char* label, const char* file_name, bool keeps_label_tail) {
    if (running == nullptr || running->hooks->dump == nullptr) return;
    running->hooks->dump(running->hooks->context,
                         {label, file_name, keeps_label_tail, *running->status, running->chart});
}

void planet_marks(int16_t planet, int16_t phase) {
    if (running == nullptr || running->hooks->marks == nullptr) return;
    running->hooks->marks(running->hooks->context, planet, phase);
}

void calc_progress_step() {
    dump_point("DAZ_IVIDIZ CORE DUMP", "POTATO.COR", true);
    calc_progress().step();
    // With no calculation running, no run_protected frame would catch StageAbort, so the interrupt
    // is not asked about.
    if (running != nullptr && calc_progress().interrupted()) abandon_stage(kCalcInterrupted);
}

}  // namespace ephem
