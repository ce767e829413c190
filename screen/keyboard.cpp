#include "screen/key_queue.h"
#include "screen/terminal.h"
#include "screen/terminal_backend.h"
#include "screen/video.h"

// A screen that only looks for keys (printing, a calculation's progress)
// still shows its changes, so looking flushes too.
bool key_waiting() {
    terminal_backend->flush();
    terminal_backend->poll_input();
    return !key_queue_empty();
}

uint16_t read_key() {
    terminal_backend->flush();
    for (;;) {
        terminal_backend->poll_input();
        if (!key_queue_empty()) return key_queue_pop();
        terminal_backend->wait_for_input();
    }
}

bool interrupt_pending() {
    terminal_backend->flush();
    terminal_backend->poll_input();
    return key_queue_take(kKeyCtrlC);
}

void terminal_flush() {
    terminal_backend->flush();
}
