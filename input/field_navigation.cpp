#include "input/field_navigation.h"

#include "core/core_record.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

constexpr int kPromptColumn = 9;

}  // namespace

int next_field(const FieldNavigation& navigation, uint16_t key, int field) {
    switch (key) {
        case kKeyUp:
            return navigation.up[field];
        case kKeyDown:
            return navigation.down[field];
        case kKeyRight:
            return navigation.right[field];
        case kKeyLeft:
            return navigation.left[field];
        case kKeyEnter:
            return navigation.enter[field];
        default:
            return -1;
    }
}

void show_field_prompt(const char* line_1, const char* line_2) {
    clear_area(17, 6, 22, 75);
    print_coloured(17, kPromptColumn, kNormalText, line_1);
    if (line_2) print_coloured(18, kPromptColumn, kNormalText, line_2);
}
