// Core files as a launcher, a working program's frame and setup meet them.
// The first byte picks the form: the raw file bytes, or a record behind a
// valid trailer (optionally with the accepted version), so that the fuzzer
// reaches past the checksum.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/process.h"
#include "frame/frame.h"
#include "fuzz/fuzz_support.h"
#include "launcher/launcher_program.h"
#include "setup/setup_program.h"

namespace {

int leave_at_once(int, char**) {
    return 1;
}

const frame::ProgramHooks kStubProgram = {"INPUT", leave_at_once, nullptr, nullptr};

// Needs at least one byte, because data[0] picks the form: 3 gives 3 % 3 = 0 and writes the
// remaining bytes raw, 4 gives 1 and puts them in a record, 5 gives 2 and also sets the accepted
// version.
void write_crafted_file(const uint8_t* data, std::size_t size) {
    const uint8_t form = data[0] % 3;
    if (form == 0) {
        write_fuzz_file(core::kCoreFileName, data + 1, size - 1);
        return;
    }
    static core::CoreRecord record;
    // The static record still holds the previous call's bytes, so it is cleared first; a short
    // input then leaves zeros after its own bytes.
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, data + 1, std::min(size - 1, sizeof record));
    if (form == 2) record.core_version = core::kCoreVersion;
    write_core_file(core::kCoreFileName, sizeof record, &record);
}

// Only a record that reads back with the accepted version is judged; the program file named from
// it must not contain a slash, which would point into another directory.
void check_launcher_view() {
    static core::CoreRecord record;
    if (!read_core_file(core::kCoreFileName, sizeof record, &record) ||
        record.core_version != core::kCoreVersion)
        return;
    const std::string program = launcher::next_program_file(record);
    if (program.find('/') != std::string::npos) std::abort();
}

void start_stub_program() {
    char name[] = "INPUT.X";
    char* argv[] = {name, nullptr};
    try {
        program_main(1, argv, kStubProgram);
    } catch (const core::ProcessExit&) {
    }
}

// Setup must succeed whatever file it finds, and must leave one that reads back with these fields
// in these states.
void run_setup_over_file() {
    char name[] = "SETUP.X";
    char directory[] = "/opt/vornel/";
    char* argv[] = {name, directory, nullptr};
    if (setup::run(2, argv) != 0) std::abort();
    static core::CoreRecord record;
    if (!read_core_file(core::kCoreFileName, sizeof record, &record) ||
        record.core_version != core::kCoreVersion || record.quit_request != 0 ||
        record.stop_request != 0 || record.redraw_screen != 1 || record.time_convention != 1)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_directory();
    // Reports success without opening a terminal, so the stub run needs none.
    frame::frame_terminal_open = [](std::string&) { return true; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    begin_headless_run();
    write_crafted_file(data, size);
    check_launcher_view();
    start_stub_program();
    // Written again so that setup meets the crafted bytes, whatever the stub run did to the file.
    write_crafted_file(data, size);
    run_setup_over_file();
    remove_run_files();
    return 0;
}
