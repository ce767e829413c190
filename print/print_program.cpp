#include "print/print_program.h"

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

namespace print {

namespace {

// Without this the report would be lost without a word: say so and let the
// user read it before the chain moves on.
void report_printer_failure(std::string reason) {
    if (!reason.empty())
        reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    log_error(reason.c_str());
    screen::error_message("Printer error - see the print log");
    log_status("Press any key to continue");
    screen::read_key();
}

// True when the run went to its end, false when the user cancelled it.
bool print_run() {
    send_printer_codes(core::record.printer_on_codes);
    const bool finished = print_report();
    send_printer_codes(core::record.printer_off_codes);
    return finished;
}

}  // namespace

const frame::ProgramHooks program_hooks = {"PRINT", run, nullptr, nullptr};

int run(int, char**) {
    core::record.print_pending = 0;
    install_printer_sink();
    screen::apply_colours();
    screen::draw_work_window();
    screen::show_key_line(2);
    reset_status_log();
    // Opening a printer device or pipe may wait for it: show the window first.
    screen::terminal_flush();
    std::string reason;
    const bool opened = screen::printer_open(reason);
    const bool finished = opened && print_run();
    const bool closed = opened && screen::printer_close(reason);
    const bool cancelled = screen::printer_cancelled();
    // Cancelled while the printer was being opened or its command ending:
    // the run itself has not said so.
    if (cancelled && (!opened || finished)) log_status("Print cancelled by user");
    // Keys typed during the run are no commands for the next screen.
    screen::drop_typed_keys();
    const bool failed = !cancelled && !closed;
    if (failed) report_printer_failure(reason);
    set_print_result(core::record,
                     core::print_outcome(cancelled, failed, screen::printer_took_bytes()),
                     screen::printer_target_name());
    screen::show_key_line(1);
    return 0;
}

}  // namespace print
