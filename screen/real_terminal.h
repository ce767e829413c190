// The state of the real terminal, shared by its output side (session, modes,
// signals) and its input side (bytes to keys).
#pragma once

#include <csignal>
#include <cstdint>
#include <string>

#include "screen/page_writer.h"

namespace screen {

struct RealTerminal {
    bool open;
    bool suspended;
    int input;  // descriptor of the terminal's keyboard side
    int output;
    TerminalView view;
    int wake_pipe[2];  // written by signal handlers to end a wait for input
};

extern RealTerminal real_terminal;
extern volatile std::sig_atomic_t resize_pending;
extern volatile std::sig_atomic_t interrupt_signalled;

void real_flush();
void real_poll_input();
void real_wait_for_input();
bool real_input_incomplete();
void real_sound(int frequency, int duration);
bool real_printer_open(std::string& reason);
void real_printer_put(uint8_t character);
bool real_printer_close(std::string& reason);
bool real_printer_took_bytes();
// Kills a printer command that still runs, with all it started; for the
// program's end, also by a signal (async-signal-safe).
void end_printer_command_now();
// Read the terminal's size again and paint whole at the next flush.
void take_new_size();
void write_all(int descriptor, const std::string& bytes);
// The terminal went away under the program: hand back what can be, end.
[[noreturn]] void terminal_lost();

// Typed-ahead input between programs.
void take_typed_ahead();
void leave_typed_ahead();

}  // namespace screen
