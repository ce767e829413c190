/*
 * Keeps the one editor state and the one held message shared by the field handlers. The editor
 * starts with fixed colours, which apply_editor_colours replaces with those of the record. A
 * second hold_message before the first is shown or dropped replaces it.
 */
#include "input/editor_state.h"

#include <string>

#include "core/core_record.h"
#include "screen/windows.h"

namespace input {

EditorState editor = {0x70, 0x07, false, true, MaskSet::kLong, OffsetLabel::kHours};

namespace {

struct HeldMessage {
    std::string text;
    bool error = false;
};
HeldMessage held;

}  // namespace

void apply_editor_colours() {
    editor.edit_attribute = static_cast<uint8_t>(core::record.colours[core::kEditFields]);
    editor.show_attribute = static_cast<uint8_t>(core::record.colours[core::kNormalText]);
}

void set_mask_set(MaskSet set) {
    editor.mask_set = set;
}

void set_offset_label(OffsetLabel label) {
    editor.offset_label = label;
}

void hold_message(const char* text, bool error) {
    held = {text, error};
}

void show_held_message() {
    // An empty text counts as no message, so holding one shows nothing.
    if (held.text.empty()) return;
    if (held.error)
        screen::error_message(held.text.c_str());
    else
        screen::message(held.text.c_str());
    held = {};
}

void drop_held_message() {
    held = {};
}

bool take_modified() {
    bool was_modified = editor.modified;
    editor.modified = false;
    return was_modified;
}

}  // namespace input
