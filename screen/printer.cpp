#include "screen/terminal.h"
#include "screen/terminal_backend.h"
#include "screen/video.h"

namespace screen {

bool printer_open(std::string& reason) {
    return terminal_backend->printer_open(reason);
}
void printer_put(uint8_t character) {
    terminal_backend->printer_put(character);
}
bool printer_close(std::string& reason) {
    return terminal_backend->printer_close(reason);
}

}  // namespace screen
