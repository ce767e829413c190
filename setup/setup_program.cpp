#include "setup/setup_program.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/clock_convention.h"
#include "core/command_file.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "core/files.h"
#include "core/record_ranges.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "setup/command_errors.h"
#include "setup/title_image.h"

namespace setup {

namespace {

// Copies at most 79 characters; the byte left over from the memset ends the text.
void store_directory(char (&field)[80], const char* directory) {
    std::memset(field, 0, sizeof field);
    std::strncpy(field, directory, sizeof field - 1);
}

}  // namespace

int run(int argc, char** argv) {
    uint8_t title[screen::kScreenSaveBytes];
    build_title_image(title);
    screen::restore_screen(title);
    const char* directory = argc > 1 ? argv[1] : "";
    // Saves broken off by a kill leave their temporary files behind; once
    // per start of the system is often enough to sweep them.
    core::remove_abandoned_temporaries("");
    if (directory[0] != '\0') core::remove_abandoned_temporaries(directory);

    // A record with a value no screen could have entered is as damaged as
    // one whose checksum fails.
    if (!read_core_file(core::kCoreFileName, sizeof core::record, &core::record) ||
        core::record.core_version != core::kCoreVersion ||
        !core::record_range_fault(core::record).empty())
        build_default_record(core::record);
    convert_to_conventional_time(core::record);
    store_directory(core::record.program_dir, directory);
    store_directory(core::record.program_dir_copy, directory);
    core::record.debug_dumps = 0;
    std::vector<std::string> refused;
    core::apply_command_file(core::record, core::kCommandFileName, &refused);
    log_refused_lines(refused);
    core::record.quit_request = 0;
    core::record.stop_request = 0;
    core::record.redraw_screen = 1;
    if (write_core_file(core::kCoreFileName, sizeof core::record, &core::record)) return 0;
    screen::leave_ending_reason(core::save_failure_text(core::kCoreFileName, errno).c_str());
    return 1;
}

}  // namespace setup
