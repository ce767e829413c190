#include "print/print_driver.h"

#include <cctype>
#include <string>

#include "core/core_record.h"
#include "print/print_calc.h"
#include "print/print_lines.h"
#include "print/print_log.h"
#include "print/print_sections.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

// True when any section printed a page.
bool print_chart_sections() {
    const int16_t slot = bounded_slot(core.current_slot);
    bool printed = false;
    switch (core.chart_type) {
        case kNatal:
            printed = print_single_chart(slot, "NATAL") != 0;
            break;
        case kTransit:
        case kProgressed:
            printed = print_single_chart(slot, "NATAL") != 0;
            if (print_years(slot, core.chart_type == kTransit ? "TRANSIT" : "PROGRESSED") != 0)
                printed = true;
            break;
        case kComparative:
            printed = print_single_chart(0, "CHART A") != 0;
            if (print_single_chart(1, "CHART B") != 0) printed = true;
            if (print_pair(0, "CHART A", 1, "CHART B") != 0) printed = true;
            break;
        default:
            break;
    }
    return printed;
}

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
    begin_print_output();
    drop_matrix_cache();
    arm_cancel_point(true);
    try {
        if (print_chart_sections()) form_feed(1);
        arm_cancel_point(false);
    } catch (const PrintCancelled&) {
        arm_cancel_point(false);
        log_status("Print cancelled by user");
        form_feed(1);
    }
    send_printer_codes(core.printer_off_codes);
}

}  // namespace

int run_print_program(int, char**) {
    core.print_pending = 0;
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
