// VORNEL.HLP as the help viewer loads and shows it. Byte 0 picks the help
// context, byte 1 how many of the following bytes are keys for the window;
// the rest is the help file.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/core_record.h"
#include "core/process.h"
#include "fuzz/fuzz_support.h"
#include "input/help_viewer.h"
#include "input/input_program.h"

namespace {

constexpr int kFirstContext = 1001;
constexpr int kContextCount = 39;
constexpr std::size_t kMostKeys = 32;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_directory();
    input::install_input_program();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int16_t context =
        data[0] == 0 ? 0 : static_cast<int16_t>(kFirstContext + data[0] % kContextCount);
    const std::size_t key_count = std::min<std::size_t>(data[1] % (kMostKeys + 1), size - 2);
    begin_headless_run();
    std::memset(core::record.program_dir, 0, sizeof core::record.program_dir);
    write_fuzz_file(input::kHelpFileName, data + 2 + key_count, size - 2 - key_count);
    push_fuzz_keys(data + 2, key_count);
    input::set_help_context(context);
    try {
        input::show_help();
    } catch (const core::ProcessExit&) {
    }
    if (access(input::kHelpStoreName, F_OK) == 0)
        std::abort();  // the temporary store is left behind
    return 0;
}
