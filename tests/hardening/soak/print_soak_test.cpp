// Print runs of random charts, options, years and printer codes, with
// random keys typed during printing (Esc cancels at any line).
#include "core/core_record.h"
#include "print/print_program.h"
#include "screen/headless.h"
#include "tests/hardening/soak/soak_support.h"

namespace {

void random_print_job(std::mt19937& random) {
    load_random_fixture_chart(random);
    for (int16_t& option : core::record.print_options) option = static_cast<int16_t>(random() % 2);
    core::record.years = static_cast<int16_t>(1 + random() % 5);
    core::record.house_system = static_cast<int16_t>(random() % 3);
    for (uint8_t* codes : {core::record.printer_on_codes, core::record.printer_off_codes}) {
        const unsigned length = random() % 9;
        for (unsigned i = 0; i < 9; ++i)
            codes[i] = i < length ? static_cast<uint8_t>(1 + random() % 127) : 0;
    }
    screen::headless_fail_printer(random() % 8 == 0);
}

class PrintSoakTest : public SoakTest {};

TEST_F(PrintSoakTest, RandomJobsAndKeysDuringPrinting) {
    // Few keys per run, so that most runs print a good way before an Esc.
    const std::vector<uint16_t> favoured = {'x', ' '};
    const SoakFigures figures =
        soak({&print::program_hooks, 21u, 6000, 12, favoured, {}, random_print_job, nullptr});
    EXPECT_GT(figures.process_ends, 0);
}

}  // namespace
