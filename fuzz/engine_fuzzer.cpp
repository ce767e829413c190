// A crafted core record through the engine: both slots calculated, then the
// aspect matrix of every pair, as display and print ask for them.
#include "ephem/driver.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    begin_headless_run();
    craft_core_record(data, size);
    ephem::calc_chart(0);
    ephem::calc_chart(1);
    static ephem::AspectMatrix matrix;
    calc_aspect_matrix(core::record.bodies[0], core::record.bodies[0], matrix);
    calc_aspect_matrix(core::record.bodies[0], core::record.bodies[1], matrix);
    remove_run_files();
    return 0;
}
