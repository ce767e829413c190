#include "input/input_program.h"

#include "core/core_record.h"
#include "core/files.h"
#include "core/process.h"
#include "input/editor.h"
#include "input/environments.h"
#include "input/help_viewer.h"
#include "input/main_menu.h"
#include "input/print_options.h"
#include "screen/video.h"
#include "screen/windows.h"

const ProgramHooks input_program_hooks = {"INPUT", run_program, on_exit, handle_function_key};

namespace {

// The charts that the display needs hold data.
bool chart_entered() {
    if (core.chart_type == kComparative) return core.slot_empty[0] == 0 && core.slot_empty[1] == 0;
    return core.slot_empty[bounded_slot(core.current_slot)] == 0;
}

bool refused_without_a_chart() {
    if (chart_entered()) return false;
    error_message("No chart has been entered yet");
    alarm(0);
    return true;
}

}  // namespace

uint16_t handle_function_key(uint16_t key) {
    clear_message();
    switch (key) {
        case kKeyF1:
            return kBackToMain;
        case kKeyF2:
            show_help();
            return kKeyHandled;
        case kKeyF3:
            if (!refused_without_a_chart()) chain_to("DISPLAY");
            return kKeyHandled;
        case kKeyF4:
            if (print_options_menu(core)) chain_to("PRINT");
            return kPrintPathTaken;
        case kKeyShell:
            command_shell();
            return kKeyHandled;
        default:
            return key;
    }
}

bool leaves_screen(uint16_t key) {
    return key == kKeyEsc || key == kBackToMain || key == kPrintPathTaken;
}

void on_exit() {
    close_file_list();
    remove_own_file(kFileListName);
    remove_own_file(kHelpStoreName);
}

void install_input_program() {
    remove_at_ending_signal(kFileListName);
    remove_at_ending_signal(kHelpStoreName);
    after_apply_colours = apply_editor_colours;
    running_program = &input_program_hooks;
}
