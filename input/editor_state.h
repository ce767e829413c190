// The state the field editors share: their colours, the mask set and offset
// label of the screen being edited, insert mode and the modified flag.
#pragma once

#include <cstdint>

namespace input {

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

// A message that the key leaving a field must not take away (its dispatch
// clears the message line first): the field's handler holds it, and
// handle_function_key shows it again once it has cleared the line.
void hold_message(const char* text, bool error);
// The held message on the message line, if there is one; it is let go.
void show_held_message();
// A screen that edits its next field without a dispatch between lets the
// held message go, so that it never comes back later.
void drop_held_message();

// The cursor argument of line_edit and mask_edit: with this bit set the
// editor draws the field first.
constexpr uint16_t kDrawField = 0x8000;

}  // namespace input
