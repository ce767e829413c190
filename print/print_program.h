// The print program's body: one print run of the sections ticked in the
// print options, for the chart or charts the core record describes.
#pragma once

#include "frame/frame.h"

namespace print {

extern const frame::ProgramHooks program_hooks;

// The print run; returns 0 so that the frame chains back to the input program.
int run(int argc, char** argv);

}  // namespace print
