// Module filesel: the environment file selector and its file-name prompt.
#include "input/filesel.h"

#include <cstdio>
#include <cstring>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/files.h"
#include "input/date_time_fields.h"
#include "input/editor_state.h"
#include "input/environments.h"
#include "input/field_keys.h"
#include "input/help_contexts.h"
#include "input/help_viewer.h"
#include "input/input_program.h"
#include "input/line_edit.h"
#include "input/work_buffer.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

// The names fill the inside of the box that draw_selector draws: 12 rows of 9 columns, one more
// than the longest name.
constexpr int kNameTop = 8;
constexpr int kNameBottom = 19;
constexpr int kNameLeft = 13;
constexpr int kNameRight = 21;
constexpr int kPromptRow = 19;
constexpr int kPromptColumn = 26;
// The field follows "Filename: " directly: ten characters from column 26 end at column 35.
constexpr int kNameFieldColumn = 36;
constexpr const char* kEnvironmentExtension = ".COR";

// With kErase the entry has already been taken out of the list, but its file still exists. kPicked
// stands for a highlighted name as well as a newly typed one.
enum class ListResult { kNothingChosen, kErase, kPicked };

void draw_selector(bool save_mode) {
    screen::draw_work_window();
    screen::draw_chart_banner();
    screen::draw_double_box(7, 11, 20, 23);
    screen::print_at(
        7, 26,
        save_mode ? "SAVE VORNEL ENVIRONMENT TO DISK" : "RECALL VORNEL ENVIRONMENT FROM DISK");
    // A null line takes up no row: when recalling, the [DEL] line moves up from row 13 to row 12.
    const char* lines[] = {
        "Select one of the above files ...",
        "Press [ENTER] to pick selected file",
        save_mode ? "      [INS] to create new file" : nullptr,
        "      [DEL] to erase selected file",
        "      [ESC] to abort to MAIN MENU",
    };
    int row = 10;
    for (const char* line : lines)
        if (line != nullptr) screen::print_at(row++, 26, line);
}

// The rows beside the list that tell which client the highlighted file holds.
constexpr int kSummaryTop = 16;
constexpr int kSummaryBottom = 18;
constexpr int kSummaryRight = 75;
constexpr int kSummaryWidth = kSummaryRight - kPromptColumn + 1;
// show_summary indexes this table with core's chart type values, so the order has to follow them.
constexpr const char* kChartKinds[] = {"Natal chart", "Transit chart", "Progressed chart",
                                       "Comparison"};

// size bounds the read, so text may fill its array without a terminator. The label is padded to 8
// characters, which leaves 42 of the 50 cells for the text.
void show_summary_line(int row, const char* label, const char* text, std::size_t size) {
    char line[kSummaryWidth + 1];
    std::snprintf(line, sizeof line, "%-8s%.*s", label, static_cast<int>(strnlen(text, size)),
                  text);
    screen::print_coloured(row, kPromptColumn, core::kNormalText, line);
}

// The client's name, the chart kind and the date of birth of the file.
void show_summary(const FileEntry& entry) {
    screen::clear_area(kSummaryTop, kPromptColumn, kSummaryBottom, kSummaryRight);
    // One static record serves every call and is filled anew from the file of the highlighted
    // entry.
    static core::CoreRecord saved;
    char file_name[kEnvironmentFileNameSize];
    std::snprintf(file_name, sizeof file_name, "%.*s%s", kEnvironmentNameLength, entry.name,
                  kEnvironmentExtension);
    const char* failure = nullptr;
    // The version is looked at only after a successful read; otherwise saved could still hold the
    // previous file's record.
    if (!core::read_core_file(file_name, core::kCoreRecordSize, &saved))
        failure = "Not a readable environment file";
    else if (saved.core_version != core::kCoreVersion)
        failure = "Wrong version or file corrupt";
    if (failure != nullptr) {
        screen::print_coloured(kSummaryTop, kPromptColumn, core::kNormalText, failure);
        return;
    }
    // The slot number comes from the file and serves as an index, so anything but 1 is taken as 0.
    const int slot = saved.current_slot == 1 ? 1 : 0;
    const core::ChartInput& chart = saved.chart_input[slot];
    if (saved.slot_empty[slot] != 0) {
        screen::print_coloured(kSummaryTop, kPromptColumn, core::kNormalText, "No chart");
        return;
    }
    show_summary_line(kSummaryTop, "Client:", chart.name, sizeof chart.name);
    const core::ChartInput& other = saved.chart_input[1 - slot];
    char text[kSummaryWidth + 1];
    // Types not named here fall to the default, so a strange value from the file never indexes
    // kChartKinds.
    switch (saved.chart_type) {
        case core::kTransit:
        case core::kProgressed:
            // The year shown is a sum: an event_year of 1990 with a year_index of 3 gives 1993.
            std::snprintf(text, sizeof text, "%s %d", kChartKinds[saved.chart_type],
                          saved.event_year + saved.year_index);
            break;
        case core::kComparative:
            std::snprintf(text, sizeof text, "%s with %.*s", kChartKinds[saved.chart_type],
                          static_cast<int>(strnlen(other.name, sizeof other.name)), other.name);
            break;
        default:
            std::snprintf(text, sizeof text, "%s", kChartKinds[core::kNatal]);
            break;
    }
    show_summary_line(kSummaryTop + 1, "Chart:", text, sizeof text);
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", chart.month, chart.day, chart.year);
    show_summary_line(kSummaryBottom, "Born:", text, sizeof text);
}

