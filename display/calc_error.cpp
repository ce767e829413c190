#include <cstdio>

#include "core/core_record.h"
#include "display/display_screens.h"
#include "screen/windows.h"

namespace display {

namespace {

// By calc_status; status 4 reads on into the context ("User interrupt while
// calculating planets").
const char* const kCalcStatusTexts[] = {
    "Uncoded error",    "Floating point error", "Calculation error",
    "Chart type error", "User interrupt while", "Unknown error",
};
constexpr int kCalcStatusCount = sizeof kCalcStatusTexts / sizeof kCalcStatusTexts[0];

}  // namespace

void show_calc_error(const char* context) {
    int16_t status = core::record.calc_status;
    const char* text =
        status >= 0 && status < kCalcStatusCount ? kCalcStatusTexts[status] : "Bad error code";
    char line[96];
    std::snprintf(line, sizeof line, "%s %s", text, context);
    screen::error_message(line);
}

}  // namespace display
