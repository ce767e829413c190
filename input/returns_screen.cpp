/*
 * Runs the form that makes a new chart out of the ones in memory. returns_screen keeps one Form
 * for the length of the visit, lets edit_field work on the current line and turns the returned key
 * into movement, a place lookup, the making or the way out. The kind steers the rest: a pair kind
 * fixes the source and place lines and closes both lookups. make picks a slot, hands the form to
 * ephem::make_chart and, on success, sets chart_type and current_slot in the shared core::record.
 */
#include "input/returns_screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/atlas_file.h"
#include "core/core_record.h"
#include "core/date_time_text.h"
#include "ephem/chart_making.h"
#include "input/atlas_screen.h"
#include "input/choice_select.h"
#include "input/city_database.h"
#include "input/date_time_fields.h"
#include "input/editor_state.h"
#include "input/field_keys.h"
#include "input/help_contexts.h"
#include "input/help_viewer.h"
#include "input/input_program.h"
#include "input/record_groups.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

enum Field { kKindField, kChartField, kDateField, kPlaceField, kFieldCount };

constexpr int kLabelColumn = 9;
constexpr int kFieldColumn = 26;
// Indexed by Field, as are kLabels and kPrompts, so a new field needs an entry in all three. The
// place entry repeats kPlaceRow, which show_place and edit_place use directly; the two must move
// together.
constexpr int kFieldRows[kFieldCount] = {8, 10, 12, 14};
constexpr int kPlaceRow = 14;
constexpr int kPositionRow = 15;
constexpr int kPromptRow = 17;
constexpr int kKeyLineRow = 22;

// Blanks pad each text to nine characters, so a shorter name fully covers a longer one. edit_field
// passes the entry count as a literal 5, which has to follow a change here.
constexpr ChoiceEntry kKinds[] = {
    {"SOLAR RET", core::kSolarReturn},    {"LUNAR RET", core::kLunarReturn},
    {"DAVISON  ", core::kDavisonChart},   {"COMPOSITE", core::kCompositeChart},
    {"RELOCATE ", core::kRelocatedChart},
};
constexpr ChoiceEntry kCharts[] = {{"CHART A", 0}, {"CHART B", 1}};

constexpr const char* kLabels[kFieldCount] = {
    "Kind of Chart :", "Made from     :", "Year / From   :", "Place         :"};
constexpr const char* kPrompts[kFieldCount] = {
    "Use arrow keys (<-,->) to select the kind of chart",
    "Use arrow keys (<-,->) to select the chart it is made from",
    "Type the date: a solar return takes its year, a lunar return its day",
    "<F7> ATLAS or <F6> CITY SELECT for a place, <DEL> for the chart's own",
};

// place counts only while place_given is set: DEL clears the flag but leaves the old name and
// position behind, and the next lookup is still handed that name.
struct Form {
    int16_t kind = core::kSolarReturn;
    int16_t source = 0;
    DateGroup date{};
    bool place_given = false;
    ephem::MakingPlace place{};
};

bool is_pair(int16_t kind) {
    return kind == core::kDavisonChart || kind == core::kCompositeChart;
}

using EntryText = char[sizeof ChoiceEntry::text + 1];

// A table text may fill its array without a terminator, so EntryText is one character longer and
// is zeroed first. A value that matches no entry gives an empty string. The result points into the
// caller's buffer.
template <std::size_t N>
const char* entry_text(const ChoiceEntry (&table)[N], int16_t value, EntryText& text) {
    std::memset(text, 0, sizeof text);
    for (const ChoiceEntry& entry : table)
        if (entry.value == value) std::memcpy(text, entry.text, sizeof entry.text);
    return text;
}

