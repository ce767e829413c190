/*
 * Runs the main menu and carries out the choices made there, among them saving the whole core
 * record as an environment file and recalling one. main_menu draws the screen, reports the last
 * print run and passes each key from menu_select through handle_function_key to act_on_choice,
 * whose answer decides whether to ask again, redraw or leave. The chart screens work on the
 * current slot of core::record, which a recall replaces as a whole, apart from the program
 * directories.
 */
#include "input/main_menu.h"

#include "input/help_contexts.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/clock_convention.h"
#include "core/command_file.h"
#include "core/core_file.h"
#include "core/files.h"
#include "core/print_result.h"
#include "core/record_ranges.h"
#include "frame/frame.h"
#include "input/chart_form.h"
#include "input/chart_select.h"
#include "input/colour_screen.h"
#include "input/environments.h"
#include "input/filesel.h"
#include "input/help_viewer.h"
#include "input/input_program.h"
#include "input/menu_select.h"
#include "input/settings.h"
#include "input/returns_screen.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

// Row of the "Your choice:" label, which starts at column 18 and is 12 characters long, so two
// blank cells lie between it and the answer.
constexpr int kAnswerRow = 20;
constexpr int kAnswerColumn = 32;

// The third and fourth numbers link the first seven entries into a ring by index: entry 0 has 6
// and 1, entry 6 has 5 and 0. No entry names index 7, the ESC line, and its key is 0. An entry put
// in between means renumbering its neighbours and the entries after it.
constexpr MenuItem kMainMenu[] = {
    {10, 18, 6, 1, 0, 0, '1', "1   - Input New Chart"},
    {11, 18, 0, 2, 1, 1, '2', "2   - Edit Existing Chart"},
    {12, 18, 1, 3, 2, 2, '3', "3   - Select Chart/Type"},
    {13, 18, 2, 4, 3, 3, '4', "4   - Change Configuration"},
    {14, 18, 3, 5, 4, 4, '5', "5   - Save Current Environment"},
    {15, 18, 4, 6, 5, 5, '6', "6   - Recall Saved Environment"},
    {16, 18, 5, 0, 6, 6, '7', "7   - Change Colors"},
    {18, 18, 0, 0, 0, 0, 0, "ESC - EXIT to DOS"},
};
constexpr int kMainMenuCount = static_cast<int>(sizeof kMainMenu / sizeof kMainMenu[0]);

// Gives menu_select a prompt that takes only the hotkey, with the answer's place filled in.
screen::KeyCode main_menu_prompt(screen::KeyCode hotkey) {
    return show_answer_and_read_key(kAnswerRow, kAnswerColumn, hotkey);
}

// Draws just the fixed texts; the choices themselves are passed to menu_select from kMainMenu.
void draw_main_menu() {
    screen::draw_work_window();
    screen::draw_chart_banner();
    screen::print_coloured(6, 18, core::kNormalText, "Vornel - Astrology Chart Generator");
    screen::print_coloured(7, 18, core::kNormalText, "Version:");
    screen::print_coloured(7, 28, core::kNormalText, "2.05 BETA");
    screen::print_coloured(20, 18, core::kNormalText, "Your choice:");
    screen::print_coloured(22, 18, core::kNormalText, "<F8> for RETURNS");
}

// Writes the record as it stands, program directories included; recall_environment is what keeps
// those from coming back.
void save_environment() {
    char name[kEnvironmentFileNameSize] = {};
    if (!choose_environment(name, true)) return;
    if (!write_core_file(name, core::kCoreRecordSize, &core::record))
        screen::error_message(
            (std::string("Could not write environment file: ") + std::strerror(errno)).c_str());
    else
        screen::message(("Saved " + std::string(name)).c_str());
}

// The program directory belongs to the installation that runs, not to the
// saved state, so a recalled record keeps the running system's.
struct ProgramDirectories {
    char program_dir[sizeof core::record.program_dir];
    char program_dir_copy[sizeof core::record.program_dir_copy];
};

// "Kept from VORNEL.CMD: EPHEMERIS, YEARS".
std::string kept_settings_text(const std::vector<std::string>& keywords) {
    std::string text = std::string("Kept from ") + core::kCommandFileName + ":";
    for (std::size_t i = 0; i < keywords.size(); ++i) text += (i == 0 ? " " : ", ") + keywords[i];
    return text;
}

