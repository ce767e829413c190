/*
 * Edits the calculation settings through one table of fields. kFields gives each field its
 * position, help, prompts, editor and drawer; settings_loop repeats one cycle of prompt,
 * edit_setting and then a move by the kNextOn tables, the way out or an alarm. Navigation keeps
 * three closed groups, 0-7, 8-11 and 12-17, so the first field passed in decides which group is
 * edited. The date, clock, AM/PM and zone fields of all three groups work on the same event moment
 * in core::record, and a reported change clears both moment_done flags.
 */
#include "input/settings.h"

#include "input/help_contexts.h"

#include "core/clock_convention.h"
#include "core/date_time_text.h"
#include "core/utc_offset.h"
#include "frame/frame.h"

#include "input/choice_fields.h"
#include "input/date_time_fields.h"
#include "input/editor_state.h"
#include "input/field_navigation.h"
#include "input/help_viewer.h"
#include "input/input_program.h"
#include "input/record_groups.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

constexpr int kFieldCount = 18;
constexpr int kHouseSystemField = 1;

struct SettingField {
    int row;
    int column;
    int16_t help_context;
    const char* prompt_1;
    const char* prompt_2;  // null for one line
    screen::KeyCode (*edit)(int row, int column);
    void (*show)(int row, int column);
};

// The moment fields edit the record's event moment.
template <auto Handler>
screen::KeyCode edit_event(int row, int column) {
    return edit_record_group<Handler>(kEventMoment, row, column);
}
template <auto Show>
void show_event(int row, int column) {
    show_record_group<Show>(kEventMoment, row, column);
}

constexpr const char* kPressReturn = "Press [RETURN] to continue";
constexpr const char* kAmPmPrompt = "Use arrow keys (<-,->) to select AM/PM";
constexpr const char* kZonePrompt = "Use arrow keys (<-,->) to select time zone";
constexpr const char* kYearsPrompt = "Use arrow keys (<-,->) to select number of years";
constexpr const char* kProgressionPrompt = "Use arrow keys (<-,->) to select Progression Type";

constexpr auto* edit_event_date = edit_event<date_field>;
constexpr auto* show_event_date = show_event<show_date_field>;
// edit_setting compares table entries with this pointer to recognise a time field, so clock rows
// must name this handler or the AM/PM cell beside them is not refreshed.
constexpr auto* edit_event_clock = edit_event<time_field>;
constexpr auto* show_event_clock = show_event<show_time_field>;
constexpr auto* edit_event_ampm = edit_event<ampm_field>;
constexpr auto* show_event_ampm = show_event<show_ampm_field>;
constexpr auto* edit_event_zone = edit_event<zone_field>;
constexpr auto* show_event_zone = show_event<show_zone_field>;

// The index is the field number that callers and the navigation tables use, so rows cannot be
// reordered alone. An AM/PM row must directly follow its clock row: 5 and 6, 9 and 10, 13 and 14.
// Positions repeat between groups, which are therefore not meant to be drawn together: fields 2, 8
// and 12 all stand at row 10, column 29.
const SettingField kFields[kFieldCount] = {
    {6, 29, kHelpZodiac, "Use arrow keys (<-,->) to select Zodiac System", kPressReturn,
     zodiac_field, show_zodiac_field},
    {8, 29, kHelpHouseSystem, "Use arrow keys (<-,->) to select House Type", kPressReturn,
     house_field, show_house_field},
    {10, 29, kHelpProgressionType, kProgressionPrompt, kPressReturn, progression_field,
     show_progression_field},
    {11, 29, kHelpYears, kYearsPrompt, kPressReturn, years_field, show_years_field},
    {13, 29, kHelpEventDate, "Type the Progressed/Transit date", nullptr, edit_event_date,
     show_event_date},
    {14, 29, kHelpEventTime, "Type the Progressed/Transit time", nullptr, edit_event_clock,
     show_event_clock},
    {14, 53, kHelpEventAmPm, kAmPmPrompt, kPressReturn, edit_event_ampm, show_event_ampm},
    {14, 57, kHelpEventZone, kZonePrompt, kPressReturn, edit_event_zone, show_event_zone},
    {10, 29, kHelpTransitDate, "Type the Transit date", nullptr, edit_event_date, show_event_date},
    {12, 29, kHelpTransitTime, "Type the Transit time", nullptr, edit_event_clock,
     show_event_clock},
    {12, 52, kHelpTransitAmPm, kAmPmPrompt, kPressReturn, edit_event_ampm, show_event_ampm},
    {12, 56, kHelpTransitZone, kZonePrompt, kPressReturn, edit_event_zone, show_event_zone},
    {10, 29, kHelpProgressedDate, "Type the Progressed date", nullptr, edit_event_date,
     show_event_date},
    {12, 29, kHelpProgressedTime, "Type the Progressed time", nullptr, edit_event_clock,
     show_event_clock},
    {12, 52, kHelpProgressedAmPm, kAmPmPrompt, kPressReturn, edit_event_ampm, show_event_ampm},
    {12, 56, kHelpProgressedZone, kZonePrompt, kPressReturn, edit_event_zone, show_event_zone},
    {14, 29, kHelpYears, kYearsPrompt, kPressReturn, years_field, show_years_field},
    {16, 29, kHelpProgressionType, kProgressionPrompt, kPressReturn, progression_field,
     show_progression_field},
};

// Next field for each leaving key, by field.
constexpr int kNextOnUp[kFieldCount] = {5, 0, 1, 2, 3, 4, 4, 4, 9, 8, 8, 8, 13, 12, 12, 12, 13, 16};
// Cells side by side lead to the same field below: 5, 6 and 7 give 0, and 13, 14 and 15 give 16.
constexpr int kNextOnDown[kFieldCount] = {1, 2, 3, 4,  5,  0,  0,  0,  9,
                                          8, 8, 8, 13, 16, 16, 16, 17, 12};
