/*
 * Runs the chart entry form from a table of fields: chart_form loops over editing, function keys
 * and navigation until a key leaves the screen. The fields work on core::record and report through
 * calc_field_changed and text_field_changed, from which edit_field settles what has to follow: the
 * moment, the offset, the calendar and slot_valid. select_city and select_from_atlas replace the
 * place data as a whole, with the same follow-up, and redraw the form. pending_note carries a
 * reworked offset's message from edit_field to the loop.
 */
#include "input/chart_form.h"

#include <cstring>
#include <string>

#include "core/atlas_file.h"
#include "input/atlas_screen.h"
#include "input/atlas_zone.h"
#include "input/choice_fields.h"
#include "input/city_database.h"
#include "input/calendar_field.h"
#include "input/date_time_fields.h"
#include "input/editor_state.h"
#include "input/field_navigation.h"
#include "input/help_contexts.h"
#include "input/help_viewer.h"
#include "input/input_program.h"
#include "input/place_fields.h"
#include "input/record_groups.h"
#include "input/value_text.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

constexpr int kFieldCount = 11;
constexpr int kTextWidth = 40;

// edit returns the key that ended the field, and show paints the stored value. Both get the slot
// and the field's position, so the loop need not know what a field holds.
struct FormField {
    int row;
    int column;
    int16_t help_context;
    const char* prompt_1;
    const char* prompt_2;  // null for one line
    screen::KeyCode (*edit)(int16_t slot, int row, int column);
    void (*show)(int16_t slot, int row, int column);
    bool moves_the_clock;  // date, time or AM/PM
};

screen::KeyCode edit_name(int16_t slot, int row, int column) {
    return text_field(row, column, kTextWidth, core::record.chart_input[slot].name);
}
void show_name(int16_t slot, int row, int column) {
    show_text_field(row, column, kTextWidth, core::record.chart_input[slot].name);
}
screen::KeyCode edit_place_name(int16_t slot, int row, int column) {
    return text_field(row, column, kTextWidth, core::record.chart_input[slot].place);
}
void show_place_name(int16_t slot, int row, int column) {
    show_text_field(row, column, kTextWidth, core::record.chart_input[slot].place);
}

constexpr const char* kPressReturn = "Press [RETURN] to continue";

// An entry's position is its field number. The navigation tables, kCitySelectAllowed,
// kMovesMeanTime and the named field constants go by it, so a field added or moved here needs all
// of them changed.
const FormField kFields[kFieldCount] = {
    {6, 26, kHelpClientName, "Type the name of the client", nullptr, edit_name, show_name, false},
    {8, 26, kHelpBirthDate, "Type the date of birth", nullptr, edit_record_group<chart_date_field>,
     show_record_group<show_date_field>, true},
    {9, 26, kHelpBirthTime, "Type the time of birth", nullptr, edit_record_group<time_field>,
     show_record_group<show_time_field>, true},
    {9, 50, kHelpBirthAmPm, "Use arrow keys (<-,->) to select AM/PM", kPressReturn,
     edit_record_group<ampm_field>, show_record_group<show_ampm_field>, true},
    {9, 54, kHelpBirthZone, "Use arrow keys (<-,->) to select time zone", kPressReturn,
     edit_record_group<zone_field>, show_record_group<show_zone_field>, false},
    {11, 26, kHelpBirthPlace, "Enter city and state of birth", nullptr, edit_place_name,
     show_place_name, false},
    {13, 26, kHelpBirthLatitude, "Enter LATITUDE of birthplace", nullptr,
     edit_record_group<latitude_field>, show_record_group<show_latitude_field>, false},
    {13, 43, kHelpBirthNorthSouth, "Enter [N]orth or [S]outh", nullptr,
     edit_record_group<north_south_field>, show_record_group<show_north_south_field>, false},
    {14, 26, kHelpBirthLongitude, "Enter LONGITUDE of birthplace", nullptr,
     edit_record_group<longitude_field>, show_record_group<show_longitude_field>, false},
    {14, 43, kHelpBirthEastWest, "Enter [E]ast or [W]est", nullptr,
     edit_record_group<east_west_field>, show_record_group<show_east_west_field>, false},
    // After the date (Right at its end): its calendar.
    {8, 50, kHelpBirthDate, "Use arrow keys (<-,->) or [G]/[J] to select Gregorian or Julian",
     kPressReturn, calendar_field, show_calendar_field, true},
};

