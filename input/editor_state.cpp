#include "input/editor.h"

#include "screen/windows.h"

EditorState editor = {0x70, 0x07, false, true, MaskSet::kLong, OffsetLabel::kHours};

void apply_editor_colours() {
    editor.edit_attribute = static_cast<uint8_t>(core.colours[kEditFields]);
    editor.show_attribute = static_cast<uint8_t>(core.colours[kNormalText]);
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
