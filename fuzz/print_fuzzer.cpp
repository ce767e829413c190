// A crafted core record through one print run: every section its options
// tick, for whatever chart type and years it names. Keys from the rest of the
// bytes may cancel the run at any line.
#include "core/process.h"
#include "frame/frame.h"
#include "fuzz/fuzz_support.h"
#include "print/print_program.h"
#include "screen/headless.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_directory();
    frame::running_program = &print::program_hooks;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    begin_headless_run();
    const std::size_t used = craft_core_record(data, size);
    for (std::size_t i = used; i < size; ++i) screen::headless_push_key(data[i]);
    try {
        print::run(0, nullptr);
    } catch (const core::ProcessExit&) {
    } catch (const screen::KeysExhausted&) {
    }
    screen::headless_printer_bytes().clear();
    remove_run_files();
    return 0;
}
