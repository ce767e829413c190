/*
 * Shows a slot's bodies as a scrolling list with one selected line, and opens the aspect screen
 * for the selected body. The list has twelve rows, 5 to 16; selected is the body index and row the
 * screen row it stands on, and the two together fix which body each row shows. The inner loop
 * repaints just the lines that change, while a return from the aspect screen has the whole window
 * drawn anew. A key that leads to another screen ends the loop and is returned.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/core_record.h"
#include "display/display_program.h"
#include "display/display_screens.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/extra_points.h"
#include "ephem/text_format.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace display {

namespace {

constexpr int kFirstTableRow = 5;
constexpr int kLastTableRow = 16;

// The list runs to Fortune whatever body_count says, and on to the extra
// points the chart has.
int16_t last_body() {
    return std::max<int16_t>(core::kDesignBodies, core::bounded_body_count()) - 1;
}

const char* const kElements[] = {"FIRE ", "EARTH", "AIR  ", "WATER"};
const char* const kQualities[] = {"CARDINAL", "FIXED   ", "MUTABLE "};
const char* const kHouseKinds[] = {"ANGULAR  ", "SUCCEDENT", "CADENT   "};

struct PlanetTitles {
    const char* selected;
    const char* other;
};

const PlanetTitles kPlanetTitles[] = {
    {"Displaying Planetary Positions", "Displaying Planetary Positions"},
    {"Displaying Natal Planets", "Displaying Transit Planets"},
    {"Displaying Natal Planets", "Displaying Progressed Planets"},
    {"Displaying Chart A Planets", "Displaying Chart B Planets"},
};

// Chooses the text by precedence: a left-out body shows its notice, one with a valid house its
// full position, and the rest the NO HOUSE form. The tables are padded with blanks so that the
// columns line up from row to row.
void draw_body_line(int row, int16_t slot, int16_t body, int colour) {
    const core::BodyRecord record = core::record.bodies[slot][body];
    char position[16];
    int16_t sign = ephem::format_longitude(ephem::rad_to_deg(record.longitude), position,
                                           record.travel < 0.0 ? 1 : 0);
    bool sign_known = sign >= 0 && sign < 12;
    // Signs count from 0, and the remainders pick the group: sign 7 gives 7 % 4 = 3, WATER, and 7
    // % 3 = 1, FIXED. An unknown sign gets blanks of the same width.
    const char* element = sign_known ? kElements[sign % 4] : "     ";
    const char* quality = sign_known ? kQualities[sign % 3] : "        ";

    char line[96];
    char notice[80];
    if (ephem::left_out_notice(record, core::record.extra_points, body, notice, sizeof notice)) {
        // The notice's first word is dropped and the record's name for the body stands in its
        // place.
        std::snprintf(line, sizeof line, "%s %s", ephem::record_body_name(body),
                      std::strchr(notice, ' ') + 1);
    } else if (record.house >= 0 && record.house < core::kCuspCount) {
        // Houses are stored from 0: a stored 9 prints as 10, and 9 % 3 = 0 makes it ANGULAR.
        std::snprintf(line, sizeof line, "%s at %s (%s %s) in house %2d (%s)",
                      ephem::record_body_name(body), position, element, quality, record.house + 1,
                      kHouseKinds[record.house % 3]);
    } else {
        // No cusp pair held the body (house 13), or a damaged record.
        std::snprintf(line, sizeof line, "%s at %s (%s %s) in house -- (NO HOUSE )",
                      ephem::record_body_name(body), position, element, quality);
    }
    screen::print_coloured(row, 6, colour, line);
}

void draw_planet_screen(const DisplayState& state, int16_t slot, int16_t selected, int row) {
    screen::clear_area(5, 6, 22, 75);
    const PlanetTitles& titles = kPlanetTitles[shown_chart_type()];
    screen::print_highlighted_at(18, 6, slot == selected_slot() ? titles.selected : titles.other);
    draw_separator_line(state);
    int free_row = draw_command_lines();
    screen::print_at(free_row, 13, "<ENTER> for Aspects/Midpoints to selected planet");

    // Works back to the body of the top row, so that the selected one keeps its row after a
    // redraw. With body 14 selected on row 16 the list starts at 14 - 16 + 5 = 3.
    int16_t body = static_cast<int16_t>(selected - row + kFirstTableRow);
    for (int line_row = kFirstTableRow; line_row <= kLastTableRow && body <= last_body();
         ++line_row, ++body) {
        draw_body_line(line_row, slot, body, core::kNormalText);
    }
}

}  // namespace

screen::KeyCode run_planet_screen(DisplayState& state, int16_t slot) {
    if (!ephem::calc_chart(slot)) {
        show_calc_error("calculating planets");
        return 0;
    }
    show_chart_notices(slot);
    int16_t selected = 0;
    int row = kFirstTableRow;
    for (;;) {
        draw_planet_screen(state, slot, selected, row);
        int16_t previous = selected;
        bool redraw = false;
        while (!redraw) {
            if (previous != selected) {
                // The old line's row follows from the new one, whether the selection moved or the
                // list scrolled. After a step down from body 11 to 12 on row 16, body 11 is at 16
                // + (11 - 12) = 15.
                draw_body_line(row + (previous - selected), slot, previous, core::kNormalText);
            }
            draw_body_line(row, slot, selected, core::kSelectedItems);
            previous = selected;

            screen::KeyCode key = handle_function_key(screen::read_key());
            if (key == screen::kKeyUp) {
                if (selected == 0) continue;
                --selected;
                // On the top row the selection stays where it is and the list moves down instead.
                // The next pass of the loop fills the freed row with the newly selected body.
                if (row == kFirstTableRow) {
                    screen::scroll_area_down(kFirstTableRow, 6, kLastTableRow, 75);
                } else {
                    --row;
                }
            } else if (key == screen::kKeyDown) {
                if (selected == last_body()) continue;
                ++selected;
                if (row == kLastTableRow) {
                    screen::scroll_area_up(kFirstTableRow, 6, kLastTableRow, 75);
                } else {
                    ++row;
                }
            } else if (key == screen::kKeyEnter) {
                run_aspect_screen(state, slot, selected);
                redraw = true;
            } else if (key_passes(state, key)) {
                return key;
            } else if (!handle_chart_file_key(key)) {
                screen::sound_alarm(0);
            }
        }
    }
}

}  // namespace display
