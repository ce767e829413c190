// VORNEL.CMD as setup applies it to a default record: whatever the file
// holds, the years stay 1-5, the code lists stay terminated with codes 1-127,
// the colours stay one of the two sets, the orbs stay 0-15 and the orb and
// Fortune modes 0 or 1.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/colour_sets.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "fuzz/fuzz_support.h"
#include "core/command_file.h"

namespace {


void check_code_list(const uint8_t (&codes)[9]) {
    int length = 0;
    while (length < 9 && codes[length] != 0) {
        if (codes[length] > 127) std::abort();
        ++length;
    }
    if (length > 8) std::abort();
}

bool colours_are(const int16_t (&set)[core::kColourCategories]) {
    return std::memcmp(core::record.colours, set, sizeof set) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    build_default_record(core::record);
    write_fuzz_file(core::kCommandFileName, data, size);
    std::vector<std::string> refused;
    core::apply_command_file(core::record, core::kCommandFileName, &refused);
    if (core::record.years < 1 || core::record.years > 5) std::abort();
    if (core::record.debug_dumps != 0 && core::record.debug_dumps != 1) std::abort();
    check_code_list(core::record.printer_on_codes);
    check_code_list(core::record.printer_off_codes);
    if (!colours_are(core::kMonochromeSet) && !colours_are(core::kColourSet)) std::abort();
    for (const core::AspectKind& kind : core::record.aspect_kinds)
        for (int16_t orb : {kind.orb_1, kind.orb_2, kind.orb_3})
            if (orb < 0 || orb > 15) std::abort();
    if (core::record.orb_mode != 0 && core::record.orb_mode != 1) std::abort();
    if (core::record.fortune_mode != 0 && core::record.fortune_mode != 1) std::abort();
    return 0;
}
