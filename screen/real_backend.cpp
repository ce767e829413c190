/*
 * Fills the backend table with the real terminal's functions and makes it the default; the entries
 * are positional, so they must keep TerminalBackend's field order.
 */
#include "screen/real_terminal.h"
#include "screen/terminal_backend.h"

namespace screen {

const TerminalBackend real_terminal_backend = {
    real_flush,        real_poll_input,  real_wait_for_input, real_input_incomplete,   real_sound,
    real_printer_open, real_printer_put, real_printer_close,  real_printer_took_bytes,
};
const TerminalBackend* terminal_backend = &real_terminal_backend;

}  // namespace screen
