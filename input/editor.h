// The field editor of the input program: a menu selector, a free-text line
// editor, a masked editor for fixed-format values, a choice list cycled with
// the arrow keys, and the field handlers that convert between the record's
// stored values and the text being edited. Every editor edits until a key it
// does not consume arrives and returns that key; the caller decides where to
// go next.
#pragma once

#include <cstdint>

#include "core/core_record.h"
#include "screen/video.h"

namespace input {

// ---- Editor state (editor_state.cpp) ---------------------------------------

enum class MaskSet : uint8_t { kLong, kShort };  // long: with hints (chart form)

// How an offset with minutes ends: " hrs)" on the chart form, ")" on the
// settings screens, where the longer text would run into the frame.
enum class OffsetLabel : uint8_t { kHours, kBare };

struct EditorState {
    uint8_t edit_attribute;  // Edit Fields colour
    uint8_t show_attribute;  // Normal Text colour
    bool modified;
    bool insert_mode;
    MaskSet mask_set;
    OffsetLabel offset_label;
};
extern EditorState editor;

// Hung on after_apply_colours by the input program.
void apply_editor_colours();
void set_mask_set(MaskSet set);
void set_offset_label(OffsetLabel label);
// The modified flag, cleared in the same step.
bool take_modified();

// The cursor argument of line_edit and mask_edit: with this bit set the
// editor draws the field first.
constexpr uint16_t kDrawField = 0x8000;

// ---- Editors ----------------------------------------------------------------

// menu_select.cpp
struct MenuItem {
    int16_t row;
    int16_t column;
    int16_t up;
    int16_t down;
    int16_t left;
    int16_t right;
    int16_t hotkey;  // 0 for a line that is only shown
    const char* text;
};

// Shows the highlighted item's hotkey character and reads one key.
using MenuPrompt = screen::KeyCode (*)(screen::KeyCode hotkey);

screen::KeyCode menu_select(int count, int& current, const MenuItem* items, MenuPrompt prompt);
// The menus' prompt: the hotkey character in Highlighted Text at (row, column),
// the cursor just after it, then one key.
screen::KeyCode show_answer_and_read_key(int row, int column, screen::KeyCode hotkey);

// line_edit.cpp: text holds at most width characters; it has no terminator
// when full.
uint16_t line_edit(int row, int column, int width, uint16_t& cursor, bool insert_mode,
                   const char* allowed, char* text);

// mask_edit.cpp: value is zero-terminated; each "?" of mask shows one value
// character.
uint16_t mask_edit(int row, int column, uint16_t& cursor, const char* allowed, const char* mask,
                   char* value);

// choice_select.cpp
struct ChoiceEntry {
    char text[10];
    int16_t value;
};
using ChoiceChanged = void (*)(int row, int column, int16_t value);

// on_change may be null.
screen::KeyCode choice_select(int row, int column, int count, int16_t& value,
                              const ChoiceEntry* table, ChoiceChanged on_change);

// ---- Groups of the record that one handler edits (record_groups.cpp) --------
// The record is packed, so the handlers work on these copies; the load and
// store helpers move them in and out of a chart or the event moment.

struct DateGroup {
    int16_t year;
    int16_t month;
    int16_t day;
};

struct TimeGroup {
    int16_t hour;
    int16_t minute;
    int16_t second;
    int16_t ampm;
    int16_t gmt_offset;
    int16_t zone;
    // Kept apart from the fields above in the record: seconds beyond the
    // whole hours of gmt_offset, with its sign.
    int16_t offset_remainder;
};

struct PlaceGroup {
    char place[40];     // no terminator when all 40 are used
    int16_t latitude;   // minutes of arc, north positive
    int16_t longitude;  // minutes of arc, west positive
};
static_assert(sizeof(PlaceGroup) == 44);

DateGroup load_date(const core::ChartInput& chart);
void store_date(core::ChartInput& chart, const DateGroup& date);
TimeGroup load_time(const core::CoreRecord& record, int16_t slot);
void store_time(core::CoreRecord& record, int16_t slot, const TimeGroup& time);
PlaceGroup load_place(const core::ChartInput& chart);
void store_place(core::ChartInput& chart, const PlaceGroup& place);
DateGroup load_event_date(const core::CoreRecord& record);
void store_event_date(core::CoreRecord& record, const DateGroup& date);
TimeGroup load_event_time(const core::CoreRecord& record);
void store_event_time(core::CoreRecord& record, const TimeGroup& time);

// ---- Field handlers (module shell1: text, date, time, offset; shell1.cpp) ---
// Each returns the key that left the field; the show_ form draws the field
// without editing. Text handlers set core::record.text_field_changed on a change,
// the others core::record.calc_field_changed.

screen::KeyCode text_field(int row, int column, int width, char* text);
void show_text_field(int row, int column, int width, const char* text);
screen::KeyCode date_field(int row, int column, DateGroup& date);
void show_date_field(int row, int column, const DateGroup& date);
screen::KeyCode time_field(int row, int column, TimeGroup& time);
void show_time_field(int row, int column, const TimeGroup& time);
// Typed as a sign, hours and minutes; an offset left as it was shown keeps
// its seconds.
screen::KeyCode gmt_offset_field(int row, int column, TimeGroup& time);
void show_gmt_offset_field(int row, int column, const TimeGroup& time);

// ---- Choice handlers (choice_fields.cpp) ------------------------------------

screen::KeyCode ampm_field(int row, int column, TimeGroup& time);
void show_ampm_field(int row, int column, const TimeGroup& time);
// The offset is shown at column + 6; INT left by Enter opens the offset field.
screen::KeyCode zone_field(int row, int column, TimeGroup& time);
void show_zone_field(int row, int column, const TimeGroup& time);
// These edit core::record.zodiac, house_system, progression_type and years.
screen::KeyCode zodiac_field(int row, int column);
void show_zodiac_field(int row, int column);
screen::KeyCode house_field(int row, int column);
void show_house_field(int row, int column);
screen::KeyCode progression_field(int row, int column);
void show_progression_field(int row, int column);
screen::KeyCode years_field(int row, int column);
void show_years_field(int row, int column);

// ---- Field handlers (module shell3: latitude and longitude; shell3.cpp) -----

screen::KeyCode latitude_field(int row, int column, PlaceGroup& place);
void show_latitude_field(int row, int column, const PlaceGroup& place);
screen::KeyCode north_south_field(int row, int column, PlaceGroup& place);
void show_north_south_field(int row, int column, const PlaceGroup& place);
screen::KeyCode longitude_field(int row, int column, PlaceGroup& place);
void show_longitude_field(int row, int column, const PlaceGroup& place);
screen::KeyCode east_west_field(int row, int column, PlaceGroup& place);
void show_east_west_field(int row, int column, const PlaceGroup& place);

// ---- Character sets of the fields --------------------------------------------

inline constexpr char kUpperCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr char kLowerCharacters[] = "abcdefghijklmnopqrstuvwxyz";
inline constexpr char kDigitCharacters[] = "0123456789";
inline constexpr char kPunctuationCharacters[] = " !@#$%^&*()[]{};:.,/?<>-_+=~";
inline constexpr char kOffsetSignCharacters[] = "+-";
inline constexpr char kNorthSouthCharacters[] = "NnSs";
inline constexpr char kEastWestCharacters[] = "EeWw";

}  // namespace input
