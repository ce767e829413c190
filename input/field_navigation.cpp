/*
 * Looks up the field a leaving key leads to and rewrites the prompt lines below the fields; the
 * caller supplies the tables and texts, and no state is kept here.
 */
#include "input/field_navigation.h"

#include "core/core_record.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

constexpr int kPromptColumn = 9;

}  // namespace

int next_field(const FieldNavigation& navigation, screen::KeyCode key, int field) {
    switch (key) {
        case screen::kKeyUp:
            return navigation.up[field];
        case screen::kKeyDown:
            return navigation.down[field];
        case screen::kKeyRight:
            return navigation.right[field];
        case screen::kKeyLeft:
            return navigation.left[field];
        case screen::kKeyEnter:
            return navigation.enter[field];
        default:
            // Negative, so it cannot be mistaken for a field number, which indexes the tables.
            return -1;
    }
}

void show_field_prompt(const char* line_1, const char* line_2) {
    // Clearing first keeps a two-line prompt from showing behind a one-line one.
    screen::clear_area(17, 6, 22, 75);
    screen::print_coloured(17, kPromptColumn, core::kNormalText, line_1);
    if (line_2) screen::print_coloured(18, kPromptColumn, core::kNormalText, line_2);
}

}  // namespace input
