/*
 * Edits and shows a chart's calendar as one letter. calendar_field works on a local copy and
 * writes the record only when a leaving key is accepted, raising calc_field_changed for its
 * caller. take_default_calendar sets the record alone and leaves painting the marker to the
 * caller.
 */
#include "input/calendar_field.h"

#include "core/calendar.h"
#include "core/core_record.h"
#include "input/editor_state.h"
#include "input/field_keys.h"
#include "screen/windows.h"

namespace input {

namespace {

constexpr char kMarkers[] = {'G', 'J'};  // by core::Calendar

void put_marker(uint8_t attribute, int row, int column, int8_t calendar) {
    // Whatever is not kJulian shows as G, just as calendar_field reads a stored value.
    const char text[2] = {kMarkers[calendar == core::kJulian ? 1 : 0], 0};
    screen::set_cursor(row, column);
    screen::put_string(attribute, text);
}

bool in_gregorian_gap(const core::ChartInput& chart) {
    return core::in_gregorian_gap(chart.year, chart.month, chart.day);
}

}  // namespace

screen::KeyCode calendar_field(int16_t slot, int row, int column) {
    const core::ChartInput& chart = core::record.chart_input[slot];
    const int8_t entry = core::record.calendar[slot];
    int8_t calendar = entry == core::kJulian ? core::kJulian : core::kGregorian;
    for (;;) {
        put_marker(editor.edit_attribute, row, column, calendar);
        const screen::KeyCode key = screen::read_key();
        if (key == screen::kKeyLeft || key == screen::kKeyRight) {
            // With two choices both arrows mean "the other one", so neither can leave the field.
            calendar = calendar == core::kJulian ? core::kGregorian : core::kJulian;
        } else if (key == 'J' || key == 'j') {
            calendar = core::kJulian;
        } else if (key == 'G' || key == 'g') {
            calendar = core::kGregorian;
        } else if (is_leave_key(key)) {
            // Checked on leaving only. For 10 October 1582 with G the marker turns to J and the
            // loop goes on; a second leaving key then stores Julian.
            if (calendar == core::kGregorian && in_gregorian_gap(chart)) {
                screen::error_message("5-14 October 1582 are no Gregorian dates");
                screen::sound_alarm(0);
                calendar = core::kJulian;
                continue;
            }
            // Compared with the value on entry, so turning to J and back to G is no change.
            if (calendar != entry) core::record.calc_field_changed = 1;
            core::record.calendar[slot] = calendar;
            put_marker(editor.show_attribute, row, column, calendar);
            return key;
        } else {
            screen::sound_alarm(0);
        }
    }
}

void show_calendar_field(int16_t slot, int row, int column) {
    put_marker(editor.show_attribute, row, column, core::record.calendar[slot]);
}

void take_default_calendar(int16_t slot) {
    const core::ChartInput& chart = core::record.chart_input[slot];
    core::record.calendar[slot] =
        core::before_gregorian_reform(chart.year, chart.month, chart.day) ? core::kJulian
                                                                          : core::kGregorian;
}

}  // namespace input
