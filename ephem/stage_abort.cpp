/*
 * Ends a calculation stage by storing a status in the core record and throwing it, either on
 * request or when a progress step finds an interrupt.
 */
#include "ephem/stage_abort.h"

#include "ephem/calc_progress.h"
#include "ephem/debug_dump.h"
#include "ephem/driver.h"

namespace ephem {

namespace {

[[noreturn]] void abandon_stage(int16_t status) {
    core::record.calc_status = status;
    throw StageAbort{status};
}

}  // namespace

void abort_calculation() {
    abandon_stage(kCalcError);
}

void calc_progress_step() {
    debug_dump("DAZ_IVIDIZ CORE DUMP", "POTATO.COR", LabelTail::kKept);
    calc_progress().step();
    // With active_stage 0 the interrupt is not even polled, since only protected stages catch the
    // throw.
    if (active_stage != 0 && calc_progress().interrupted()) abandon_stage(kCalcInterrupted);
}

}  // namespace ephem