void show_place(const Form& form) {
    // Both rows are cleared first, because only a given place writes a position and an earlier one
    // may still stand there.
    screen::clear_area(kPlaceRow, kFieldColumn, kPositionRow, 75);
    if (is_pair(static_cast<int16_t>(form.kind))) {
        screen::print_coloured(kPlaceRow, kFieldColumn, core::kNormalText,
                               "(the charts' own places)");
        return;
    }
    if (!form.place_given) {
        screen::print_coloured(kPlaceRow, kFieldColumn, core::kNormalText, "(the chart's own)");
        return;
    }
    char text[sizeof form.place.place + 1] = {};
    std::memcpy(text, form.place.place, sizeof form.place.place);
    screen::print_coloured(kPlaceRow, kFieldColumn, core::kNormalText, text);
    char position[32];
    // Angles are in minutes with south and east negative. Splitting the magnitude and taking the
    // letter from the sign keeps the minus out of both parts: 2430 and -750 print as 40:30 N and
    // 012:30 E.
    const int latitude = std::abs(form.place.latitude);
    const int longitude = std::abs(form.place.longitude);
    std::snprintf(position, sizeof position, "%02d:%02d %c  %03d:%02d %c", latitude / 60,
                  latitude % 60, form.place.latitude < 0 ? 'S' : 'N', longitude / 60,
                  longitude % 60, form.place.longitude < 0 ? 'E' : 'W');
    screen::print_coloured(kPositionRow, kFieldColumn, core::kNormalText, position);
}

void show_field(const Form& form, int field) {
    EntryText text;
    const int row = kFieldRows[field];
    switch (field) {
        case kKindField:
            screen::print_coloured(row, kFieldColumn, core::kNormalText,
                                   entry_text(kKinds, form.kind, text));
            break;
        case kChartField:
            screen::print_coloured(
                row, kFieldColumn, core::kNormalText,
                is_pair(form.kind) ? "A and B" : entry_text(kCharts, form.source, text));
            break;
        case kDateField:
            show_date_field(row, kFieldColumn, form.date);
            break;
        default:
            show_place(form);
    }
}

void draw_form(const Form& form) {
    screen::draw_work_window();
    screen::draw_chart_banner();
    screen::print_coloured(6, kLabelColumn, core::kNormalText,
                           "Make a chart from the charts in memory");
    for (int field = 0; field < kFieldCount; ++field) {
        screen::print_coloured(kFieldRows[field], kLabelColumn, core::kNormalText, kLabels[field]);
        show_field(form, field);
    }
}

void show_prompt(int field) {
    // The cleared area reaches down to the key line, so that line has to be printed again each
    // time.
    screen::clear_area(kPromptRow, 6, kKeyLineRow, 75);
    screen::print_coloured(kPromptRow, kLabelColumn, core::kNormalText, kPrompts[field]);
    screen::print_coloured(kKeyLineRow, kLabelColumn, core::kNormalText,
                           "<F8> MAKE THE CHART  <ESC> MAIN MENU");
}

void place_from_atlas(Form& form) {
    core::Atlas atlas;
    std::string error;
    if (!core::atlas_open(atlas, error)) {
        screen::error_message(error.c_str());
        screen::sound_alarm(0);
        return;
    }
    const int32_t chosen = atlas_select(atlas, form.place.place, sizeof form.place.place);
    // Leaving the atlas without a choice skips the rest, so place_given and the old coordinates
    // stay.
    if (chosen == kNoAtlasPlace) return;
    const core::AtlasPlace place = core::atlas_place(atlas, static_cast<uint32_t>(chosen));
    form.place = {};
    core::atlas_place_text(place, form.place.place);
    form.place.latitude = place.latitude;
    form.place.longitude = place.longitude;
    form.place.atlas_zone = place.zone;
    form.place_given = true;
}

// The user's list keeps no zone: the nearest atlas place lends its own.
void place_from_city_list(Form& form) {
    // The form's name goes in through group and the choice comes back in it. Each copy is sized by
    // its target, so the two place arrays must be equally long.
    PlaceGroup group{};
    std::memcpy(group.place, form.place.place, sizeof group.place);
    if (!city_select(group)) return;
    // Zeroing also drops an atlas_zone left by an earlier atlas choice, so the city does not carry
    // another place's zone.
    form.place = {};
    std::memcpy(form.place.place, group.place, sizeof form.place.place);
    form.place.latitude = group.latitude;
    form.place.longitude = group.longitude;
    form.place_given = true;
}

// The place field takes no typing: its keys choose a place.
screen::KeyCode edit_place(Form& form) {
    for (;;) {
        screen::set_cursor(kPlaceRow, kFieldColumn);
        const screen::KeyCode key = screen::read_key();
        // DEL is used up here and the wait goes on; other keys go back to the screen loop, which
        // acts on F6 and F7.
        if (key == screen::kKeyDel) {
            form.place_given = false;
            show_place(form);
            continue;
        }
        return key;
    }
}

