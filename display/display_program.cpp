/*
 * Runs the display program: run prepares the window and the shared state, then run_commands goes
 * from screen to screen until one returns 0. Each screen hands back the key that chose its
 * successor, and kCommands turns that key into a screen function and a slot. Function keys take
 * another path: handle_function_key acts on its own keys as they are read and returns the rest
 * unchanged. The chart data lives in core::record, outside the state passed between screens.
 */
#include "display/display_program.h"

#include <memory>
#include <new>

#include "core/core_record.h"
#include "display/display_screens.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace display {

namespace {

// The key line of the display screens goes as the program ends, so that the
// next program finds its own.
void restore_key_line() {
    screen::show_key_line(1);
}

}  // namespace

const frame::ProgramHooks program_hooks = {"DISPLAY", run, restore_key_line, handle_function_key};

namespace {

enum class SlotChoice { kSelected, kChartA, kChartB, kOther };

struct CommandEntry {
    screen::KeyCode command;
    screen::KeyCode (*screen)(DisplayState& state, int16_t slot);
    SlotChoice slot;
};

const CommandEntry kCommands[] = {
    {'H', run_cusp_screen, SlotChoice::kSelected}, {'1', run_cusp_screen, SlotChoice::kChartA},
    {'2', run_cusp_screen, SlotChoice::kChartB},   {'N', run_planet_screen, SlotChoice::kSelected},
    {'A', run_planet_screen, SlotChoice::kChartA}, {'B', run_planet_screen, SlotChoice::kChartB},
    {'T', run_planet_screen, SlotChoice::kOther},  {'P', run_planet_screen, SlotChoice::kOther},
};

// Resolved anew for each command, so kSelected and kOther follow the record's current slot, while
// kChartA and kChartB are fixed at 0 and 1.
int16_t slot_of(SlotChoice choice) {
    switch (choice) {
        case SlotChoice::kChartA:
            return 0;
        case SlotChoice::kChartB:
            return 1;
        case SlotChoice::kOther:
            return core::other_slot(selected_slot());
        case SlotChoice::kSelected:
            break;
    }
    return selected_slot();
}

const CommandEntry* find_command(screen::KeyCode command) {
    for (const CommandEntry& entry : kCommands) {
        if (entry.command == command) return &entry;
    }
    return nullptr;
}

// A print run leaves the year it printed last; the screens show the first.
void reset_year_index() {
    // Only an event chart with a year index other than 0 is touched. The other slot's moment_done
    // is cleared with the index, so that the moment of the printed year does not pass for that of
    // year 0.
    if (core::is_event_chart(core::record.chart_type) && core::record.year_index != 0) {
        core::record.year_index = 0;
        core::record.moment_done[core::other_slot(selected_slot())] = 0;
    }
}

// The first screen is H for every chart type, comparative ones too, although key_passes does not
// offer H there. A command missing from the table sounds the alarm and falls back to H.
void run_commands(DisplayState& state) {
    screen::KeyCode command = 'H';
    for (;;) {
        command = upper_case_key(command);
        state.current_command = command;
        const CommandEntry* entry = find_command(command);
        if (entry == nullptr) {
            screen::sound_alarm(0);
            command = 'H';
            continue;
        }
        command = entry->screen(state, slot_of(entry->slot));
        if (command == 0) return;
    }
}

}  // namespace

int run(int, char**) {
    std::unique_ptr<char[]> separator(new (std::nothrow) char[kSeparatorBytes]);
    if (!separator) frame::fatal_error("MALLOC FAILURE", "display", 64);
    fill_separator_line(separator.get());

    screen::draw_work_window();
    screen::draw_chart_banner();
    screen::show_key_line(3);
    draw_ephemeris_mark();
    reset_year_index();

    // Zeroed, so cells_filled starts false. The separator is only borrowed: the unique_ptr above
    // must outlive run_commands.
    DisplayState state{};
    state.separator_line = separator.get();
    run_commands(state);
    return 0;
}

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
    // Set before the chain, because the request travels in the record.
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
