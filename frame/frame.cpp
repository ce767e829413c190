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

namespace frame {

const ProgramHooks* running_program = nullptr;
bool (*frame_terminal_open)(std::string& reason) = screen::terminal_open;

namespace {

// Program names stay inside the 10-byte field with their terminator.
void store_program_name(char (&field)[10], const char* name) {
    std::memset(field, 0, sizeof field);
    std::strncpy(field, name, sizeof field - 1);
}

bool core_record_loads() {
    return read_core_file(core::kCoreFileName, sizeof core::record, &core::record) &&
           core::record.core_version == core::kCoreVersion;
}

bool save_core_record() {
    return write_core_file(core::kCoreFileName, sizeof core::record, &core::record);
}

// The record as the start left it, as a core file: the start itself saves
// nothing (a switch pays one durable save, at its end), yet after a fatal
// error or a signal that ends the program the core file must hold the state
// of the start with no next program, so that the input program comes next,
// never this one again.
uint8_t start_image[core::kCoreRecordSize + core::kCoreTrailerBytes];
bool start_recorded = false;

void keep_start_image() {
    make_core_file_image(&core::record, sizeof core::record, start_image);
    start_recorded = true;
    core::write_at_ending_signal(core::kCoreFileName, start_image, sizeof start_image);
}

// Once the record is saved it must stay as saved.
void drop_start_image() {
    start_recorded = false;
    core::write_at_ending_signal(nullptr, nullptr, 0);
}

void show_save_failure(int error) {
    screen::error_message(core::save_failure_text(core::kCoreFileName, error).c_str());
    screen::sound_alarm(0);
}

// The record as the next program, or the launcher, is to find it.
bool save_at_end(bool quit) {
    core::record.quit_request = quit ? 1 : 0;
    core::record.stop_request = 0;
    core::today_and_now_texts(core::record.saved_date, core::record.saved_time);
    return save_core_record();
}

[[noreturn]] void end_program() {
    drop_start_image();
    if (running_program->on_end != nullptr) running_program->on_end();
    core::end_process(0);
}

void start_program(const ProgramHooks& hooks) {
    running_program = &hooks;
    install_screen_progress();
    if (!core_record_loads()) core::end_process(1);
    std::string reason;
    if (!frame_terminal_open(reason)) {
        std::fprintf(stderr, "%s: %s\n", hooks.own_program_name, reason.c_str());
        core::end_process(1);
    }
    if (core::record.redraw_screen != 0) screen::draw_title_screen();
    screen::draw_work_window();
    screen::draw_program_banner();
    store_program_name(core::record.next_program, "");
    store_program_name(core::record.current_program, hooks.own_program_name);
    core::record.redraw_screen = 0;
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
        while (chain_to("INPUT") != 0) screen::read_key();
    }
}

int chain_to(const char* name) {
    if (std::strcmp(name, running_program->own_program_name) == 0) return 0;
    screen::show_linking();
    store_program_name(core::record.next_program, name);
    core::record.quit_request = 0;
    core::record.stop_request = 0;
    finish_program(false);
    store_program_name(core::record.next_program, "");
    screen::draw_program_banner();
    return -1;
}

bool finish_program(bool quit) {
    if (!save_at_end(quit)) {
        const int error = errno;
        if (!quit || !screen::ask_yes_no("Leave without saving (Y/N)?")) {
            show_save_failure(error);
            return false;
        }
        screen::leave_ending_reason(core::save_failure_text(core::kCoreFileName, error).c_str());
    }
    if (quit) screen::clear_screen();
    end_program();
}

void fatal_error(const char* message, const char* source_module, int line) {
    screen::clear_screen();
    char report[256];
    std::snprintf(report, sizeof report,
                  "\nFATAL ERROR: %s\n\n  File %s line %d\n\n  Report this information to Brambex "
                  "Publications",
                  message, source_module, line);
    screen::teletype_write(report);
    if (start_recorded)
        core::write_file_atomically(core::kCoreFileName, start_image, sizeof start_image);
    drop_start_image();
    core::end_process(0);
}

}  // namespace frame
