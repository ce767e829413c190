#include "display/display_program.h"

#include "core/core_record.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

uint16_t back_to_input() {
    chain_to("INPUT");
    return kBackToMain;
}

uint16_t show_options_hint() {
    message("See bottom of window for options.");
    return kKeyHandled;
}

// This program is already running, so chain_to comes straight back.
uint16_t display_again() {
    chain_to("DISPLAY");
    return kKeyHandled;
}

uint16_t print_through_input() {
    core.print_pending = 1;
    chain_to("INPUT");
    return kPrintPathTaken;
}

uint16_t open_shell() {
    command_shell();
    return kKeyHandled;
}

struct FunctionKey {
    uint16_t key;
    uint16_t (*handler)();
};

const FunctionKey kFunctionKeys[] = {
    {kKeyF1, back_to_input},       {kKeyF2, show_options_hint}, {kKeyF3, display_again},
    {kKeyF4, print_through_input}, {kKeyShell, open_shell},
};

}  // namespace

uint16_t handle_function_key(uint16_t key) {
    for (const FunctionKey& entry : kFunctionKeys) {
        if (entry.key == key) return entry.handler();
    }
    return key;
}
