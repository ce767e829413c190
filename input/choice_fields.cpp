// The choice handlers: AM/PM, the time zone with its Greenwich offset, and
// the calculation settings.
#include "input/choice_fields.h"

#include <iterator>

#include "core/utc_offset.h"
#include "input/choice_select.h"
#include "input/date_time_fields.h"
#include "input/editor_state.h"
#include "input/record_groups.h"
#include "input/value_text.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

using core::kZoneInt;

// Gives the position of value in table, or -1 when no entry has it. The scan runs to the end, so
// the last of equal values wins, as it does when choice_select picks its starting entry.
template <std::size_t N>
int entry_of(const ChoiceEntry (&table)[N], int16_t value) {
    int found = -1;
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].value == value) found = static_cast<int>(i);
    return found;
}

constexpr ChoiceEntry kZones[] = {
    {"EST", 1}, {"EDT", 2}, {"CST", 3}, {"CDT", 4},  {"MST", 5}, {"MDT", 6},
    {"PST", 7}, {"PDT", 8}, {"BST", 9}, {"BDT", 10}, {"GMT", 0}, {"INT", kZoneInt},
};
// Hours west of Greenwich, by entry of kZones (INT takes the typed offset).
constexpr int16_t kZoneOffsets[] = {5, 4, 6, 5, 7, 6, 8, 7, 9, 8, 0, 0};
static_assert(std::size(kZoneOffsets) == std::size(kZones));
// What the letters stand for, by entry of kZones, for the message line:
// letters that other zones of the world share are easily misread (BST is
// not British Summer Time). Null where they are not.
constexpr const char* kZoneNames[] = {
    "EST is Eastern Standard Time (North America), GMT-5",
    "EDT is Eastern Daylight Time (North America), GMT-4",
    "CST is Central Standard Time (North America), GMT-6",
    "CDT is Central Daylight Time (North America), GMT-5",
    "MST is Mountain Standard Time (North America), GMT-7",
    "MDT is Mountain Daylight Time (North America), GMT-6",
    "PST is Pacific Standard Time (North America), GMT-8",
    "PDT is Pacific Daylight Time (North America), GMT-7",
    "BST is Bering Standard Time, GMT-9; British Summer Time: INT +01:00",
    "BDT is Bering Daylight Time, GMT-8; British Summer Time: INT +01:00",
    nullptr,
    nullptr,
};
static_assert(std::size(kZoneNames) == std::size(kZones));

const char* zone_name(int16_t zone) {
    const int entry = entry_of(kZones, zone);
    return entry < 0 ? nullptr : kZoneNames[entry];
}

constexpr ChoiceEntry kAmPm[] = {{"AM", 0}, {"PM", 1}};
constexpr ChoiceEntry kHouseSystems[] = {
    {"KOCH         ", 0}, {"PLACIDUS     ", 1}, {"EQUAL        ", 2}, {"WHOLE SIGN   ", 3},
    {"PORPHYRY     ", 4}, {"REGIOMONTANUS", 5}, {"CAMPANUS     ", 6}, {"ALCABITIUS   ", 7},
    {"TOPOCENTRIC  ", 8}, {"MERIDIAN     ", 9},
};
constexpr ChoiceEntry kZodiacs[] = {{"TROPICAL ", 0}, {"SIDEREAL ", 1}};
constexpr ChoiceEntry kProgressionTypes[] = {{"DATE/TIME", 0}, {"SOLAR ARC", 1}};
constexpr ChoiceEntry kYears[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}};

constexpr int kOffsetColumnShift = 6;
constexpr const char* k24HourPmRefusal = "An hour of 13 to 23 is a 24-hour time: it takes no PM";


template <std::size_t N>
void show_choice(int row, int column, const ChoiceEntry (&table)[N], int16_t value) {
    int entry = entry_of(table, value);
    // A value missing from the table shows as dashes here, but choose starts such a value on entry
    // 0 and stores that entry's value when the field is left.
    if (entry < 0) {
        screen::print_coloured(row, column, core::kNormalText, "---");
        return;
    }
    // An entry's text may fill its whole array with no terminator, so the copy has one more byte,
    // already zero.
    char text[sizeof table[0].text + 1] = {};
    for (std::size_t i = 0; i < sizeof table[0].text; ++i) text[i] = table[entry].text[i];
    screen::print_coloured(row, column, core::kNormalText, text);
}

template <std::size_t N>
screen::KeyCode choose(int row, int column, const ChoiceEntry (&table)[N], int16_t& value,
                       ChoiceChanged on_change = nullptr) {
    return choice_select(row, column, static_cast<int>(N), value, table, on_change);
}

