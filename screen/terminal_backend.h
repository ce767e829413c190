// What differs between the real terminal and the headless one in tests.
// Everything above this table (page, writer, key queue) is shared, so tests
// drive the same code paths as a real run.
#pragma once

#include <cstdint>
#include <string>

namespace screen {

struct TerminalBackend {
    void (*flush)();             // bring the terminal up to date with the page
    void (*poll_input)();        // move typed keys into the key queue, never blocks
    void (*wait_for_input)();    // block until poll_input may find something
    bool (*input_incomplete)();  // a key sequence is half received
    void (*sound)(int frequency, int duration);
    bool (*printer_open)(std::string& reason);
    void (*printer_put)(uint8_t character);
    bool (*printer_close)(std::string& reason);
    bool (*printer_took_bytes)();  // the last run's printer took any byte
};

extern const TerminalBackend real_terminal_backend;
extern const TerminalBackend* terminal_backend;

}  // namespace screen
