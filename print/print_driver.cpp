#include "print/print_driver.h"

#include <cctype>
#include <string>

#include "core/core_record.h"
#include "core/print_result.h"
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
    error_message("Printer error - see the print log");
    log_status("Press any key to continue");
    read_key();
}

// True when the run went to its end, false when the user cancelled it.
bool print_run() {
    send_printer_codes(core.printer_on_codes);
    const bool finished = print_report();
    send_printer_codes(core.printer_off_codes);
    return finished;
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
    PrintOutcome outcome = PrintOutcome::kFailed;
    if (printer_open(reason)) {
        const bool finished = print_run();
        if (printer_close(reason))
            outcome = finished ? PrintOutcome::kPrinted : PrintOutcome::kCancelled;
        else
            report_printer_failure(reason);
    } else {
        report_printer_failure(reason);
    }
    set_print_result(core, outcome, printer_target_name());
    show_key_line(1);
    return 0;
}
