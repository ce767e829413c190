/*
 * Maps the function keys of the display program to small handlers, which chain to another program,
 * print a hint or open the shell. The table is searched in order, and the handler's return value
 * tells the caller what became of the key.
 */
#include "display/display_program.h"

#include "core/core_record.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace display {

namespace {

screen::KeyCode back_to_input() {
    frame::chain_to("INPUT");
    return frame::kBackToMain;
}

screen::KeyCode show_options_hint() {
    screen::message("See bottom of window for options.");
    return frame::kKeyHandled;
}

// This program is already running, so chain_to comes straight back.
screen::KeyCode display_again() {
    frame::chain_to("DISPLAY");
    return frame::kKeyHandled;
}

screen::KeyCode print_through_input() {
    // The core record carries the print request across to the input program, so it has to be set
    // before chaining.
    core::record.print_pending = 1;
    frame::chain_to("INPUT");
    return frame::kPrintPathTaken;
}

screen::KeyCode open_shell() {
    frame::command_shell();
    return frame::kKeyHandled;
}

struct FunctionKey {
    screen::KeyCode key;
    screen::KeyCode (*handler)();
};

const FunctionKey kFunctionKeys[] = {
    {screen::kKeyF1, back_to_input}, {screen::kKeyF2, show_options_hint},
    {screen::kKeyF3, display_again}, {screen::kKeyF4, print_through_input},
    {screen::kKeyShell, open_shell},
};

}  // namespace

screen::KeyCode handle_function_key(screen::KeyCode key) {
    for (const FunctionKey& entry : kFunctionKeys) {
        if (entry.key == key) return entry.handler();
    }
    return key;
}

}  // namespace display