// A settings choice of the record, edited on a copy since the record is
// packed; a changed value is flagged when the setting takes part in the
// calculation.
template <int16_t core::CoreRecord::*Setting, std::size_t N>
screen::KeyCode choose_setting(int row, int column, const ChoiceEntry (&table)[N],
                               bool affects_calculation) {
    int16_t value = core::record.*Setting;
    screen::KeyCode key = choose(row, column, table, value);
    // Compared before the store below, while the record still holds the old value; after it the
    // two would be equal and the flag would never be set.
    if (affects_calculation && value != core::record.*Setting) core::record.calc_field_changed = 1;
    core::record.*Setting = value;
    return key;
}

// The whole offset in seconds that the INT entry stands for while the zone
// list is cycled.
int32_t int_offset = 0;

// Seconds west of Greenwich for a zone code: PST is 7, found at entry 6, whose 8 hours give 28800.
// INT answers int_offset, which zone_field must have set, and an unknown code answers 0.
int32_t offset_of_zone(int16_t zone) {
    if (zone == kZoneInt) return int_offset;
    int entry = entry_of(kZones, zone);
    return entry < 0 ? 0 : kZoneOffsets[entry] * 3600;
}

void set_offset(TimeGroup& time, int32_t seconds) {
    const core::SplitOffset split = core::split_offset(seconds);
    time.gmt_offset = split.hours;
    time.offset_remainder = split.remainder_seconds;
}

// While the zones are cycled: the highlighted zone's offset beside it, and
// its name on the message line.
void show_zone_offset(int row, int column, int16_t zone) {
    TimeGroup shown{};
    set_offset(shown, offset_of_zone(zone));
    show_gmt_offset_field(row, column + kOffsetColumnShift, shown);
    if (const char* name = zone_name(zone))
        screen::message(name);
    else
        screen::clear_message();
}

}  // namespace

// A 24-hour time has no half of the day: PM is refused with it (and Esc
// takes the stored AM back), and its cell shows blanks.
screen::KeyCode ampm_field(int row, int column, TimeGroup& time) {
    int16_t entry_value = time.ampm;
    screen::KeyCode key = choose(row, column, kAmPm, time.ampm);
    while (is_24_hour_time(time.hour) && time.ampm != 0) {
        time.ampm = 0;
        screen::error_message(k24HourPmRefusal);
        screen::sound_alarm(0);
        if (key == screen::kKeyEsc) {
            hold_message(k24HourPmRefusal, true);
            break;
        }
        key = choose(row, column, kAmPm, time.ampm);
    }
    if (time.ampm != entry_value) core::record.calc_field_changed = 1;
    show_ampm_field(row, column, time);
    return key;
}

void show_ampm_field(int row, int column, const TimeGroup& time) {
    if (is_24_hour_time(time.hour))
        screen::print_coloured(row, column, core::kNormalText, "  ");
    else
        show_choice(row, column, kAmPm, time.ampm);
}

screen::KeyCode zone_field(int row, int column, TimeGroup& time) {
    const TimeGroup entry = time;
    int_offset = entry.zone == kZoneInt
                     ? core::whole_offset_seconds(entry.gmt_offset, entry.offset_remainder)
                     : 0;
    screen::KeyCode key = choose(row, column, kZones, time.zone, show_zone_offset);
    set_offset(time, offset_of_zone(time.zone));
    if (time.zone == kZoneInt && key == screen::kKeyEnter) {
        screen::print_coloured(row, column, core::kNormalText, "INT");
        key = gmt_offset_field(row, column + kOffsetColumnShift, time);
    }
    if (time.zone != entry.zone || time.gmt_offset != entry.gmt_offset ||
        time.offset_remainder != entry.offset_remainder)
        core::record.calc_field_changed = 1;
    // The chosen zone's name stays on the message line past the key that left.
    if (const char* name = zone_name(time.zone); name != nullptr && time.zone != entry.zone)
        hold_message(name, false);
    return key;
}

void show_zone_field(int row, int column, const TimeGroup& time) {
    show_choice(row, column, kZones, time.zone);
    show_gmt_offset_field(row, column + kOffsetColumnShift, time);
}

screen::KeyCode zodiac_field(int row, int column) {
    return choose_setting<&core::CoreRecord::zodiac>(row, column, kZodiacs, true);
}

void show_zodiac_field(int row, int column) {
    show_choice(row, column, kZodiacs, core::record.zodiac);
}

screen::KeyCode house_field(int row, int column) {
    return choose_setting<&core::CoreRecord::house_system>(row, column, kHouseSystems, true);
}

void show_house_field(int row, int column) {
    show_choice(row, column, kHouseSystems, core::record.house_system);
}

screen::KeyCode progression_field(int row, int column) {
    return choose_setting<&core::CoreRecord::progression_type>(row, column, kProgressionTypes,
                                                               true);
}

void show_progression_field(int row, int column) {
    show_choice(row, column, kProgressionTypes, core::record.progression_type);
}

screen::KeyCode years_field(int row, int column) {
    // The number of years is stored without flagging a change in the calculation.
    return choose_setting<&core::CoreRecord::years>(row, column, kYears, false);
}

void show_years_field(int row, int column) {
    show_choice(row, column, kYears, core::record.years);
}

}  // namespace input
