#include "setup/setup_run.h"

#include <cstring>

#include "core/clock_convention.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "screen/video.h"
#include "setup/command_file.h"
#include "setup/title_image.h"

namespace {

void store_directory(char (&field)[80], const char* directory) {
    std::memset(field, 0, sizeof field);
    std::strncpy(field, directory, sizeof field - 1);
}

}  // namespace

int run_setup(int argc, char** argv) {
    uint8_t title[kScreenSaveBytes];
    build_title_image(title);
    restore_screen(title);

    if (!read_core_file(kCoreFileName, sizeof core, &core) || core.core_version != kCoreVersion)
        build_default_record(core);
    convert_to_conventional_time(core);
    const char* directory = argc > 1 ? argv[1] : "";
    store_directory(core.program_dir, directory);
    store_directory(core.program_dir_copy, directory);
    core.debug_dumps = 0;
    apply_command_file(core, "VORNEL.CMD");
    core.quit_request = 0;
    core.stop_request = 0;
    core.redraw_screen = 1;
    return write_core_file(kCoreFileName, sizeof core, &core) ? 0 : 1;
}
