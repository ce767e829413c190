#include "input/editor_state.h"

#include "core/core_record.h"
#include "screen/windows.h"

namespace input {

EditorState editor = {0x70, 0x07, false, true, MaskSet::kLong, OffsetLabel::kHours};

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

bool take_modified() {
    bool was_modified = editor.modified;
    editor.modified = false;
    return was_modified;
}

}  // namespace input
