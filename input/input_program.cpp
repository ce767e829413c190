/*
 * Ties the input program to the program frame: the hooks it runs by and the function keys its
 * screens share. install_input_program has to come first, since it makes program_hooks the running
 * program's. F3 and F4 lead on to the display and print programs through chain_to, F3 only when
 * the charts it needs hold data.
 */
#include "input/input_program.h"

#include "core/core_record.h"
#include "core/files.h"
#include "core/process.h"
#include "input/editor_state.h"
#include "input/environments.h"
#include "input/help_viewer.h"
#include "input/main_menu.h"
#include "input/print_options.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

const frame::ProgramHooks program_hooks = {"INPUT", run, clean_up, handle_function_key};

int run(int argc, char** argv) {
    if (core::record.print_pending != 0) {
        // Cleared before the print options open, so the request is served once.
        core::record.print_pending = 0;
        handle_function_key(screen::kKeyF4);
    }
    build_file_list(argc, argv);
    main_menu();
    return 1;
}

namespace {

// The charts that the display needs hold data.
bool chart_entered() {
    // A comparative chart draws on both slots, the other types on the current one; zero means the
    // slot holds data.
    if (core::record.chart_type == core::kComparative)
        return core::record.slot_empty[0] == 0 && core::record.slot_empty[1] == 0;
    return core::record.slot_empty[core::current_slot()] == 0;
}

bool refused_without_a_chart() {
    if (chart_entered()) return false;
    screen::error_message("No chart has been entered yet");
    screen::sound_alarm(0);
    return true;
}

}  // namespace

screen::KeyCode handle_function_key(screen::KeyCode key) {
    screen::clear_message();
    show_held_message();
    switch (key) {
        case screen::kKeyF1:
            return frame::kBackToMain;
        case screen::kKeyF2:
            show_help();
            return frame::kKeyHandled;
        case screen::kKeyF3:
            if (!refused_without_a_chart()) frame::chain_to("DISPLAY");
            return frame::kKeyHandled;
        case screen::kKeyF4:
            if (print_options_menu(core::record)) frame::chain_to("PRINT");
            // The answer is the same when the options were left without printing, so the calling
            // screen ends either way.
            return frame::kPrintPathTaken;
        case screen::kKeyShell:
            frame::command_shell();
            return frame::kKeyHandled;
        default:
            return key;
    }
}

bool leaves_screen(screen::KeyCode key) {
    return key == screen::kKeyEsc || key == frame::kBackToMain || key == frame::kPrintPathTaken;
}

void clean_up() {
    close_file_list();
    core::remove_own_file(kHelpStoreName);
}

void install_input_program() {
    // Covers an end by signal, where the removal in clean_up may not be reached.
    core::remove_at_ending_signal(kFileListName);
    core::remove_at_ending_signal(kHelpStoreName);
    screen::after_apply_colours = apply_editor_colours;
    frame::running_program = &program_hooks;
}

}  // namespace input