// Next field for each leaving key, by field.
constexpr int kNextOnUp[kFieldCount] = {8, 0, 1, 1, 1, 2, 5, 5, 6, 6, 0};
// Down walks the rows 0, 1, 2, 5, 6, 8 and back to 0. Fields further right in a row, such as AM/PM
// or north/south, go where the first field of their row goes.
constexpr int kNextOnDown[kFieldCount] = {1, 2, 5, 5, 5, 6, 8, 8, 0, 0, 2};
// Right from the date, 1, is the only step in these tables that reaches the calendar, 10. Time,
// AM/PM and zone form a ring: 2, 3, 4, 2. A field that names itself stays where it is.
constexpr int kNextOnRight[kFieldCount] = {0, 10, 3, 4, 2, 5, 7, 6, 9, 8, 10};
constexpr int kNextOnLeft[kFieldCount] = {0, 1, 4, 2, 3, 5, 7, 6, 9, 8, 10};
// Enter takes fields 0 to 9 in order and passes over the calendar; from the calendar it goes on to
// the time.
constexpr int kNextOnEnter[kFieldCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 2};
// Serves F6 and F7 alike: the place name and the four coordinate fields.
constexpr bool kCitySelectAllowed[kFieldCount] = {false, false, false, false, false, true,
                                                  true,  true,  true,  true,  false};
constexpr int kDateField = 1;
constexpr int kCalendarField = 10;
constexpr int kTimeField = 2;
constexpr int kAmPmField = 3;
constexpr int kZoneField = 4;
// Before standard time an atlas zone's offset is the longitude's mean time.
constexpr bool kMovesMeanTime[kFieldCount] = {false, false, false, false, false, false,
                                              false, false, true,  true,  false};

constexpr FieldNavigation kNavigation = {kNextOnUp, kNextOnDown, kNextOnRight, kNextOnLeft,
                                         kNextOnEnter};

struct FormLabel {
    int row;
    const char* text;
};
constexpr FormLabel kLabels[] = {
    {6, "Name of Client:"},  {8, "Date of Birth :"},  {9, "Time of Birth :"},
    {11, "Place of Birth:"}, {13, "Latitude      :"}, {14, "Longitude     :"},
};

void show_prompt(int field) {
    const FormField& form_field = kFields[field];
    show_field_prompt(form_field.prompt_1, form_field.prompt_2);
    // Two blanks between the keys, the insert label's at column 64 among them.
    if (kCitySelectAllowed[field]) {
        // This text fills columns 30 to 49 and the next one 52 to 61, which leaves 62 and 63 blank
        // before the insert label.
        screen::print_coloured(22, 30, core::kNormalText, "<F6> for CITY SELECT");
        screen::print_coloured(22, 52, core::kNormalText, "<F7> ATLAS");
    }
    screen::print_coloured(22, 7, core::kNormalText, "<F5> for CHART SELECT");
}

// A change of data the calculation uses makes the slot's moment out of date,
// and in a transit or progressed chart the derived slot's too.
// A made chart whose moment or place is edited is a typed chart from then on.
void mark_moment_changed(int16_t slot) {
    // An edited slot counts as filled, so erase_chart asks before emptying it.
    core::record.slot_empty[slot] = 0;
    core::record.chart_made_by[slot] = core::kTypedChart;
    if (core::is_event_chart(core::record.chart_type))
        core::record.moment_done[core::other_slot(slot)] = 0;
    core::record.moment_done[slot] = 0;
}

// What the message line is to say about a worked-out offset once the key
// that left the field has been dispatched (which clears the line).
OffsetNote pending_note;

void rework_offset(int16_t slot) {
    pending_note = rework_atlas_offset(slot);
    // The rework may change the offset while another field is being edited, so the zone field is
    // repainted here.
    const FormField& zone = kFields[kZoneField];
    zone.show(slot, zone.row, zone.column);
}

screen::KeyCode edit_field(int16_t slot, int field) {
    // The slot counts as invalid during the edit, and the check at the end may set it again. The
    // two change flags are cleared so that they speak for this field alone.
    core::record.slot_valid[slot] = 0;
    core::record.calc_field_changed = 0;
    core::record.text_field_changed = 0;
    const FormField& form_field = kFields[field];
    set_help_context(form_field.help_context);
    screen::KeyCode key = form_field.edit(slot, form_field.row, form_field.column);
    // An offset chosen by hand parts the chart from its atlas zone; otherwise the next edit of
    // date or time would overwrite it.
    if (core::record.calc_field_changed && field == kZoneField) core::record.atlas_zone[slot] = 0;
    // Date, time, AM/PM and calendar get their rework inside date_or_time_changed; the two
    // longitude fields get theirs through kMovesMeanTime below. No field is in both groups, so the
    // offset is worked out once.
    if (core::record.calc_field_changed && form_field.moves_the_clock)
        date_or_time_changed(slot);
    else if (core::record.calc_field_changed)
        mark_moment_changed(slot);
    if (core::record.calc_field_changed && kMovesMeanTime[field]) rework_offset(slot);
    // A changed date takes the calendar of its time.
    if (field == kDateField && core::record.calc_field_changed) {
        take_default_calendar(slot);
        const FormField& calendar = kFields[kCalendarField];
        calendar.show(slot, calendar.row, calendar.column);
    }
    // A 24-hour time blanks the AM/PM cell beside it.
    if (field == kTimeField) {
        const FormField& ampm = kFields[kAmPmField];
        ampm.show(slot, ampm.row, ampm.column);
    }
    // A change of text alone fills the slot but leaves moment_done as it is, since the calculation
    // does not use it.
    if (!core::record.calc_field_changed && core::record.text_field_changed)
        core::record.slot_empty[slot] = 0;
    // Must follow the calendar step above, because the date is judged in the chart's calendar.
    if (chart_is_valid(slot)) core::record.slot_valid[slot] = 1;
    return key;
}

