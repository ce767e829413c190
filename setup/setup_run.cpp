/*
 * Runs one setup pass over the global core record: title image, load or default, time conversion,
 * directories, command file, save. The return value is 0 only when the record was written.
 */
#include "setup/setup_run.h"

#include <cerrno>
#include <cstring>

#include "core/clock_convention.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "core/files.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "setup/command_file.h"
#include "setup/title_image.h"

namespace {

// A directory of 80 characters or more is cut to 79, so the field keeps its final zero.
void store_directory(char (&field)[80], const char* directory) {
    std::memset(field, 0, sizeof field);
    std::strncpy(field, directory, sizeof field - 1);
}

}  // namespace

int run_setup(int argc, char** argv) {
    uint8_t title[kScreenSaveBytes];
    build_title_image(title);
    restore_screen(title);
    const char* directory = argc > 1 ? argv[1] : "";
    // Saves broken off by a kill leave their temporary files behind; once
    // per start of the system is often enough to sweep them.
    remove_abandoned_temporaries("");
    if (directory[0] != '\0') remove_abandoned_temporaries(directory);

    // The short-circuit keeps the version test to a record that was really read.
    if (!read_core_file(kCoreFileName, sizeof core, &core) || core.core_version != kCoreVersion)
        build_default_record(core);
    convert_to_conventional_time(core);
    store_directory(core.program_dir, directory);
    store_directory(core.program_dir_copy, directory);
    core.debug_dumps = 0;
    apply_command_file(core, "VORNEL.CMD");
    // The requests are reset after the command file and just before the save, so the saved record
    // starts with none pending.
    core.quit_request = 0;
    core.stop_request = 0;
    core.redraw_screen = 1;
    if (write_core_file(kCoreFileName, sizeof core, &core)) return 0;
    leave_ending_reason(save_failure_text(kCoreFileName, errno).c_str());
    return 1;
}
