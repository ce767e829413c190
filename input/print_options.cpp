/*
 * Runs a Y/N list in which the user marks the report sections to print. The chart type fixes the
 * number of the last ordinary option, and the drawing, lookup and movement code work from that
 * number, with the aspect detail option following it. Answers go straight into the record as they
 * are typed, so leaving without printing does not take them back.
 */
#include "input/print_options.h"
#include "input/help_contexts.h"

#include "input/help_viewer.h"
#include "input/input_program.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

constexpr int kFirstOptionRow = 8;
constexpr int kOptionColumn = 18;

// The leading underscore stands in the column where show_value writes Y or N, so the answer
// replaces it.
constexpr const char* kNatalOptions[] = {
    "_ - Natal Houses and Planets", "_ - Classical Analysis", "_ - Astrodynes", "_ - Natal Aspects",
    "_ - Natal Midpoints",
};

struct DerivedOptions {
    const char* lines[4];
};
// Options 5-8 by chart type 1-3.
constexpr DerivedOptions kDerivedOptions[] = {
    {{"_ - Transit Planets", "_ - Transit Aspects", "_ - Transit Midpoints",
      "_ - Aspect Time Lines"}},
    {{"_ - Progressed Planets", "_ - Progressed Aspects", "_ - Progressed Midpoints",
      "_ - Aspect Time Lines"}},
    {{"_ - Comparative Planets", "_ - Comparative Aspects", "_ - Comparative Midpoints",
      "_ - Aspect Time Lines"}},
};

// Every chart type accepted here must have a row in kDerivedOptions, because draw_menu indexes
// that table with chart_type - 1.
bool has_derived_options(int16_t chart_type) {
    return core::is_event_chart(chart_type) || chart_type == core::kComparative;
}

// The menu's options are the chart type's print options 0 .. last and,
// after them, the tenth option (the aspect detail page), which has a field
// of its own.
constexpr const char* kAspectDetailOption = "_ - Aspect Detail";
// Directly below the longest list, whose nine options fill rows 8 to 16. With the short list, rows
// 13 to 16 stay empty.
constexpr int kAspectDetailRow = 17;

// Returns a reference so that the same lookup serves reading and writing. With last = 4, option 4
// is print_options[4] and option 5 is aspect_detail_option.
int16_t& option_value(core::CoreRecord& record, int option, int last) {
    return option <= last ? record.print_options[option] : record.aspect_detail_option;
}

int option_row(int option, int last) {
    return option <= last ? kFirstOptionRow + option : kAspectDetailRow;
}

void show_value(core::CoreRecord& record, int option, int last, int category) {
    screen::print_coloured(option_row(option, last), kOptionColumn, category,
                           option_value(record, option, last) ? "Y" : "N");
}

// Labels go first and answers last, since the answers overwrite the labels' first column.
void draw_menu(core::CoreRecord& record, int last) {
    screen::draw_work_window();
    screen::print_at(6, kOptionColumn, "Select one or more options:");
    for (int i = 0; i < 5; ++i)
        screen::print_at(kFirstOptionRow + i, kOptionColumn, kNatalOptions[i]);
    if (last > 4) {
        const DerivedOptions& derived = kDerivedOptions[record.chart_type - 1];
        for (int i = 0; i < 4; ++i)
            screen::print_at(kFirstOptionRow + 5 + i, kOptionColumn, derived.lines[i]);
    }
    screen::print_at(kAspectDetailRow, kOptionColumn, kAspectDetailOption);
    screen::print_at(18, kOptionColumn, "Press [ENTER] to start printing");
    screen::print_at(19, kOptionColumn, "   or [ESC]   to quit without printing");
    // Runs to last + 1 to take in the aspect detail option.
    for (int i = 0; i <= last + 1; ++i) show_value(record, i, last, core::kNormalText);
}

// Looks only at the options on the screen: for a chart type with the short list, values left in
// print_options[5] to [8] do not count.
bool any_option_chosen(core::CoreRecord& record, int last) {
    for (int i = 0; i <= last + 1; ++i)
        if (option_value(record, i, last) != 0) return true;
    return false;
}

}  // namespace

bool print_options_menu(core::CoreRecord& record) {
    const int last = has_derived_options(record.chart_type) ? 8 : 4;
    const int final_option = last + 1;
    draw_menu(record, last);
    // The caller's help context is kept so that every way out of the menu can put it back.
    int16_t caller_context = set_help_context(kHelpPrintOptions);
    int option = 0;
    for (;;) {
        // Repeated on each pass, so the current answer is highlighted again after a move, a
        // function key or a refused key.
        show_value(record, option, last, core::kSelectedItems);
        screen::KeyCode key = handle_function_key(screen::read_key());
        switch (key) {
            case frame::kKeyHandled:
                break;
            case screen::kKeyEnter:
                // Enter with nothing marked keeps the user in the menu, so true means at least one
                // shown option is chosen.
                if (!any_option_chosen(record, last)) {
                    screen::error_message("No option chosen - type Y beside what to print");
                    screen::sound_alarm(0);
                    break;
                }
                set_help_context(caller_context);
                return true;
            case screen::kKeyEsc:
            case frame::kBackToMain:
            case frame::kPrintPathTaken:
                set_help_context(caller_context);
                return false;
            case 'Y':
            case 'y':
            case 'N':
            case 'n':
                // The answer is stored before it is redrawn, as show_value reads it from the
                // record. The highlight then moves on, and after the last option returns to the
                // first.
                option_value(record, option, last) = (key == 'Y' || key == 'y') ? 1 : 0;
                show_value(record, option, last, core::kNormalText);
                option = option == final_option ? 0 : option + 1;
                break;
            case screen::kKeyUp:
                // The old option goes back to normal text before the number changes. Up from 0
                // leads to final_option, which is 9 with the long list and 5 with the short one.
                show_value(record, option, last, core::kNormalText);
                option = option == 0 ? final_option : option - 1;
                break;
            case screen::kKeyDown:
                show_value(record, option, last, core::kNormalText);
                option = option == final_option ? 0 : option + 1;
                break;
            default:
                screen::sound_alarm(0);
                break;
        }
    }
}

}  // namespace input
