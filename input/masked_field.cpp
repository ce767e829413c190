#include "input/masked_field.h"

#include "input/editor.h"
#include "input/field_keys.h"
#include "screen/video.h"

uint16_t edit_masked_field(int row, int column, const char* allowed, const char* mask, char* value,
                           SidewaysKeys sideways, ParseAndStore parse, void* target) {
    editor.modified = false;
    uint16_t cursor = kDrawField;
    for (;;) {
        uint16_t key = mask_edit(row, column, cursor, allowed, mask, value);
        bool is_sideways = key == kKeyLeft || key == kKeyRight;
        if (is_sideways && sideways == SidewaysKeys::kStay) continue;
        if (!is_sideways && !is_leave_key(key)) {
            alarm(0);
            continue;
        }
        if (!parse(value, target)) {
            alarm(0);
            continue;
        }
        if (take_modified()) core.calc_field_changed = 1;
        return key;
    }
}