screen::KeyCode edit_field(Form& form, int field) {
    const int row = kFieldRows[field];
    switch (field) {
        case kKindField: {
            const screen::KeyCode key =
                choice_select(row, kFieldColumn, 5, form.kind, kKinds, nullptr);
            // The source and place lines depend on the kind, so both are redrawn after the
            // selection: from SOLAR RET to DAVISON the source line turns into "A and B".
            show_field(form, kChartField);
            show_place(form);
            return key;
        }
        case kChartField:
            if (is_pair(form.kind)) return edit_place(form);
            return choice_select(row, kFieldColumn, 2, form.source, kCharts, nullptr);
        case kDateField:
            return date_field(row, kFieldColumn, form.date);
        default:
            return edit_place(form);
    }
}

// Which slot receives the chart: the other one when it is free, else the
// user's answer; -1 when the user declines.
int16_t receiving_slot(const Form& form) {
    // With chart A as source and slot B empty this returns 1 without asking. A pair always reaches
    // the question, and the answer may name the source's own slot.
    const int16_t other = core::other_slot(form.source);
    if (!is_pair(form.kind) && core::record.slot_empty[other] != 0) return other;
    screen::message("Put the new chart in chart A or chart B (A/B)?");
    screen::sound_alarm(1);
    for (;;) {
        const screen::KeyCode key = screen::read_key();
        if (key == 'A' || key == 'a' || key == 'B' || key == 'b') {
            screen::clear_message();
            return key == 'A' || key == 'a' ? 0 : 1;
        }
        if (key == screen::kKeyEsc) {
            screen::clear_message();
            return -1;
        }
        screen::sound_alarm(0);
    }
}

void make(const Form& form) {
    const int16_t target = receiving_slot(form);
    if (target < 0) return;
    // Filled by position: kind, source slot, the year alone, the full date, the place flag, the
    // place. The order has to follow MakingRequest.
    ephem::MakingRequest request{
        static_cast<core::ChartMaking>(form.kind),        form.source,      form.date.year,
        {form.date.year, form.date.month, form.date.day}, form.place_given, form.place};
    screen::message("Making the chart ...");
    const ephem::MakingOutcome outcome = ephem::make_chart(request, target);
    // A failed making returns before chart_type and current_slot are touched here, so the display
    // settings stay as they were.
    if (!outcome.made) {
        screen::error_message(outcome.text.c_str());
        screen::sound_alarm(0);
        return;
    }
    // A return or relocated chart stands beside its chart, as a comparison.
    if (!is_pair(form.kind) && target != form.source) {
        core::record.chart_type = core::kComparative;
        core::record.current_slot = form.source;
    } else {
        // A chart put in its own source's slot has nothing left to stand beside, so it is treated
        // like a pair chart and shown alone.
        core::record.chart_type = core::kNatal;
        core::record.current_slot = target;
    }
    screen::draw_chart_banner();
    screen::message(outcome.text.c_str());
}

}  // namespace

void returns_screen() {
    Form form;
    form.source = core::current_slot();
    const core::LocalClock now = core::local_clock_now();
    form.date = {static_cast<int16_t>(now.year), static_cast<int16_t>(now.month),
                 static_cast<int16_t>(now.day)};
    draw_form(form);
    const int16_t caller_context = set_help_context(kHelpMainMenu);
    int field = kKindField;
    for (;;) {
        show_prompt(field);
        // The key passes through handle_function_key first; when that reports it handled, the same
        // field is edited again.
        const screen::KeyCode key = handle_function_key(edit_field(form, field));
        show_field(form, field);
        if (key == frame::kKeyHandled) continue;
        if (key == screen::kKeyDown || key == screen::kKeyEnter) {
            field = (field + 1) % kFieldCount;
        } else if (key == screen::kKeyUp) {
            // Adding kFieldCount before the remainder keeps it from going negative: field 0 gives
            // 3, the place line.
            field = (field + kFieldCount - 1) % kFieldCount;
        } else if (key == screen::kKeyF8) {
            make(form);
        } else if (key == screen::kKeyF7 && field == kPlaceField && !is_pair(form.kind)) {
            place_from_atlas(form);
            // The form is repainted whether or not a place was chosen.
            draw_form(form);
        } else if (key == screen::kKeyF6 && field == kPlaceField && !is_pair(form.kind)) {
            place_from_city_list(form);
            draw_form(form);
        } else if (leaves_screen(key)) {
            set_help_context(caller_context);
            return;
        } else {
            screen::sound_alarm(0);
        }
    }
}

}  // namespace input
