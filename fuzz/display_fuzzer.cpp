// A crafted core record shown by the display screens, driven by keys from
// the rest of the bytes until a key chains away or the queue runs dry.
#include "core/process.h"
#include "display/display_program.h"
#include "frame/frame.h"
#include "fuzz/fuzz_support.h"
#include "screen/headless.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_directory();
    frame::running_program = &display::program_hooks;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    begin_headless_run();
    const std::size_t used = craft_core_record(data, size);
    push_fuzz_keys(data + used, size - used);
    try {
        display::run(0, nullptr);
    } catch (const core::ProcessExit&) {
    } catch (const screen::KeysExhausted&) {
    }
    remove_run_files();
    return 0;
}