void show_name(int row, int category, const FileEntry& entry) {
    char name[kFileEntryNameSize];
    std::snprintf(name, sizeof name, "%.*s", kEnvironmentNameLength, entry.name);
    screen::print_coloured(row, kNameLeft, category, name);
}

// Names from the anchor's prev onwards, one per row; false on an array error.
bool show_names(const FileEntry& anchor) {
    screen::clear_area(kNameTop, kNameLeft, kNameBottom, kNameRight);
    int16_t index = anchor.prev;
    // At most 12 names are drawn; those further on come into view when run_list scrolls.
    for (int row = kNameTop; row <= kNameBottom && index != 0; ++row) {
        FileEntry entry;
        if (!read_entry(index, entry, kStepSelectorName)) return false;
        show_name(row, core::kNormalText, entry);
        index = entry.prev;
    }
    return true;
}

// A name already listed is not added twice. The new element goes on the next side of after, which
// is the row above it on the screen. A failed add is not passed on, since the name can be used
// without being listed.
void add_created_name(int16_t after, const char* name) {
    if (file_list == nullptr || find_entry(name) != 0) return;
    add_entry_after(after, name);
}

// Runs the list until a key decides. For kPicked and kErase name_buffer holds the name without its
// extension, which choose_environment appends.
ListResult run_list(char* name_buffer, bool save_mode) {
    // Without a list store (it could not be made at start-up) the list is
    // empty, and a new name can still be saved.
    FileEntry anchor{};
    if (file_list != nullptr && !read_entry(0, anchor, kStepSelectorAnchor))
        return ListResult::kNothingChosen;
    if (!show_names(anchor)) return ListResult::kNothingChosen;

    // current is the highlighted element, entry its copy and row its place on the screen; the
    // three have to change together. A current of 0 means an empty list.
    int16_t current = anchor.prev;
    FileEntry entry{};
    if (current != 0 && !read_entry(current, entry, kStepSelectorCurrent))
        return ListResult::kNothingChosen;
    int row = kNameTop;
    for (;;) {
        screen::KeyCode key;
        if (current != 0) {
            // The buffer is filled again on each pass, so Enter and Del find the highlighted name
            // in it.
            std::snprintf(name_buffer, kEnvironmentFileNameSize, "%.*s", kEnvironmentNameLength,
                          entry.name);
            show_name(row, core::kSelectedItems, entry);
            show_summary(entry);
            key = handle_function_key(screen::read_key());
            // The highlight is taken off before the key is acted on, so a scroll moves only names
            // in the normal colour.
            show_name(row, core::kNormalText, entry);
        } else {
            name_buffer[0] = '\0';
            screen::clear_area(kSummaryTop, kPromptColumn, kSummaryBottom, kSummaryRight);
            screen::print_coloured(kNameTop, kNameLeft, core::kNormalText, "<EMPTY>");
            key = handle_function_key(screen::read_key());
        }
        switch (key) {
            case screen::kKeyUp:
            case screen::kKeyDown: {
                // The names are drawn along prev, so Down follows prev and Up follows next. A
                // target of 0 is the anchor, and the highlight stays at that end of the list.
                const int16_t target = key == screen::kKeyUp ? entry.next : entry.prev;
                if (current == 0 || target == 0) break;
                if (!read_entry(target, entry, kStepSelectorCurrent))
                    return ListResult::kNothingChosen;
                current = target;
                // On the top or bottom row the names scroll and row stays; the next pass writes
                // the new name into the freed row.
                if (key == screen::kKeyUp && row == kNameTop)
                    screen::scroll_area_down(kNameTop, kNameLeft, kNameBottom, kNameRight);
                else if (key == screen::kKeyDown && row == kNameBottom)
                    screen::scroll_area_up(kNameTop, kNameLeft, kNameBottom, kNameRight);
                else
                    row += key == screen::kKeyUp ? -1 : 1;
                break;
            }
            case screen::kKeyEnter:
                if (current != 0) return ListResult::kPicked;
                screen::sound_alarm(0);
                break;
            case screen::kKeyIns:
                if (!save_mode) break;
                if (file_name_prompt(name_buffer)) {
                    // The prompt has replaced the suggested name in name_buffer with the typed
                    // one, so kPicked returns that.
                    add_created_name(current, name_buffer);
                    return ListResult::kPicked;
                }
                break;
            case screen::kKeyDel:
                if (current == 0) {
                    screen::sound_alarm(0);
                    break;
                }
                // Only the list entry goes here; choose_environment deletes the file and then
                // starts the list again from its first name.
                remove_entry(current);
                return ListResult::kErase;
            case frame::kKeyHandled:
                break;
            case screen::kKeyEsc:
            case frame::kBackToMain:
            case frame::kPrintPathTaken:
                return ListResult::kNothingChosen;
            default:
                screen::sound_alarm(0);
                break;
        }
    }
}

