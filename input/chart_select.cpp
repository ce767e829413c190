/*
 * Shows the chart menu and turns the picked key into a chart type and working slot in
 * core::record. select_chart reads the key and passes the matching kChoices row to apply_choice,
 * which clears moment_done flags and stores slot and type. When the type changes to transit or
 * progressed, it also runs that type's moment screen, which draws its fields and hands over to
 * settings_loop. The flags to clear depend on the old type and slot, so they are looked up before
 * either is overwritten.
 */
#include "input/chart_select.h"

#include "core/core_record.h"

#include "input/help_contexts.h"
#include "input/help_viewer.h"
#include "input/input_program.h"
#include "input/menu_select.h"
#include "input/settings.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

// The third and fourth numbers are the indexes of the previous and next choice, a ring over 0 to
// 6. No item names index 7, the ESC line. The order of the first seven must match kChoices and
// initial_item.
constexpr MenuItem kSelectMenu[] = {
    {8, 18, 6, 1, 0, 0, '1', "1   - Natal Chart        Chart A"},
    {9, 18, 0, 2, 1, 1, '2', "2   - Natal Chart        Chart B"},
    {10, 18, 1, 3, 2, 2, '3', "3   - Transit Chart      Chart A"},
    {11, 18, 2, 4, 3, 3, '4', "4   - Transit Chart      Chart B"},
    {12, 18, 3, 5, 4, 4, '5', "5   - Progressed Chart   Chart A"},
    {13, 18, 4, 6, 5, 5, '6', "6   - Progressed Chart   Chart B"},
    {14, 18, 5, 0, 6, 6, '7', "7   - Compare Chart A to Chart B"},
    {16, 18, 0, 0, 0, 0, 0, "ESC - Exit to MAIN MENU (No change)"},
};
constexpr int kSelectMenuCount = static_cast<int>(sizeof kSelectMenu / sizeof kSelectMenu[0]);

// moment_done flags a choice clears, by the chart type and slot in force.
// Choosing a natal chart after a transit or progressed one also clears the
// slot that held the derived moment, even when it is the slot now chosen:
// its stored moment is the event's, not the birth's.
constexpr int kA = 1;
constexpr int kB = 2;
struct SelectChoice {
    int16_t chart_type;
    int16_t slot;
    void (*verify)();                  // the moment screen when the type changes
    int cleared[4][core::kSlotCount];  // [old chart_type][old current_slot]
};
// Row i answers key '1' + i. Example: old type row 0 on slot 0 with key '4' reads
// kChoices[3].cleared[0][0], which is kA, so moment_done[0] is zeroed and slot 1 becomes current.
constexpr SelectChoice kChoices[] = {
    {core::kNatal, 0, nullptr, {{0, 0}, {kB, kA | kB}, {kB, kA | kB}, {0, 0}}},
    {core::kNatal, 1, nullptr, {{0, 0}, {kA | kB, kA}, {kA | kB, kA}, {0, 0}}},
    {core::kTransit, 0, verify_transit, {{kB, kB}, {kB, kA | kB}, {kB, kA | kB}, {kB, kB}}},
    {core::kTransit, 1, verify_transit, {{kA, kA}, {kA | kB, 0}, {kA | kB, kA}, {kA, kA}}},
    {core::kProgressed, 0, verify_progressed, {{kB, kB}, {kB, kA | kB}, {kB, kA | kB}, {kB, kB}}},
    {core::kProgressed, 1, verify_progressed, {{kA, kA}, {kA | kB, kA}, {kA | kB, 0}, {kA, kA}}},
    {core::kComparative, 0, nullptr, {{0, 0}, {kB, kA}, {kB, kA}, {0, 0}}},
};

// The inverse of kChoices: a transit chart in slot 1 gives 2 + 1 = 3, the line of key '4'. A
// comparison has one line, whichever slot is current.
int initial_item() {
    int slot = core::current_slot();
    switch (core::record.chart_type) {
        case core::kNatal:
            return slot;
        case core::kTransit:
            return 2 + slot;
        case core::kProgressed:
            return 4 + slot;
        case core::kComparative:
            return 6;
        default:
            return 0;
    }
}

void apply_choice(const SelectChoice& choice) {
    int16_t old_type = core::record.chart_type;
    // A stored type outside kNatal to kComparative borrows row 0, which keeps the index inside the
    // table.
    int type_row = old_type >= core::kNatal && old_type <= core::kComparative ? old_type : 0;
    int flags = choice.cleared[type_row][core::current_slot()];
    if (flags & kA) core::record.moment_done[0] = 0;
    if (flags & kB) core::record.moment_done[1] = 0;
    core::record.current_slot = choice.slot;
    if (choice.verify && old_type != choice.chart_type) {
        // The type is stored ahead of the banner and the moment screen so that both run with the
        // new one in force. The assignment after this block serves the choices that skip it.
        core::record.chart_type = choice.chart_type;
        screen::draw_chart_banner();
        choice.verify();
    }
    core::record.chart_type = choice.chart_type;
}

screen::KeyCode select_prompt(screen::KeyCode hotkey) {
    return show_answer_and_read_key(19, 32, hotkey);
}

void draw_moment_screen(const char* heading, const char* const* labels, const int* label_rows,
                        int label_count, int first_field, int last_field) {
    // Comes before the show_setting loop, so the fields are drawn from the moment as this call
    // leaves it.
    start_empty_moment_at_now();
    screen::draw_work_window();
    screen::draw_chart_banner();
    for (int i = 0; i < label_count; ++i)
        screen::print_coloured(label_rows[i], 9, core::kNormalText, labels[i]);
    screen::print_coloured(6, 9, core::kNormalText, heading);
    screen::print_coloured(7, 9, core::kNormalText, "Press [ESC] to continue ...");
    for (int field = first_field; field <= last_field; ++field) show_setting(field);
}

}  // namespace

void select_chart() {
    screen::draw_work_window();
    screen::draw_chart_banner();
    screen::print_coloured(6, 18, core::kNormalText, "Select Chart and/or Chart Type:");
    screen::print_coloured(19, 18, core::kNormalText, "Your choice:");
    int16_t caller_context = set_help_context(kHelpChartSelect);
    int current = initial_item();
    for (;;) {
        screen::KeyCode key =
            handle_function_key(menu_select(kSelectMenuCount, current, kSelectMenu, select_prompt));
        if (key == frame::kKeyHandled) continue;
        // Leaving here skips apply_choice, so type, slot and flags stay as they were. The break
        // still reaches the call that restores the caller's help context.
        if (leaves_screen(key)) break;
        if (key >= '1' && key <= '7') {
            apply_choice(kChoices[key - '1']);
            break;
        }
        screen::sound_alarm(0);
    }
    set_help_context(caller_context);
}

void verify_transit() {
    constexpr const char* kLabelTexts[] = {"Transit date     :", "Transit time     :"};
    constexpr int kLabelRows[] = {10, 12};
    draw_moment_screen("Verify or set the transit date and time", kLabelTexts, kLabelRows, 2, 8,
                       11);
    settings_loop(8);
}

void verify_progressed() {
    constexpr const char* kLabelTexts[] = {
        "Progressed date  :", "Progressed time  :", "Progression Years:", "Progression Type :"};
    constexpr int kLabelRows[] = {10, 12, 14, 16};
    draw_moment_screen("Verify or set the progressed date and time", kLabelTexts, kLabelRows, 4, 12,
                       17);
    settings_loop(12);
}

}  // namespace input
