#include "print/print_driver.h"

#include <cctype>
#include <string>

#include "core/core_record.h"
#include "print/page_sink.h"
#include "print/print_lines.h"
#include "print/print_log.h"
#include "print/print_sections.h"
#include "print/printer_sink.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

// Without this the report would be lost without a word: say so and let the
// user read it before the chain moves on.
void report_printer_failure(std::string reason) {
    if (!reason.empty())
        reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    log_error(reason.c_str());
    log_status("Press any key to continue");
    read_key();
}

void print_run() {
    send_printer_codes(core.printer_on_codes);
    print_report();
    send_printer_codes(core.printer_off_codes);
}

}  // namespace

int run_print_program(int, char**) {
    core.print_pending = 0;
    install_printer_sink();
    apply_colours();
    draw_work_window();
    show_key_line(2);
    reset_status_log();
    // Opening a printer device or pipe may wait for it: show the window first.
    terminal_flush();
    std::string reason;
    if (printer_open(reason)) {
        print_run();
        if (!printer_close(reason)) report_printer_failure(reason);
    } else {
        report_printer_failure(reason);
    }
    show_key_line(1);
    return 0;
}
