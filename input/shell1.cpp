// Module shell1: the text, date, time and Greenwich offset handlers.
#include <cstring>

#include "input/editor.h"
#include "input/field_drawing.h"
#include "input/field_keys.h"
#include "input/masked_field.h"
#include "input/value_text.h"
#include "input/work_buffer.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

constexpr const char* kModule = "shell1";
constexpr int kTextFieldLocation = 49;
constexpr int kDateFieldLocation = 130;
constexpr int kTimeFieldLocation = 202;
constexpr int kOffsetFieldLocation = 273;

// The escapes break up the sequence of two question marks and a slash, which is a trigraph for a
// backslash where trigraphs are in force. Each ? is one typed cell: eight here, six for the time,
// three for the offset; the value buffers add one for the terminator.
constexpr const char* kDateMask = "?\?/?\?/???? [MM/DD/YYYY]";
constexpr const char* kTimeMask = "??:??:??   [HH:MM:SS]";
constexpr const char* kOffsetMask = "(GMT ??? hrs)";

constexpr int kInsertLabelRow = 22;
constexpr int kInsertLabelColumn = 64;

// Both texts are ten characters wide, like the blank that text_field prints on leaving, so each
// covers the other fully.
void show_insert_label() {
    print_coloured(kInsertLabelRow, kInsertLabelColumn, kHighlightedText,
                   editor.insert_mode ? "INSERT ON " : "INSERT OFF");
}

// strcat appends at the terminator, so the set must start empty. The caller's buffer needs room
// for all the parts together.
void build_set(char* set, const char* const* parts, int count) {
    set[0] = 0;
    for (int i = 0; i < count; ++i) std::strcat(set, parts[i]);
}

// The store functions give edit_masked_field one signature for different groups. target must point
// to the type that the cast names, here the DateGroup passed by date_field.
bool store_parsed_date(const char* value, void* target) {
    return parse_date(value, *static_cast<DateGroup*>(target));
}

bool store_parsed_time(const char* value, void* target) {
    return parse_time(value, *static_cast<TimeGroup*>(target));
}

// Receives the whole TimeGroup but changes its offset alone.
bool store_parsed_offset(const char* value, void* target) {
    return parse_offset(value, static_cast<TimeGroup*>(target)->gmt_offset);
}

}  // namespace

uint16_t text_field(int row, int column, int width, char* text) {
    WorkBuffer buffer(kModule, kTextFieldLocation);
    const char* const parts[] = {kUpperCharacters, kLowerCharacters, kDigitCharacters,
                                 kPunctuationCharacters};
    build_set(buffer.text, parts, 4);
    show_insert_label();
    // Cleared before editing, so that take_modified answers for this visit only.
    editor.modified = false;
    uint16_t cursor = kDrawField;
    for (;;) {
        // cursor is not changed in the loop, so each pass, also after INS or a refused key, starts
        // line_edit with kDrawField again.
        uint16_t key = line_edit(row, column, width, cursor, editor.insert_mode, buffer.text, text);
        if (key == kKeyIns) {
            // The mode is kept in editor, so it carries over to the next text field.
            editor.insert_mode = !editor.insert_mode;
            show_insert_label();
        } else if (is_leave_key(key)) {
            // Set on a change and not cleared here, so an unchanged field does not wipe out the
            // mark of an earlier one.
            if (take_modified()) core.text_field_changed = 1;
            print_coloured(kInsertLabelRow, kInsertLabelColumn, kBackground, "          ");
            return key;
        } else {
            alarm(0);
        }
    }
}

void show_text_field(int row, int column, int width, const char* text) {
    draw_text_cells(editor.show_attribute, row, column, width, text);
}

uint16_t date_field(int row, int column, DateGroup& date) {
    WorkBuffer buffer(kModule, kDateFieldLocation);
    std::strcpy(buffer.text, kDigitCharacters);
    char value[9];
    date_to_text(date, value);
    // The value holds digits only, the slashes being part of the mask. The time and offset fields
    // pass kLeave where this one passes kStay.
    return edit_masked_field(row, column, buffer.text, kDateMask, value, SidewaysKeys::kStay,
                             store_parsed_date, &date);
}

void show_date_field(int row, int column, const DateGroup& date) {
    char value[9];
    date_to_text(date, value);
    draw_mask_text(editor.show_attribute, row, column, kDateMask, value);
}

uint16_t time_field(int row, int column, TimeGroup& time) {
    WorkBuffer buffer(kModule, kTimeFieldLocation);
    std::strcpy(buffer.text, kDigitCharacters);
    char value[7];
    time_to_text(time, value);
    return edit_masked_field(row, column, buffer.text, kTimeMask, value, SidewaysKeys::kLeave,
                             store_parsed_time, &time);
}

void show_time_field(int row, int column, const TimeGroup& time) {
    char value[7];
    time_to_text(time, value);
    draw_mask_text(editor.show_attribute, row, column, kTimeMask, value);
}

uint16_t gmt_offset_field(int row, int column, TimeGroup& time) {
    WorkBuffer buffer(kModule, kOffsetFieldLocation);
    const char* const parts[] = {kDigitCharacters, kOffsetSignCharacters};
    // The set needs the sign characters too, since the first of the three cells holds the sign.
    build_set(buffer.text, parts, 2);
    char value[4];
    offset_to_text(time.gmt_offset, value);
    return edit_masked_field(row, column, buffer.text, kOffsetMask, value, SidewaysKeys::kLeave,
                             store_parsed_offset, &time);
}

void show_gmt_offset_field(int row, int column, const TimeGroup& time) {
    char value[4];
    offset_to_text(time.gmt_offset, value);
    draw_mask_text(editor.show_attribute, row, column, kOffsetMask, value);
}
