// The input program's part in the program frame: its hooks, the key
// dispatcher every screen of the program passes its keys through, and the
// clean-up when the program ends.
#pragma once

#include <cstdint>

#include "frame/frame.h"

namespace input {

extern const frame::ProgramHooks program_hooks;

// The program's body: a print asked for in another program first, then the
// main menu; 1 when the user confirmed leaving the system.
int run(int argc, char** argv);

// kBackToMain on F1, kPrintPathTaken after the print options (F4),
// kKeyHandled when the key was handled, else the key itself.
screen::KeyCode handle_function_key(screen::KeyCode key);
// The keys, as handle_function_key answers them, on which a screen goes back
// to its caller: ESC, and the way back to the main menu or out of printing.
bool leaves_screen(screen::KeyCode key);
// Closes the environment list and removes the temporary files.
void clean_up();
// Hangs the editor's attributes on the colour hook and makes these hooks the
// running program's; program_main and tests call it first.
void install_input_program();

}  // namespace input