// Only clock, AM/PM and zone go round sideways: 5, 6, 7 and back to 5. Other fields name
// themselves, so the key is accepted and the field stays.
constexpr int kNextOnRight[kFieldCount] = {0,  1,  2, 3,  4,  6,  7,  5,  8,
                                           10, 11, 9, 12, 14, 15, 13, 16, 17};
constexpr int kNextOnLeft[kFieldCount] = {0,  1, 2,  3,  4,  7,  5,  6,  8,
                                          11, 9, 10, 12, 15, 13, 14, 16, 17};
// Enter visits a whole group in number order and starts again: 7 gives 0, 11 gives 8, 17 gives 12.
constexpr int kNextOnEnter[kFieldCount] = {1,  2,  3, 4,  5,  6,  7,  0,  9,
                                           10, 11, 8, 13, 14, 15, 16, 17, 12};

constexpr FieldNavigation kNavigation = {kNextOnUp, kNextOnDown, kNextOnRight, kNextOnLeft,
                                         kNextOnEnter};

screen::KeyCode edit_setting(int field) {
    set_offset_label(OffsetLabel::kBare);
    // Cleared just before the edit, so a flag found set afterwards was raised by this field and
    // not by an earlier one.
    core::record.calc_field_changed = 0;
    set_help_context(kFields[field].help_context);
    screen::KeyCode key = kFields[field].edit(kFields[field].row, kFields[field].column);
    // A 24-hour time blanks the AM/PM cell beside it, the field after it.
    if (kFields[field].edit == edit_event_clock) show_setting(field + 1);
    if (core::record.calc_field_changed) {
        core::record.moment_done[0] = 0;
        core::record.moment_done[1] = 0;
        // The zodiac and the house system: a composite keeps what it was made with.
        const bool composite_kept =
            field <= kHouseSystemField &&
            ((core::record.slot_valid[0] != 0 && core::is_composite(core::record, 0)) ||
             (core::record.slot_valid[1] != 0 && core::is_composite(core::record, 1)));
        // Only fields 0 and 1 can bring up this message. slot_valid is tested before is_composite,
        // so an invalid slot is not asked whether it holds a composite.
        if (composite_kept) hold_message("a composite is made again from its two charts", false);
    }
    return key;
}

}  // namespace

void configure() {
    // Comes before the drawing, so that fields 4 to 7 show the filled-in moment instead of an
    // empty one.
    start_empty_moment_at_now();
    screen::draw_work_window();
    screen::draw_chart_banner();
    constexpr struct {
        int row;
        const char* text;
    } kLabels[] = {
        {6, "Zodiac System    :"},  {8, "House Type       :"},  {10, "Progression Type :"},
        {11, "Progression Years:"}, {13, "Progr/Trans date :"}, {14, "Progr/Trans time :"},
    };
    for (const auto& label : kLabels)
        screen::print_coloured(label.row, 9, core::kNormalText, label.text);
    // All eight fields are drawn before the loop starts, because the loop redraws only the field
    // being left and the AM/PM cell after a clock edit.
    for (int field = 0; field <= 7; ++field) show_setting(field);
    settings_loop(0);
}

void settings_loop(int first_field) {
    // Called for its return value, the caller's context; edit_setting puts in the field's own
    // context before each edit.
    int16_t caller_context = set_help_context(0);
    int field = first_field;
    for (;;) {
        show_field_prompt(kFields[field].prompt_1, kFields[field].prompt_2);
        screen::KeyCode key = handle_function_key(edit_setting(field));
        if (key == frame::kKeyHandled) continue;
        // Field 0 is a real target, so a key that does not navigate is told apart by a negative
        // result. The field being left is redrawn by its show function before the move.
        if (const int next = next_field(kNavigation, key, field); next >= 0) {
            show_setting(field);
            field = next;
        } else if (leaves_screen(key)) {
            set_help_context(caller_context);
            return;
        } else {
            screen::sound_alarm(0);
        }
    }
}

void start_empty_moment_at_now() {
    // All three parts must be zero: a year alone already counts as a date and leaves the moment
    // untouched.
    if (core::record.event_year != 0 || core::record.event_month != 0 ||
        core::record.event_day != 0)
        return;
    const core::LocalClock now = core::local_clock_now();
    core::record.event_year = static_cast<int16_t>(now.year);
    core::record.event_month = static_cast<int16_t>(now.month);
    core::record.event_day = static_cast<int16_t>(now.day);
    // The hour and its AM/PM mark are worked out together from the record's time convention, so
    // both have to be stored.
    const core::ClockFields clock = core::clock_fields_of(now.hour, core::record.time_convention);
    core::record.event_hour = clock.hour;
    core::record.event_ampm = clock.ampm;
    core::record.event_minute = static_cast<int16_t>(now.minute);
    core::record.event_second = static_cast<int16_t>(now.second);
    // Whole hours cannot hold every offset: 19800 seconds are 5 hours and 1800 seconds, so the
    // rest has its own field.
    const core::SplitOffset offset = core::split_offset(now.west_offset_seconds);
    core::record.event_zone = -1;
    core::record.event_gmt_offset = offset.hours;
    core::record.event_offset_remainder = offset.remainder_seconds;
    core::record.moment_done[0] = 0;
    core::record.moment_done[1] = 0;
}

void show_setting(int field) {
    set_offset_label(OffsetLabel::kBare);
    kFields[field].show(kFields[field].row, kFields[field].column);
}

}  // namespace input
