// Keys W and D on every display screen: the chart wheel of the charts on
// screen written whole to NAME.SVG, and the client's PDF (the wheel's sheet
// and the report pages the print options choose) to NAME.PDF, in the working
// folder. The PDF is made by vornel-chart, beside the programs, as a child
// process: this program stays without the drawing library.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/core_file.h"
#include "core/files.h"
#include "core/process.h"
#include "display/display_screens.h"
#include "screen/windows.h"
#include "wheel/wheel_svg.h"

namespace display {

namespace {

constexpr std::size_t kMessageWidth = 69;
// The record as it stands on screen, for vornel-chart to read.
constexpr const char* kPdfRecordName = "VORNELP.$$$";
constexpr const char* kChartProgram = "vornel-chart";

void say_written(const std::string& what, const std::string& name) {
    std::string text = what + " written to " + name;
    std::error_code failed;
    const std::string folder = std::filesystem::current_path(failed).string();
    // The folder too, where the message line has room for it.
    if (!failed && text.size() + 4 + folder.size() <= kMessageWidth) text += " in " + folder;
    screen::message(text.c_str());
}

void say_not_written(const std::string& what, const std::string& reason) {
    screen::error_message((what + " not written: " + reason).c_str());
}

void write_wheel_file() {
    const std::string name = wheel::wheel_file_name_of_record();
    const std::string svg =
        wheel::wheel_svg(wheel::wheel_input_of_record(), wheel::wheel_title_of_record());
    if (!core::write_file_atomically(name, svg.data(), svg.size())) {
        say_not_written("Chart wheel", name + ": " + std::strerror(errno));
        return;
    }
    say_written("Chart wheel", name);
}

// The reason vornel-chart gave on its last line, without its own name and
// the file's.
std::string child_reason(std::string errors) {
    while (!errors.empty() && errors.back() == '\n') errors.pop_back();
    errors.erase(0, errors.find_last_of('\n') + 1);
    const std::string prefix = std::string(kChartProgram) + ": " + kPdfRecordName + ": ";
    if (errors.rfind(prefix, 0) == 0) errors.erase(0, prefix.size());
    return errors.empty() ? std::string(kChartProgram) + " failed" : errors;
}

void write_pdf_file() {
    const std::string name = wheel::chart_file_stem_of_record() + ".PDF";
    if (!core::write_core_file(kPdfRecordName, core::kCoreRecordSize, &core::record)) {
        say_not_written("Chart PDF", std::string(kPdfRecordName) + ": " + std::strerror(errno));
        return;
    }
    static bool removal_armed = false;
    if (!removal_armed) core::remove_at_ending_signal(kPdfRecordName);
    removal_armed = true;
    screen::message(("Writing " + name + " ...").c_str());
    const std::string program = core::own_program_directory(nullptr) + kChartProgram;
    std::string errors;
    const core::SpawnResult result = core::run_quietly(
        program, {program, "pdf", kPdfRecordName, "-o", name}, errors);
    std::remove(kPdfRecordName);
    switch (result) {
        case core::SpawnResult::kOk:
            say_written("Chart PDF", name);
            break;
        case core::SpawnResult::kEndedBadly:
            say_not_written("Chart PDF", child_reason(errors));
            break;
        case core::SpawnResult::kNotFound:
            say_not_written("Chart PDF", std::string("no ") + kChartProgram + " beside the programs");
            break;
        default:
            say_not_written("Chart PDF", std::string(kChartProgram) + " could not be started");
            break;
    }
}

}  // namespace

bool handle_chart_file_key(screen::KeyCode key) {
    const screen::KeyCode upper = upper_case_key(key);
    if (upper != 'W' && upper != 'D') return false;
    if (wheel::calc_wheel_charts() == 0) {
        show_calc_error("calculating planets");
    } else if (upper == 'W') {
        write_wheel_file();
    } else {
        write_pdf_file();
    }
    return true;
}

}  // namespace display
