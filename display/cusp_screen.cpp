/*
 * Shows the house cusps of one slot and waits for the key that chooses the next screen. The title,
 * separator and command lines are drawn before the calculation, so they stand on screen beside the
 * error message if it fails. A failure returns 0, which ends the command loop.
 */
#include <cstdio>

#include "core/chart_settings.h"
#include "core/core_record.h"
#include "display/display_screens.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "ephem/house_systems.h"
#include "ephem/text_format.h"
#include "ephem/undefined_houses.h"
#include "screen/windows.h"

namespace display {

screen::KeyCode run_cusp_screen(DisplayState& state, int16_t slot) {
    screen::clear_area(5, 6, 22, 75);
    // A system beyond the design's three is named in the title.
    const int16_t system = core::record.house_system;
    char title[48] = "Displaying House Cusps";
    if (ephem::is_extra_system(system))
        std::snprintf(title, sizeof title, "Displaying House Cusps (%s)",
                      core::setting_name(core::kHouseSystemNames, system));
    screen::print_highlighted_at(18, 6, title);
    draw_separator_line(state);
    draw_command_lines();

    if (!ephem::calc_houses(slot)) {
        show_calc_error("calculating house cusps");
        return 0;
    }
    // Asked once calc_houses has succeeded. When it is true, every cusp line carries the same
    // fixed text, and the notice after the loop gives the reason.
    const bool undefined = houses_undefined(slot);
    for (int cusp = 0; cusp < core::kCuspCount; ++cusp) {
        char position[16] = {};
        if (!undefined)
            ephem::format_longitude(ephem::rad_to_deg(core::record.house_cusps[slot][cusp]),
                                    position, 0);
        char line[48];
        std::snprintf(line, sizeof line, "House cusp %02d is at %s", cusp + 1,
                      undefined ? ephem::kUndefinedCuspText : position);
        screen::print_coloured(5 + cusp, 6, core::kNormalText, line);
    }
    show_undefined_houses(slot);
    return read_command_key(state);
}

}  // namespace display
