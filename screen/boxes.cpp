/*
 * Draws a single or double frame around an area of the screen, in the box colour of colour_state.
 * Each frame is four draw_line calls, each placed by the set_cursor before it.
 */
#include "screen/video.h"
#include "screen/windows.h"

namespace screen {

namespace {

struct BoxCharacters {
    uint8_t top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};

constexpr BoxCharacters kSingleFrame = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
constexpr BoxCharacters kDoubleFrame = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};

constexpr int kRightwards = 1;
constexpr int kDownwards = 0;

void draw_box(const BoxCharacters& box, int top, int left, int bottom, int right) {
    const uint8_t attribute = colour_state.box;
    // Both edges belong to the box: columns 1 to 80 give a width of 80.
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    set_cursor(top, left);
    draw_line(attribute, kRightwards, width, box.top_left, box.horizontal, box.top_right);
    set_cursor(bottom, left);
    draw_line(attribute, kRightwards, width, box.bottom_left, box.horizontal, box.bottom_right);
    set_cursor(top, left);
    // The upright sides run over the corners again, so they must be given the same corner
    // characters as the horizontal ones.
    draw_line(attribute, kDownwards, height, box.top_left, box.vertical, box.bottom_left);
    set_cursor(top, right);
    draw_line(attribute, kDownwards, height, box.top_right, box.vertical, box.bottom_right);
}

}  // namespace

void draw_single_box(int top, int left, int bottom, int right) {
    draw_box(kSingleFrame, top, left, bottom, right);
}

void draw_double_box(int top, int left, int bottom, int right) {
    draw_box(kDoubleFrame, top, left, bottom, right);
}

}  // namespace screen
