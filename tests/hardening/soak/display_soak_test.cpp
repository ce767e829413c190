// The display program's screens under random keys, for every chart type
// and view, each run starting from a freshly chosen fixture chart.
#include "core/core_record.h"
#include "display/display_program.h"
#include "tests/hardening/soak/soak_support.h"

namespace {

void random_chart(std::mt19937& random) {
    load_random_fixture_chart(random);
    core::record.current_slot = static_cast<int16_t>(random() % 2);
    core::record.switched_view = static_cast<int16_t>(random() % 2);
    core::record.midpoints_view = static_cast<int16_t>(random() % 2);
    core::record.house_system = static_cast<int16_t>(random() % 3);
    core::record.zodiac = static_cast<int16_t>(random() % 2);
    core::record.year_index = static_cast<int16_t>(random() % 5);
}

class DisplaySoakTest : public SoakTest {};

TEST_F(DisplaySoakTest, RandomKeysThroughEveryScreen) {
    // The screens' command letters, in both cases.
    const std::vector<uint16_t> favoured = {'H', '1', '2', 'N', 'A', 'B', 'T', 'P', 'S',
                                            'M', 'h', 'n', 'a', 'b', 't', 'p', 's', 'm'};
    for (unsigned seed : {11u, 12u}) {
        const SoakFigures figures =
            soak({&display::program_hooks, seed, 40000, 300, favoured, {}, random_chart, nullptr});
        EXPECT_GT(figures.process_ends, 0);
    }
}

}  // namespace
