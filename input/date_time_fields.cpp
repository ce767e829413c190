// Module shell1: the text, date, time and Greenwich offset handlers.
#include "input/date_time_fields.h"

#include <cstdlib>
#include <cstring>

#include "core/utc_offset.h"
#include "input/editor_state.h"
#include "input/field_keys.h"
#include "input/line_edit.h"
#include "input/masked_field.h"
#include "input/record_groups.h"
#include "input/value_text.h"
#include "input/work_buffer.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

constexpr const char* kModule = "shell1";
constexpr int kTextFieldLocation = 49;
constexpr int kOffsetFieldLocation = 273;

constexpr const char* kOffsetMask = "(GMT ??? hrs)";

// The date and the time: fields of digits alone.
template <typename Group>
struct DigitField {
    int location;  // of the work buffer
    const char* mask;
    SidewaysKeys sideways;
    const DigitText<Group>* text;
};
constexpr DigitField<DateGroup> kDateField = {130, "?\?/?\?/???? [MM/DD/YYYY]", SidewaysKeys::kStay,
                                              &kDateText};
// A chart's date leaves by Right at its end for the calendar beside it.
constexpr DigitField<DateGroup> kChartDateField = {130, kDateField.mask, SidewaysKeys::kLeave,
                                                   &kDateText};
constexpr DigitField<TimeGroup> kTimeField = {202, "??:??:??   [HH:MM:SS]", SidewaysKeys::kLeave,
                                              &kTimeText};

// The masks of an offset with minutes, and the cells its field covers
// whichever of its texts is shown, by OffsetLabel.
struct MinuteOffsetLayout {
    const char* mask;
    int width;
};
constexpr MinuteOffsetLayout kMinuteOffsetLayouts[] = {
    {"(GMT ???:?? hrs)", 16},
    {"(GMT ???:?\?)", 13},
};

const MinuteOffsetLayout& minute_offset_layout() {
    return kMinuteOffsetLayouts[editor.offset_label == OffsetLabel::kBare ? 1 : 0];
}

constexpr int kInsertLabelRow = 22;
constexpr int kInsertLabelColumn = 64;

// Both labels are ten cells long, so one overwrites the other fully and the ten blanks in
// text_field erase either.
void show_insert_label() {
    screen::print_coloured(kInsertLabelRow, kInsertLabelColumn, core::kHighlightedText,
                           editor.insert_mode ? "INSERT ON " : "INSERT OFF");
}

// Joins the parts into one string of accepted characters. Nothing limits the length here, so set
// must have room for all parts and the closing zero.
void build_set(char* set, const char* const* parts, int count) {
    set[0] = 0;
    for (int i = 0; i < count; ++i) std::strcat(set, parts[i]);
}

template <typename Group>
struct DigitTarget {
    // Carries the group and its conversion rules through the untyped target pointer of
    // edit_masked_field.
    const DigitText<Group>& text;
    Group& group;
};

template <typename Group>
const char* store_parsed_digits(const char* value, void* target) {
    // The target must be a DigitTarget of this same Group, as edit_digits passes it. A null result
    // means the value was accepted; otherwise the result is the text of the refusal.
    const DigitTarget<Group>& digits = *static_cast<const DigitTarget<Group>*>(target);
    return parse_digits(digits.text, value, digits.group) ? nullptr : digits.text.refusal(value);
}

template <typename Group>
screen::KeyCode edit_digits(int row, int column, Group& group, const DigitField<Group>& field) {
    WorkBuffer buffer(kModule, field.location);
    std::strcpy(buffer.text, kDigitCharacters);
    // The user edits this text copy; the group itself changes through store_parsed_digits.
    DigitValue value;
    digits_to_text(*field.text, group, value);
    DigitTarget<Group> target{*field.text, group};
    return edit_masked_field(row, column, buffer.text, field.mask, value, field.sideways,
                             store_parsed_digits<Group>, &target);
}

template <typename Group>
void show_digits(int row, int column, const Group& group, const DigitField<Group>& field) {
    DigitValue value;
    digits_to_text(*field.text, group, value);
    draw_mask_text(editor.show_attribute, row, column, field.mask, value);
}

struct OffsetTarget {
    TimeGroup* time;
    // Five characters for the five ? cells of the minute masks, and a closing zero.
    char shown[6];
    // The text shows the stored offset but for its seconds, which are kept
    // when the text is left as it was.
    bool shown_faithfully;
};

const char* store_parsed_offset(const char* value, void* target) {
    OffsetTarget& offset = *static_cast<OffsetTarget*>(target);
    // An offset of 5 h 30 min 15 s has no cells for its 15 seconds, so parsing the untouched text
    // would lose them. Returning early leaves both stored fields as they are.
    if (offset.shown_faithfully && std::strcmp(value, offset.shown) == 0) return nullptr;
    int32_t seconds = 0;
    if (!parse_offset(value, seconds)) return offset_refusal(value);
    // Hours and remainder are stored together, and not before the text has parsed, so a refused
    // value leaves the old offset whole.
    const core::SplitOffset split = core::split_offset(seconds);
    offset.time->gmt_offset = split.hours;
    offset.time->offset_remainder = split.remainder_seconds;
    return nullptr;
}

}  // namespace

