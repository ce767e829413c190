/*
 * Supplies the texts, lines and notices that the display screens have in common. Titles, chart
 * names and command lines are looked up by chart type, and shown_chart_type keeps that index
 * inside the tables whatever the record holds. The house and extra-point notices are built from
 * the results stored in core::record, so they are to be asked for after the slot has been
 * calculated.
 */
#include <cstring>

#include "core/core_record.h"
#include "display/display_screens.h"
#include "ephem/extra_points.h"
#include "ephem/undefined_houses.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace display {

namespace {

constexpr uint8_t kSeparatorLeft = 0xC7;    // ╟
constexpr uint8_t kSeparatorMiddle = 0xC4;  // ─
constexpr uint8_t kSeparatorRight = 0xB6;   // ╢

// Between the chart-type banner (at most to column 29) and the chart A / B one (from 62).
constexpr int kEphemerisMarkColumn = 37;
// The mark takes 21 columns, 37 to 57, and so ends before the banner at column 62.
constexpr const char* kEphemerisMark = "\xB5 Precise Ephemeris \xC6";

struct ChartNames {
    const char* selected;
    const char* other;
};

// Comparative charts name their slots by letter instead (chart_name).
const ChartNames kChartNames[] = {
    {"Natal", "Natal"},
    {"Natal", "Transit"},
    {"Natal", "Progressed"},
};

struct CommandLines {
    const char* row_19;  // column 6
    const char* row_20;  // column 13
    const char* row_21;  // column 13, none for natal charts
};

const CommandLines kCommandLines[] = {
    {"Press: <H> for House Cusps", "<N> for Natal Planets", nullptr},
    {"Press: <H> for House Cusps", "<N> for Natal Planets", "<T> for Transit Planets"},
    {"Press: <H> for House Cusps", "<N> for Natal Planets", "<P> for Progressed Planets"},
    {"Press: <1> for Chart A Cusps, <2> for Chart B Cusps", "<A> for Chart A Planets",
     "<B> for Chart B Planets"},
};

}  // namespace

// The result indexes kCommandLines and the planet titles directly, so it must stay within the four
// known types. The record itself is left unchanged.
int16_t shown_chart_type() {
    int16_t type = core::record.chart_type;
    return type >= core::kNatal && type <= core::kComparative ? type : int16_t{core::kNatal};
}

int16_t selected_slot() {
    return core::current_slot();
}

const char* chart_name(int16_t slot) {
    int16_t type = shown_chart_type();
    if (type == core::kComparative) return slot == 0 ? "Chart A" : "Chart B";
    return slot == selected_slot() ? kChartNames[type].selected : kChartNames[type].other;
}

// The buffer must hold kSeparatorBytes. Of the 73 bytes, index 0 is the left end, 1 to 70 the
// rule, 71 the right end and 72 the terminator.
void fill_separator_line(char* line) {
    line[0] = static_cast<char>(kSeparatorLeft);
    std::memset(line + 1, kSeparatorMiddle, kSeparatorBytes - 3);
    line[kSeparatorBytes - 2] = static_cast<char>(kSeparatorRight);
    line[kSeparatorBytes - 1] = '\0';
}

void draw_separator_line(const DisplayState& state) {
    screen::print_coloured(17, 5, core::kBoxes, state.separator_line);
}

// A natal chart has no third line, so row 21 is still free and is returned; the other types fill
// it and return 22.
int draw_command_lines() {
    const CommandLines& lines = kCommandLines[shown_chart_type()];
    screen::print_at(19, 6, lines.row_19);
    screen::print_at(20, 13, lines.row_20);
    if (lines.row_21 == nullptr) return 21;
    screen::print_at(21, 13, lines.row_21);
    return 22;
}

void draw_ephemeris_mark() {
    if (!precise_ephemeris_chosen(core::record)) return;
    screen::set_cursor(4, kEphemerisMarkColumn);
    screen::put_string(0, kEphemerisMark);
}

// Each slot keeps a set of bits, one for each house system, so the answer depends on the system
// chosen now.
bool houses_undefined(int16_t slot) {
    return (core::record.undefined_houses[core::bounded_slot(slot)] &
            ephem::undefined_bit(core::record.house_system)) != 0;
}

void show_undefined_houses(int16_t slot) {
    char notice[96];
    if (ephem::undefined_houses_notice(core::record.undefined_houses[core::bounded_slot(slot)],
                                       core::record.house_system, notice, sizeof notice))
        screen::error_message(notice);
}

// One notice at most is shown, and undefined houses come before a left-out point.
void show_chart_notices(int16_t slot) {
    char notice[96];
    if (houses_undefined(slot))
        show_undefined_houses(slot);
    else if (ephem::chart_left_out_notice(core::record.bodies[core::bounded_slot(slot)],
                                          core::bounded_body_count(), core::record.extra_points,
                                          notice, sizeof notice))
        screen::error_message(notice);
}

}  // namespace display