// Replaces the record only when the file can be read, has the right version and passes the range
// check, tested in that order because the fields of another version could not be judged. The first
// test that fails sets the message and leaves the record alone.
void recall_environment() {
    char name[kEnvironmentFileNameSize] = {};
    if (!choose_environment(name, false)) return;
    ProgramDirectories running;
    std::memcpy(running.program_dir, core::record.program_dir, sizeof running.program_dir);
    std::memcpy(running.program_dir_copy, core::record.program_dir_copy,
                sizeof running.program_dir_copy);
    // Read aside first: a file that is refused leaves the work in hand as it
    // is, instead of falling back to the record saved when the program began.
    static core::CoreRecord recalled;
    std::string failure;
    if (!core::read_core_file(name, core::kCoreRecordSize, &recalled))
        failure = core::not_a_regular_file(name) != nullptr
                      ? std::string(name) + " is " + core::not_a_regular_file(name)
                      : "Could not read environment file";
    else if (recalled.core_version != core::kCoreVersion)
        failure = "Wrong version or file corrupt";
    else if (const std::string fault = core::record_range_fault(recalled); !fault.empty())
        failure = "No valid chart: " + fault;
    else
        core::record = recalled;
    // The command file's lines are the user's standing choice over what the
    // environment was saved with; a line that changes a setting which the
    // calculation depends on drops the cached positions.
    std::vector<std::string> kept;
    // The command file is applied to a newly recalled record only; after a failure kept stays
    // empty.
    if (failure.empty()) {
        convert_to_conventional_time(core::record);
        kept = core::apply_command_file(core::record, core::kCommandFileName);
    }
    // Comes after the command file has been applied, so the running system's directories have the
    // last word.
    std::memcpy(core::record.program_dir, running.program_dir, sizeof running.program_dir);
    std::memcpy(core::record.program_dir_copy, running.program_dir_copy,
                sizeof running.program_dir_copy);
    // The title screen clears the message line, so the failure is shown after it.
    screen::draw_title_screen();
    // At most one of these two has something to show, since kept is filled only when there was no
    // failure.
    if (!failure.empty()) screen::error_message(failure.c_str());
    if (!kept.empty()) screen::message(kept_settings_text(kept).c_str());
}

// Where the last print run went, told once.
void show_print_result() {
    const std::string text = print_result_text(core::record);
    if (text.empty()) return;
    if (core::print_result_is_failure(core::record))
        screen::error_message(text.c_str());
    else
        screen::message(text.c_str());
    // Without this the same result would be shown again at each redraw of the menu.
    clear_print_result(core::record);
}

// kPrompt reads another key on the menu as it stands, kRedraw draws it afresh first, and kLeave
// ends main_menu.
enum class MenuNext { kPrompt, kRedraw, kLeave };

// Takes the key as handle_function_key answered it, so F1 to F4 arrive here as frame codes and not
// as keys.
MenuNext act_on_choice(screen::KeyCode key) {
    const int16_t slot = core::current_slot();
    switch (key) {
        case frame::kKeyHandled:
        case frame::kBackToMain:
            // F1 asks for the main menu, which is already showing, so there is nothing to redraw.
            return MenuNext::kPrompt;
        case frame::kPrintPathTaken:
            // The redraw also brings up the result of a print run, if one is recorded.
            return MenuNext::kRedraw;
        case screen::kKeyEsc:
            return screen::ask_yes_no("EXIT to DOS (Y/N)?") ? MenuNext::kLeave : MenuNext::kPrompt;
        case '1':
            // The form opens only if erase_chart reports success; otherwise the menu stays as it
            // is.
            if (!erase_chart(slot)) return MenuNext::kPrompt;
            chart_form(slot);
            return MenuNext::kRedraw;
        case '2':
            // Editing needs a chart in the current slot, so an empty one is turned away before the
            // form opens.
            if (core::record.slot_empty[slot] != 0) {
                screen::error_message("No current chart - Use INPUT NEW CHART");
                screen::sound_alarm(0);
                return MenuNext::kPrompt;
            }
            chart_form(slot);
            return MenuNext::kRedraw;
        case '3':
            select_chart();
            return MenuNext::kRedraw;
        case '4':
            configure();
            return MenuNext::kRedraw;
        case '5':
            save_environment();
            return MenuNext::kRedraw;
        case '6':
            recall_environment();
            return MenuNext::kRedraw;
        case screen::kKeyF8:
            returns_screen();
            return MenuNext::kRedraw;
        case '7':
            colour_screen();
            screen::draw_title_screen();
            return MenuNext::kRedraw;
        default:
            screen::sound_alarm(0);
            return MenuNext::kPrompt;
    }
}

}  // namespace

void main_menu() {
    // Starts on "Edit Existing Chart" when the current slot holds a chart, else on "Input New
    // Chart".
    int current = core::record.slot_empty[core::current_slot()] == 0 ? 1 : 0;
    for (;;) {
        draw_main_menu();
        show_print_result();
        MenuNext next;
        do {
            // Set again before each key, so that F2 here shows the main menu's topic whatever
            // context was set in between.
            set_help_context(kHelpMainMenu);
            screen::KeyCode key = handle_function_key(
                menu_select(kMainMenuCount, current, kMainMenu, main_menu_prompt));
            next = act_on_choice(key);
        } while (next == MenuNext::kPrompt);
        if (next == MenuNext::kLeave) return;
    }
}

}  // namespace input
