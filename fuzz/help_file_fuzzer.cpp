// VORNEL.HLP as the help viewer loads and shows it. Byte 0 picks the help
// context, byte 1 how many of the following bytes are keys for the window;
// the rest is the help file.
#include <unistd.h>

#include <cstdlib>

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
    const KeysAndFile input = split_keys_and_file(data + 1, size - 1, kMostKeys);
    begin_run_with_file(input::kHelpFileName, input.file, input.file_size);
    input::set_help_context(context);
    run_screen_on_keys(input.keys, input.key_count, KeysMayRunOut::kNo, input::show_help);
    if (access(input::kHelpStoreName, F_OK) == 0)
        std::abort();  // the temporary store is left behind
    return 0;
}
