#include <chrono>

#include "screen/key_queue.h"
#include "screen/terminal.h"
#include "screen/terminal_backend.h"
#include "screen/video.h"

namespace screen {

// A screen that only looks for keys (printing, a calculation's progress)
// still shows its changes, so looking flushes too.
bool key_waiting() {
    terminal_backend->flush();
    terminal_backend->poll_input();
    return !key_queue_empty();
}

KeyCode read_key() {
    terminal_backend->flush();
    for (;;) {
        terminal_backend->poll_input();
        if (!key_queue_empty()) return key_queue_pop();
        terminal_backend->wait_for_input();
    }
}

namespace {

// A calculation asks at every step; the terminal is written and read at
// most this often, which a person can neither see nor feel. Steps come a
// few microseconds apart, so the clock itself is read at every eighth only.
constexpr auto kTerminalCheckInterval = std::chrono::milliseconds(4);
constexpr unsigned kStepsPerClockReading = 8;
std::chrono::steady_clock::time_point last_terminal_check{};
unsigned steps_since_clock_reading = 0;

}  // namespace

bool interrupt_pending() {
    if (key_queue_take(kKeyCtrlC)) return true;
    if (++steps_since_clock_reading < kStepsPerClockReading) return false;
    steps_since_clock_reading = 0;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_terminal_check < kTerminalCheckInterval) return false;
    last_terminal_check = now;
    terminal_backend->flush();
    terminal_backend->poll_input();
    return key_queue_take(kKeyCtrlC);
}

void terminal_flush() {
    terminal_backend->flush();
}

void settle_input() {
    terminal_backend->poll_input();
    while (terminal_backend->input_incomplete()) {
        terminal_backend->wait_for_input();
        terminal_backend->poll_input();
    }
}

void drop_typed_keys() {
    settle_input();
    key_queue_clear();
}

}  // namespace screen