void select_city(int16_t slot) {
    PlaceGroup place = load_group<PlaceGroup>(core::record, slot);
    bool chosen = city_select(place);
    // zone_from_nearest_place reads latitude and longitude from the record, so the edited copy has
    // to be stored before it is called.
    store_group(core::record, slot, place);
    // The user's list keeps no zone: the nearest atlas place's is taken.
    OffsetNote note{false, {}};
    if (chosen) {
        note = zone_from_nearest_place(slot);
        mark_moment_changed(slot);
        if (chart_is_valid(slot)) core::record.slot_valid[slot] = 1;
    }
    draw_chart_form(slot);
    show_offset_note(note);
}

void select_from_atlas(int16_t slot) {
    core::Atlas atlas;
    std::string error;
    // The browser has not painted anything yet, so the form still stands and this way out needs no
    // redraw.
    if (!atlas_open(atlas, error)) {
        screen::error_message(error.c_str());
        screen::sound_alarm(0);
        return;
    }
    const core::ChartInput& chart = core::record.chart_input[slot];
    // The size of the place array is passed along, so that the search text is never read past its
    // end.
    const int32_t chosen = atlas_select(atlas, chart.place, sizeof chart.place);
    OffsetNote note{false, {}};
    // kNoAtlasPlace is -1 and has to be ruled out before the cast, which would make it a huge
    // index.
    if (chosen != kNoAtlasPlace) {
        note = fill_from_atlas(slot, atlas, static_cast<uint32_t>(chosen));
        mark_moment_changed(slot);
        if (chart_is_valid(slot)) core::record.slot_valid[slot] = 1;
    }
    // Redrawn even when no place was chosen, because the browser has painted over the form.
    draw_chart_form(slot);
    show_offset_note(note);
}

}  // namespace

// Also repaints the zone field, and leaves the message in pending_note rather than showing it.
void date_or_time_changed(int16_t slot) {
    mark_moment_changed(slot);
    rework_offset(slot);
}

void draw_chart_form(int16_t slot) {
    screen::draw_work_window();
    screen::draw_chart_banner();
    set_mask_set(MaskSet::kLong);
    set_offset_label(OffsetLabel::kHours);
    for (const FormLabel& label : kLabels)
        screen::print_coloured(label.row, 9, core::kNormalText, label.text);
    // Each show function uses slot to index the record's arrays, so it is brought into range
    // before the first call.
    slot = core::bounded_slot(slot);
    for (const FormField& form_field : kFields)
        form_field.show(slot, form_field.row, form_field.column);
}

void chart_form(int16_t slot) {
    slot = core::bounded_slot(slot);
    draw_chart_form(slot);
    // Called here for its result, the caller's context, which is put back on leaving; edit_field
    // sets the context of each field.
    int16_t caller_context = set_help_context(0);
    int field = 0;
    for (;;) {
        show_prompt(field);
        // Emptied on each pass, or an old message would appear again after a field that reworks
        // nothing.
        pending_note = OffsetNote{};
        screen::KeyCode key = handle_function_key(edit_field(slot, field));
        show_offset_note(pending_note);
        // The key has been dealt with, so the same field is edited again.
        if (key == frame::kKeyHandled) continue;
        // A negative result means that the key does not navigate. Otherwise the field being left
        // is painted once more from the record, in its resting look, even if next is the same
        // field.
        if (const int next = next_field(kNavigation, key, field); next >= 0) {
            const FormField& form_field = kFields[field];
            form_field.show(slot, form_field.row, form_field.column);
            field = next;
        } else if (key == screen::kKeyF6 && kCitySelectAllowed[field]) {
            select_city(slot);
        } else if (key == screen::kKeyF7 && kCitySelectAllowed[field]) {
            select_from_atlas(slot);
        } else if (leaves_screen(key)) {
            set_help_context(caller_context);
            return;
        } else {
            screen::sound_alarm(0);
        }
    }
}

bool erase_chart(int16_t slot) {
    slot = core::bounded_slot(slot);
    // An empty slot is emptied again without a question and counts as success; false means that
    // the user declined.
    if (core::record.slot_empty[slot] == 0 &&
        !screen::ask_yes_no("Chart in memory - OK to Erase (Y/N)?"))
        return false;
    core::empty_slot(core::record, slot);
    return true;
}

bool chart_is_valid(int16_t slot) {
    // The calendar takes part in the date check, so the same day can be valid in one calendar and
    // not in the other. Name and place text play no part.
    const core::ChartInput& chart = core::record.chart_input[core::bounded_slot(slot)];
    return chart_date_is_valid(chart.year, chart.month, chart.day,
                               core::record.calendar[core::bounded_slot(slot)]) &&
           time_is_valid(chart.hour, chart.minute, chart.second) &&
           latitude_is_valid(chart.latitude) && longitude_is_valid(chart.longitude);
}

}  // namespace input
