#include "ephem/stage_abort.h"

#include "ephem/driver.h"
#include "screen/terminal.h"
#include "screen/windows.h"

namespace {

[[noreturn]] void abandon_stage(int16_t status) {
    core.calc_status = status;
    throw StageAbort{status};
}

}  // namespace

void abort_calculation() {
    abandon_stage(kCalcError);
}

void calc_progress_step() {
    progress_step();
    if (active_stage != 0 && interrupt_pending()) abandon_stage(kCalcInterrupted);
}
