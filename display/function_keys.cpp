#include "display/display_program.h"

#include "core/core_record.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace display {

namespace {

uint16_t back_to_input() {
    frame::chain_to("INPUT");
    return frame::kBackToMain;
}

uint16_t show_options_hint() {
    screen::message("See bottom of window for options.");
    return frame::kKeyHandled;
}

// This program is already running, so chain_to comes straight back.
uint16_t display_again() {
    frame::chain_to("DISPLAY");
    return frame::kKeyHandled;
}

uint16_t print_through_input() {
    core::record.print_pending = 1;
    frame::chain_to("INPUT");
    return frame::kPrintPathTaken;
}

uint16_t open_shell() {
    frame::command_shell();
    return frame::kKeyHandled;
}

struct FunctionKey {
    uint16_t key;
    uint16_t (*handler)();
};

const FunctionKey kFunctionKeys[] = {
    {screen::kKeyF1, back_to_input}, {screen::kKeyF2, show_options_hint},
    {screen::kKeyF3, display_again}, {screen::kKeyF4, print_through_input},
    {screen::kKeyShell, open_shell},
};

}  // namespace

uint16_t handle_function_key(uint16_t key) {
    for (const FunctionKey& entry : kFunctionKeys) {
        if (entry.key == key) return entry.handler();
    }
    return key;
}

}  // namespace display
