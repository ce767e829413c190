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
    install_input_program();
    if (first_run || !read_core_file(kCoreFileName, sizeof core, &core)) load_natal_fixture();
    first_run = false;
}

void expect_temporary_files_gone() {
    EXPECT_NE(access(kFileListName, F_OK), 0) << kFileListName << " left behind";
    EXPECT_NE(access(kHelpStoreName, F_OK), 0) << kHelpStoreName << " left behind";
}

class InputSoakTest : public SoakTest {};

TEST_F(InputSoakTest, RandomKeysThroughEveryScreen) {
    // Menu letters, Y/N answers, digits for the fields, "+" and "~" of the
    // city browser, and names for environment files.
    const std::vector<uint16_t> favoured = {'1', '2', '3', '4', '5', '6', '7', '8',
                                            '9', '0', 'Y', 'N', 'y', 'n', 'A', 'B',
                                            'S', 'R', 'E', '+', '~', ' ', '-', 'P'};
    const std::vector<uint16_t> to_city_browser = {
        '2', kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyF6, kKeyIns};
    const std::vector<std::vector<uint16_t>> preludes = {
        {},
        {'5', kKeyIns, 'S', 'O', 'A', 'K', kKeyEnter},
        {'5', kKeyIns, 'T', 'W', 'O', kKeyEnter},
        {'5', kKeyEnter},
        {'6', kKeyEnter},
        {'6', kKeyDown, kKeyEnter},
        to_city_browser,
        {'1', 'X', kKeyEnter, '0', '1', '0', '1', '1', '9', '9', '0', kKeyEnter, kKeyF6},
        {'3'},
        {'4'},
        {'7'},
    };
    for (unsigned seed : {1u, 2u, 3u}) {
        first_run = true;
        const SoakFigures figures =
            soak({&input_program_hooks, seed, 40000, 400, favoured, preludes,
                  continue_from_core_file, expect_temporary_files_gone});
        EXPECT_GT(figures.process_ends, 0);
    }
}

}  // namespace
