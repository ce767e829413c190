// The display program: the cusp, planet and aspect/midpoint screens of the
// chart selected in the core record, run inside the program frame.
#pragma once

#include <cstdint>

#include "frame/frame.h"

namespace display {

extern const frame::ProgramHooks program_hooks;

// The command loop of the screens; returns 0 so that the frame chains back
// to the input program.
int run(int argc, char** argv);

// The display program's function keys: F1 to the input program, F2 the hint
// on the message line, F3 (this program) nothing, F4 the print path, the
// shell key the command shell. Any other key comes back unchanged.
screen::KeyCode handle_function_key(screen::KeyCode key);

}  // namespace display
