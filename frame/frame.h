// The frame every working program runs in: start-up with the core record,
// the body loop, hand-over to the next program and the services every
// program needs at any moment.
#pragma once

#include <cstdint>
#include <string>

#include "screen/video.h"

namespace frame {

struct ProgramHooks {
    const char* own_program_name;                                 // "INPUT", "DISPLAY", "PRINT"
    int (*run_program)(int argc, char** argv);                    // 0: start me again
    void (*on_end)();                                             // may be null
    screen::KeyCode (*handle_function_key)(screen::KeyCode key);  // null in print
};

// What handle_function_key answers instead of the key itself: outcomes of
// a function key, not keys.
enum KeyOutcome : screen::KeyCode {
    kKeyHandled = 0,
    kBackToMain = 0x81,
    kPrintPathTaken = 0x82,
};

// The process entry of a working program: gives the engine the screen's
// progress callbacks, loads the record (exit 1 at once, the screen
// untouched, when it is missing, unreadable or of another version), takes
// over the terminal, draws the work window and banner and records the
// program's name (kept as the start's record, not yet saved); then runs the
// body until it asks to leave (finish_program(true)), chaining to INPUT
// after each run. A leave taken back runs the body again; a chain to INPUT
// that cannot save waits for a key and tries again. Never returns.
[[noreturn]] void program_main(int argc, char** argv, const ProgramHooks& hooks);

// The hooks of the running program (set by program_main, or by a test).
extern const ProgramHooks* running_program;

// How program_main takes over the terminal (terminal_open); tests that run
// on the headless terminal put a stand-in here.
extern bool (*frame_terminal_open)(std::string& reason);

// Hands over to the program `name` (upper case, no extension). When it is
// the running program (exact comparison) this returns 0 at once and changes
// nothing. Otherwise the LINKING notice, `name` into next_program, both stop
// flags cleared, and the process ends through finish_program(false); when
// the record cannot be saved the program stays with its record, says why on
// the message line ("Cannot save VORNEL.COR: ...") and answers -1.
int chain_to(const char* name);
// Ends the process with the record saved with the date and time of the save.
// quit: the screen cleared and quit_request set, so that the launcher stops;
// otherwise the launcher runs next_program. Exit code 0 after the program's
// on_exit. A record that cannot be written sounds the error alarm and
// returns false with the reason on the message line; when leaving, "Leave
// without saving (Y/N)?" is asked first, and Yes ends the system unsaved,
// the reason left for the launcher.
bool finish_program(bool quit);
// Clears the screen, writes the report ("FATAL ERROR: " and the message,
// then the source module and line), puts the start's record back as the
// core file and exits with code 0, so that the launcher starts the input
// program next.
[[noreturn]] void fatal_error(const char* message, const char* source_module, int line);
// Saves the screen, writes the record to "DEBUG.COR", runs the user's shell
// on the terminal in its normal modes and restores the screen when it ends.
// A shell that cannot be started is reported on the message line by its
// cause; the program goes on either way.
void command_shell();

}  // namespace frame