// Edits text in place and returns the key that left the field. Ins switches the insert mode and
// editing goes on; a key that is neither Ins nor a leave key sounds the alarm and stays in the
// field.
screen::KeyCode text_field(int row, int column, int width, char* text) {
    WorkBuffer buffer(kModule, kTextFieldLocation);
    const char* const parts[] = {kUpperCharacters, kLowerCharacters, kDigitCharacters,
                                 kPunctuationCharacters};
    build_set(buffer.text, parts, 4);
    show_insert_label();
    // Cleared on entry so that take_modified, asked on leaving, tells of this visit alone.
    editor.modified = false;
    uint16_t cursor = kDrawField;
    for (;;) {
        uint16_t key = line_edit(row, column, width, cursor, editor.insert_mode, buffer.text, text);
        if (key == screen::kKeyIns) {
            // Kept in the shared editor state, so the mode carries over to the next text field.
            editor.insert_mode = !editor.insert_mode;
            show_insert_label();
        } else if (is_leave_key(key)) {
            if (take_modified()) core::record.text_field_changed = 1;
            screen::print_coloured(kInsertLabelRow, kInsertLabelColumn, core::kBackground,
                                   "          ");
            return key;
        } else {
            screen::sound_alarm(0);
        }
    }
}

void show_text_field(int row, int column, int width, const char* text) {
    draw_text_cells(editor.show_attribute, row, column, width, text);
}

screen::KeyCode date_field(int row, int column, DateGroup& date) {
    return edit_digits(row, column, date, kDateField);
}

screen::KeyCode chart_date_field(int row, int column, DateGroup& date) {
    return edit_digits(row, column, date, kChartDateField);
}

// Serves chart_date_field as well, since the two date fields share mask and conversion and differ
// just in their sideways keys.
void show_date_field(int row, int column, const DateGroup& date) {
    show_digits(row, column, date, kDateField);
}

screen::KeyCode time_field(int row, int column, TimeGroup& time) {
    // The key is held until the hour has been stored, because the AM/PM flag is settled from the
    // new hour.
    const screen::KeyCode key = edit_digits(row, column, time, kTimeField);
    // A 24-hour time keeps AM: it has no half of the day.
    if (is_24_hour_time(time.hour)) time.ampm = 0;
    return key;
}

void show_time_field(int row, int column, const TimeGroup& time) {
    show_digits(row, column, time, kTimeField);
}

// Edits the offset with its minutes, whatever form it was shown in, then shows it again in the
// form that fits the stored value. The hours and the remainder are joined into seconds for this
// and split again on storing.
screen::KeyCode gmt_offset_field(int row, int column, TimeGroup& time) {
    WorkBuffer buffer(kModule, kOffsetFieldLocation);
    const char* const parts[] = {kDigitCharacters, kOffsetSignCharacters};
    build_set(buffer.text, parts, 2);
    const int32_t seconds = core::whole_offset_seconds(time.gmt_offset, time.offset_remainder);
    // Beyond the limit the text cannot stand for the stored offset, so even an untouched text is
    // parsed and either stored or refused.
    OffsetTarget target{&time, {}, std::abs(seconds) <= kOffsetLimitSeconds};
    offset_minutes_to_text(seconds, target.shown);
    // A second copy, because target.shown must keep the original text for the comparison while
    // value is edited.
    char value[6];
    std::memcpy(value, target.shown, sizeof value);
    // The whole-hour text shown before may be a cell longer than the mask.
    draw_text_cells(editor.show_attribute, row, column, minute_offset_layout().width, "");
    const screen::KeyCode key =
        edit_masked_field(row, column, buffer.text, minute_offset_layout().mask, value,
                          SidewaysKeys::kLeave, store_parsed_offset, &target);
    // A whole-hour offset is shown shorter than it was typed.
    show_gmt_offset_field(row, column, time);
    return key;
}

// Shows an offset without a remainder as whole hours and any other with its minutes. The full
// width is blanked first because the two texts differ in length, and the longer one would leave
// its end behind the shorter.
void show_gmt_offset_field(int row, int column, const TimeGroup& time) {
    const MinuteOffsetLayout& layout = minute_offset_layout();
    draw_text_cells(editor.show_attribute, row, column, layout.width, "");
    if (time.offset_remainder == 0) {
        // Three characters for the three ? cells of kOffsetMask, and a closing zero.
        char value[4];
        offset_to_text(time.gmt_offset, value);
        draw_mask_text(editor.show_attribute, row, column, kOffsetMask, value);
        return;
    }
    char value[6];
    offset_minutes_to_text(core::whole_offset_seconds(time.gmt_offset, time.offset_remainder),
                           value);
    draw_mask_text(editor.show_attribute, row, column, layout.mask, value);
}

}  // namespace input
