#include "print/printer_sink.h"

#include "print/page_sink.h"
#include "print/print_log.h"
#include "screen/terminal.h"
#include "screen/video.h"

namespace print {

namespace {

// A half received Esc is waited out first, so that an Esc typed just before
// a check is not missed for being a few milliseconds old.
bool esc_pressed() {
    if (screen::printer_cancelled()) return true;
    screen::settle_input();
    if (!screen::key_waiting() || screen::read_key() != screen::kKeyEsc) return false;
    screen::printer_cancel();
    return true;
}

}  // namespace

void install_printer_sink() {
    install_page_sink({screen::printer_put, esc_pressed, log_in_window});
    screen::printer_set_wait_check(esc_pressed);
}

}  // namespace print
