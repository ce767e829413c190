/*
 * Hands a print run's open, bytes and close to terminal_backend, and holds the cancel flag and the
 * wait check that a backend can ask while the printer keeps it waiting.
 */
#include "screen/terminal.h"
#include "screen/terminal_backend.h"
#include "screen/video.h"

namespace screen {

namespace {

bool cancelled = false;
bool (*wait_check)() = nullptr;

}  // namespace

bool printer_open(std::string& reason) {
    // Cleared before the backend opens, since that open may itself wait and be cancelled.
    cancelled = false;
    return terminal_backend->printer_open(reason);
}

void printer_cancel() {
    cancelled = true;
}

bool printer_cancelled() {
    return cancelled;
}

void printer_set_wait_check(bool (*check)()) {
    wait_check = check;
}

bool printer_wait_check() {
    return wait_check != nullptr && wait_check();
}
void printer_put(uint8_t character) {
    terminal_backend->printer_put(character);
}
bool printer_close(std::string& reason) {
    return terminal_backend->printer_close(reason);
}
bool printer_took_bytes() {
    return terminal_backend->printer_took_bytes();
}

}  // namespace screen
