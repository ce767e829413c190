// The main menu of the input program, its run_program.
#pragma once

namespace input {

// 1 when the user confirmed leaving the system.
int run_program(int argc, char** argv);

}  // namespace input
