// A crafted core record through the input program's main menu and every
// screen the keys from the rest of the bytes reach: chart form, chart
// selection, configuration, print options, colours, city browser,
// environment selector and help, each drawing the record's values.
#include <glob.h>

#include <cstdio>
#include <string>

#include "core/core_record.h"
#include "core/process.h"
#include "fuzz/fuzz_support.h"
#include "input/city_records.h"
#include "input/help_viewer.h"
#include "input/input_program.h"
#include "screen/headless.h"

namespace {

// Two places from the city fuzzer's seed, after its key-count and key bytes.
constexpr std::size_t kCitySeedKeyBytes = 7;

const std::string& city_file_bytes() {
    static const std::string bytes =
        read_fuzz_file(VORNEL_SOURCE_DIR "/fuzz/seeds/city_file/two_places")
            .substr(kCitySeedKeyBytes);
    return bytes;
}

// Saved environments take their names from the keys; none may pile up.
void remove_environment_files() {
    glob_t found{};
    if (glob("*.COR", 0, nullptr, &found) == 0)
        for (std::size_t i = 0; i < found.gl_pathc; ++i) std::remove(found.gl_pathv[i]);
    globfree(&found);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_directory();
    input::install_input_program();
    const std::string help = read_fuzz_file(VORNEL_SOURCE_DIR "/data/VORNEL.HLP");
    write_fuzz_file(input::kHelpFileName, reinterpret_cast<const uint8_t*>(help.data()),
                    help.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    begin_headless_run();
    const std::size_t used = craft_core_record(data, size);
    core::record.core_version = core::kCoreVersion;
    // The browser may add or delete places, so each run starts from the same file.
    const std::string& city = city_file_bytes();
    write_fuzz_file(input::kCityFileName, reinterpret_cast<const uint8_t*>(city.data()),
                    city.size());
    push_fuzz_keys(data + used, size - used);
    char program[] = "INPUT.X", files[] = "-F", pattern[] = "*.COR", all[] = "-A";
    char* arguments[] = {program, files, pattern, all, nullptr};
    try {
        input::run(4, arguments);
    } catch (const core::ProcessExit&) {
    } catch (const screen::KeysExhausted&) {
    }
    input::clean_up();
    remove_environment_files();
    remove_run_files();
    return 0;
}
