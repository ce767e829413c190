#include "frame/frame.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/date_time_text.h"
#include "core/files.h"
#include "core/process.h"
#include "frame/frame_progress.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/windows.h"

const ProgramHooks* running_program = nullptr;
bool (*frame_terminal_open)(std::string& reason) = terminal_open;

namespace {

// Program names stay inside the 10-byte field with their terminator.
void store_program_name(char (&field)[10], const char* name) {
    std::memset(field, 0, sizeof field);
    std::strncpy(field, name, sizeof field - 1);
}

bool core_record_loads() {
    return read_core_file(kCoreFileName, sizeof core, &core) && core.core_version == kCoreVersion;
}

bool save_core_record() {
    return write_core_file(kCoreFileName, sizeof core, &core);
}

// The record as the start left it, as a core file: the start itself saves
// nothing (a switch pays one durable save, at its end), yet after a fatal
// error or a signal that ends the program the core file must hold the state
// of the start with no next program, so that the input program comes next,
// never this one again.
uint8_t start_image[kCoreRecordSize + kCoreTrailerBytes];
bool start_recorded = false;

void keep_start_image() {
    make_core_file_image(&core, sizeof core, start_image);
    start_recorded = true;
    write_at_ending_signal(kCoreFileName, start_image, sizeof start_image);
}

// Once the record is saved it must stay as saved.
void drop_start_image() {
    start_recorded = false;
    write_at_ending_signal(nullptr, nullptr, 0);
}

void show_save_failure(int error) {
    error_message(save_failure_text(kCoreFileName, error).c_str());
    alarm(0);
}

// The record as the next program, or the launcher, is to find it.
bool save_at_end(bool quit) {
    core.quit_request = quit ? 1 : 0;
    core.stop_request = 0;
    today_and_now_texts(core.saved_date, core.saved_time);
    return save_core_record();
}

[[noreturn]] void end_program() {
    drop_start_image();
    if (running_program->on_exit != nullptr) running_program->on_exit();
    end_process(0);
}

void start_program(const ProgramHooks& hooks) {
    running_program = &hooks;
    install_screen_progress();
    if (!core_record_loads()) end_process(1);
    std::string reason;
    if (!frame_terminal_open(reason)) {
        std::fprintf(stderr, "%s: %s\n", hooks.own_program_name, reason.c_str());
        end_process(1);
    }
    if (core.redraw_screen != 0) draw_title_screen();
    draw_work_window();
    draw_program_banner();
    store_program_name(core.next_program, "");
    store_program_name(core.current_program, hooks.own_program_name);
    core.redraw_screen = 0;
    keep_start_image();
}

}  // namespace

void program_main(int argc, char** argv, const ProgramHooks& hooks) {
    start_program(hooks);
    for (;;) {
        // Leaving that was taken back runs the body again.
        if (hooks.run_program(argc, argv) != 0) {
            finish_program(true);
            continue;
        }
        // The input program runs again; another one waits for a key after a
        // failed save and tries again.
        while (chain_to("INPUT") != 0) read_key();
    }
}

int chain_to(const char* name) {
    if (std::strcmp(name, running_program->own_program_name) == 0) return 0;
    show_linking();
    store_program_name(core.next_program, name);
    core.quit_request = 0;
    core.stop_request = 0;
    finish_program(false);
    store_program_name(core.next_program, "");
    draw_program_banner();
    return -1;
}

bool finish_program(bool quit) {
    if (!save_at_end(quit)) {
        const int error = errno;
        if (!quit || !ask_yes_no("Leave without saving (Y/N)?")) {
            show_save_failure(error);
            return false;
        }
        leave_ending_reason(save_failure_text(kCoreFileName, error).c_str());
    }
    if (quit) clear_screen();
    end_program();
}

void fatal_error(const char* message, const char* source_module, int line) {
    clear_screen();
    char report[256];
    std::snprintf(report, sizeof report,
                  "\nFATAL ERROR: %s\n\n  File %s line %d\n\n  Report this information to Brambex "
                  "Publications",
                  message, source_module, line);
    teletype_write(report);
    if (start_recorded) write_file_atomically(kCoreFileName, start_image, sizeof start_image);
    drop_start_image();
    end_process(0);
}