// name_buffer must have room for kEnvironmentFileNameSize characters. The name is taken as at most
// eight characters long: "CHART" gets ".COR" written from position 5 on.
void append_extension(char* name_buffer) {
    const std::size_t length = strnlen(name_buffer, kEnvironmentNameLength);
    std::snprintf(name_buffer + length, kEnvironmentFileNameSize - length, "%s",
                  kEnvironmentExtension);
}

}  // namespace

// Returns true with a complete file name in name_buffer. On false the buffer can still hold the
// name last highlighted, so the caller must go by the result. The loop comes round again only
// after an erase.
bool choose_environment(char* name_buffer, bool save_mode) {
    draw_selector(save_mode);
    const int16_t caller_context =
        set_help_context(save_mode ? kHelpSaveEnvironment : kHelpRecallEnvironment);
    for (;;) {
        const ListResult result = run_list(name_buffer, save_mode);
        if (result == ListResult::kNothingChosen) break;
        append_extension(name_buffer);
        if (result == ListResult::kPicked) {
            // Both ways out restore the caller's help context, or its later help would show the
            // selector's text.
            set_help_context(caller_context);
            return true;
        }
        core::remove_file(name_buffer);
    }
    set_help_context(caller_context);
    return false;
}

// Edits a copy of the name and writes name_buffer only when Enter accepts it, so leaving in
// another way keeps the caller's text.
bool file_name_prompt(char* name_buffer) {
    WorkBuffer work("filesel", 112);
    // The characters offered are the set that environment_name_valid accepts: letters, digits and
    // "_".
    std::snprintf(work.text, kWorkBufferSize, "%s%s%s_", kUpperCharacters, kLowerCharacters,
                  kDigitCharacters);
    screen::print_coloured(kPromptRow, kPromptColumn, core::kNormalText, "Filename: ");
    const int16_t caller_context = set_help_context(kHelpFileNamePrompt);

    // The editor's text has no terminator when all eight places are used.
    char name[kEnvironmentNameLength + 1] = {};
    std::memcpy(name, name_buffer, strnlen(name_buffer, kEnvironmentNameLength));
    // The highlighted entry's name is only a suggestion: typing a new name
    // replaces it whole.
    uint16_t cursor = name[0] != '\0' ? kDrawField | kReplaceSuggestion : kDrawField;
    bool accepted = false;
    for (bool editing = true; editing;) {
        const screen::KeyCode key = handle_function_key(line_edit(
            kPromptRow, kNameFieldColumn, kEnvironmentNameLength, cursor, false, work.text, name));
        switch (key) {
            case frame::kKeyHandled:
            // There is no neighbouring field to go to, so these keys just return to the editor
            // without an alarm.
            case screen::kKeyLeft:
            case screen::kKeyRight:
                break;
            case screen::kKeyEnter:
                // An empty name, or one with blanks left by typing past the
                // end, would make a file that is never listed again.
                if (environment_name_valid(name)) {
                    accepted = true;
                    editing = false;
                } else {
                    screen::sound_alarm(0);
                }
                break;
            case screen::kKeyEsc:
            case frame::kBackToMain:
            case frame::kPrintPathTaken:
                editing = false;
                break;
            default:
                screen::sound_alarm(0);
                break;
        }
    }
    // Draws the field once more in the display colour, whether the name was accepted or not.
    show_text_field(kPromptRow, kNameFieldColumn, kEnvironmentNameLength, name);
    if (accepted) std::snprintf(name_buffer, kEnvironmentFileNameSize, "%s", name);
    set_help_context(caller_context);
    return accepted;
}

}  // namespace input
