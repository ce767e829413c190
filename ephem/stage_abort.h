// Abandoning a protected calculation stage: an engine error or the user's
// interrupt key unwinds to the resume point of the innermost running stage.
#pragma once

#include <cstdint>

namespace ephem {

// Thrown with calc_status already set; caught only by the protected stages.
struct StageAbort {
    int16_t status;
};

// A progress step of the calculation: the "POTATO.COR" dump when the debug
// switch is on, the next mark; inside a protected stage it also asks
// whether the interrupt key was pressed and, if so, abandons the stage with
// status 4.
void calc_progress_step();

}  // namespace ephem
