// Key W on every display screen: the chart wheel of the charts on screen,
// written whole to NAME.SVG in the working folder.
#include <filesystem>
#include <string>
#include <system_error>

#include "core/files.h"
#include "display/display_screens.h"
#include "screen/windows.h"
#include "wheel/wheel_svg.h"

namespace display {

namespace {

constexpr std::size_t kMessageWidth = 69;

void write_wheel_file() {
    if (wheel::calc_wheel_charts() == 0) {
        show_calc_error("calculating planets");
        return;
    }
    const std::string name = wheel::wheel_file_name_of_record();
    const std::string svg =
        wheel::wheel_svg(wheel::wheel_input_of_record(), wheel::wheel_title_of_record());
    if (!core::write_file_atomically(name, svg.data(), svg.size())) {
        screen::error_message(("Chart wheel not written: cannot write " + name).c_str());
        return;
    }
    std::string text = "Chart wheel written to " + name;
    std::error_code failed;
    const std::string folder = std::filesystem::current_path(failed).string();
    // The folder too, where the message line has room for it.
    if (!failed && text.size() + 4 + folder.size() <= kMessageWidth) text += " in " + folder;
    screen::message(text.c_str());
}

}  // namespace

bool handle_wheel_key(screen::KeyCode key) {
    if (upper_case_key(key) != 'W') return false;
    write_wheel_file();
    return true;
}

}  // namespace display
