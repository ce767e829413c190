// The input program under many thousands of random keys: its menus, forms,
// editors, city browser, environment files, colours and help, in one long
// use of the system that carries the record from run to run.
#include <unistd.h>

#include "core/core_file.h"
#include "core/core_record.h"
#include "input/environments.h"
#include "input/help_viewer.h"
#include "input/input_program.h"
#include "screen/video.h"
#include "tests/hardening/soak/soak_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

bool first_run = true;

void continue_from_core_file(std::mt19937&) {
    input::install_input_program();
    if (first_run || !read_core_file(core::kCoreFileName, sizeof core::record, &core::record))
        load_natal_fixture();
    first_run = false;
}

void expect_temporary_files_gone() {
    EXPECT_NE(access(input::kFileListName, F_OK), 0) << input::kFileListName << " left behind";
    EXPECT_NE(access(input::kHelpStoreName, F_OK), 0) << input::kHelpStoreName << " left behind";
}

class InputSoakTest : public SoakTest {};

TEST_F(InputSoakTest, RandomKeysThroughEveryScreen) {
    // Menu letters, Y/N answers, digits for the fields, "+" and "~" of the
    // city browser, and names for environment files.
    const std::vector<uint16_t> favoured = {'1', '2', '3', '4', '5', '6', '7', '8',
                                            '9', '0', 'Y', 'N', 'y', 'n', 'A', 'B',
                                            'S', 'R', 'E', '+', '~', ' ', '-', 'P'};
    const std::vector<uint16_t> to_city_browser = {'2',
                                                   screen::kKeyEnter,
                                                   screen::kKeyEnter,
                                                   screen::kKeyEnter,
                                                   screen::kKeyEnter,
                                                   screen::kKeyEnter,
                                                   screen::kKeyEnter,
                                                   screen::kKeyF6,
                                                   screen::kKeyIns};
    const std::vector<std::vector<uint16_t>> preludes = {
        {},
        {'5', screen::kKeyIns, 'S', 'O', 'A', 'K', screen::kKeyEnter},
        {'5', screen::kKeyIns, 'T', 'W', 'O', screen::kKeyEnter},
        {'5', screen::kKeyEnter},
        {'6', screen::kKeyEnter},
        {'6', screen::kKeyDown, screen::kKeyEnter},
        to_city_browser,
        {'1', 'X', screen::kKeyEnter, '0', '1', '0', '1', '1', '9', '9', '0', screen::kKeyEnter,
         screen::kKeyF6},
        {'3'},
        {'4'},
        {'7'},
    };
    for (unsigned seed : {1u, 2u, 3u}) {
        first_run = true;
        const SoakFigures figures =
            soak({&input::program_hooks, seed, 40000, 400, favoured, preludes,
                  continue_from_core_file, expect_temporary_files_gone});
        EXPECT_GT(figures.process_ends, 0);
    }
}

}  // namespace
