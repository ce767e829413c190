/*
 * Shows the aspects or midpoints between one selected body and the bodies of a listed chart, and
 * lets keys change the view. run_aspect_screen picks the list chart, draws the frame, fills the
 * cells and draws the table, then waits for a key that asks for another pass or ends the screen.
 * The view settings live in core::record, while the computed cells stay in DisplayState so that a
 * later pass can use them again.
 */
#include <cstdio>

#include "core/core_record.h"
#include "display/display_program.h"
#include "display/display_screens.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/text_format.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace display {

namespace {

constexpr int kTableRows = 10;  // bodies 0-9 on the left, the rest on the right

bool showing_midpoints() {
    return core::record.midpoints_view == 1;
}
const char* view_name() {
    return showing_midpoints() ? "Midpoints" : "Aspects";
}

// The chart whose bodies are listed against the selected body.
int16_t list_chart(int16_t slot) {
    // Only the listed bodies change charts; the selected body stays that of slot. Outside these
    // chart types switched_view has no effect here.
    if (core::record.chart_type >= core::kTransit &&
        core::record.chart_type <= core::kComparative && core::record.switched_view == 1) {
        return core::other_slot(slot);
    }
    return slot;
}

void draw_aspect_frame(int16_t slot, int16_t list_slot, int16_t body) {
    screen::clear_area(5, 6, 16, 75);
    screen::clear_area(18, 6, 22, 75);
    char line[96];
    std::snprintf(line, sizeof line, "Displaying %s %s to %s %s", chart_name(list_slot),
                  view_name(), chart_name(slot), ephem::record_body_name(body));
    screen::print_highlighted_at(18, 6, line);
    screen::print_at(19, 6, "Press: <A> for Aspects - <M> for Midpoints");
    if (shown_chart_type() != core::kNatal) {
        std::snprintf(line, sizeof line, "<S> to switch to %s %s",
                      chart_name(core::other_slot(list_slot)), view_name());
        screen::print_at(20, 13, line);
    }
}

void format_cell(const ephem::AspectCell& cell, char* text, std::size_t size) {
    // Tested first, since it applies to both views; a midpoint is then shown whatever the aspect
    // kind.
    if (cell.kind == ephem::kNoPosition) {
        text[0] = '\0';  // a left-out point has neither
    } else if (showing_midpoints()) {
        ephem::format_longitude(ephem::rad_to_deg(cell.midpoint), text, 0);
    } else if (cell.kind >= 0 && cell.kind < core::kAspectKindSlots) {
        std::snprintf(text, size, "%.4s  %4.1lf", core::record.aspect_kinds[cell.kind].name,
                      cell.orb);
    } else {
        // A kind outside the table has no name to show, so the orb stands alone.
        std::snprintf(text, size, "    %5.1lf", cell.orb);
    }
}

void draw_aspect_table(const DisplayState& state) {
    const int16_t count = core::bounded_body_count();
    for (int16_t body = 0; body < count; ++body) {
        // Body 13 goes to row 6 + 3 = 9 at column 44, with its cell text at column 58.
        int row = 6 + body % kTableRows;
        int column = body < kTableRows ? 10 : 44;
        screen::print_at(row, column, ephem::record_body_name(body));
        char text[48];
        format_cell(state.cells[body], text, sizeof text);
        screen::print_at(row, column + 14, text);
    }
}

bool cells_are_for(const DisplayState& state, int16_t slot, int16_t list_slot, int16_t body) {
    // The view is not compared: a cell holds both midpoint and orb, so the A and M keys redraw
    // from the same cells, while S changes list_slot and needs new ones.
    return state.cells_filled && state.cells_slot == slot && state.cells_list_slot == list_slot &&
           state.cells_body == body;
}

// Fills the aspect row unless it already holds this triple; shows the error on failure.
bool fill_cells(DisplayState& state, int16_t slot, int16_t list_slot, int16_t body) {
    // Both charts are calculated first, as the aspects are taken from the bodies of both in the
    // record.
    if (!ephem::calc_chart(slot) || !ephem::calc_chart(list_slot)) {
        show_calc_error("calculating planets");
        return false;
    }
    if (cells_are_for(state, slot, list_slot, body)) return true;
    const ephem::OrbColumn orbs =
        ephem::orb_column(core::record.orb_mode, core::record.chart_type, slot == list_slot);
    if (!ephem::calc_aspects_of_body(core::record.bodies[slot][body],
                                     core::record.bodies[list_slot], state.cells, orbs)) {
        show_calc_error("calculating aspects/midpoints");
        return false;
    }
    state.cells_filled = true;
    state.cells_slot = slot;
    state.cells_list_slot = list_slot;
    state.cells_body = body;
    return true;
}

// Whether a view key changed the view (the current view's own key is ignored).
bool set_midpoints_view(int16_t value) {
    // False spares a redraw; the key still counts as handled, so no alarm sounds.
    if (core::record.midpoints_view == value) return false;
    core::record.midpoints_view = value;
    return true;
}

}  // namespace

void run_aspect_screen(DisplayState& state, int16_t slot, int16_t body) {
    for (;;) {
        // Worked out anew on each pass, since the S key changes switched_view below.
        int16_t list_slot = list_chart(slot);
        draw_aspect_frame(slot, list_slot, body);
        // fill_cells has already shown the error, so the screen just ends.
        if (!fill_cells(state, slot, list_slot, body)) return;
        draw_aspect_table(state);
        // Row 20 holds the line for the S key unless the chart is natal, so the prompt then moves
        // down one.
        screen::print_at(shown_chart_type() == core::kNatal ? 20 : 21, 13,
                         "<ESC> to continue ... ");

        bool redraw = false;
        while (!redraw) {
            screen::KeyCode key = upper_case_key(handle_function_key(screen::read_key()));
            if (key == 'M') {
                redraw = set_midpoints_view(1);
            } else if (key == 'A') {
                redraw = set_midpoints_view(0);
            } else if (key == 'S') {
                core::record.switched_view = core::record.switched_view == 1 ? 0 : 1;
                redraw = true;
            } else if (key == screen::kKeyEsc) {
                return;
            } else if (!handle_chart_file_key(key)) {
                // Reached only by a key that neither this screen nor handle_chart_file_key takes.
                screen::sound_alarm(0);
            }
        }
    }
}

}  // namespace display
