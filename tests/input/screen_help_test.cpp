// F2 on each screen of the input program opens the help topic of the screen
// or field the user is in, and the screen gives its caller's help context
// back when it ends.
#include <cstdio>
#include <string>

#include "core/core_record.h"
#include "input/chart_form.h"
#include "input/chart_select.h"
#include "input/colour_screen.h"
#include "input/environments.h"
#include "input/filesel.h"
#include "input/help_viewer.h"
#include "input/print_options.h"
#include "input/settings.h"
#include "screen/video.h"
#include "screen/windows.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/case_names.h"

namespace {

// At namespace scope because the lambdas below must capture nothing to convert to the plain
// function pointer in ScreenHelp.
char name_buffer[input::kEnvironmentFileNameSize];

// One case: run opens the screen, to_field (empty for the place where the screen starts) moves to
// the field, and topic_title is the text the help must show there.
struct ScreenHelp {
    const char* name;
    void (*run)();
    std::vector<uint16_t> to_field;  // keys before F2
    const char* topic_title;
    std::vector<uint16_t> to_leave;  // keys after the help's Esc that end the screen
};

class ScreenHelpTest : public FormsTest, public ::testing::WithParamInterface<ScreenHelp> {
  protected:
    // The base set-up runs first; then the program directory is pointed at data/ in the source
    // tree, and the file list and chart 0 are cleared for the case. snprintf cuts a path that is
    // too long for the field and still terminates it.
    void SetUp() override {
        FormsTest::SetUp();
        std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/data/",
                      VORNEL_SOURCE_DIR);
        input::close_file_list();
        input::erase_chart(0);
    }
};

// Set before a screen runs and expected back afterwards, so a screen that leaves its own context
// behind is noticed.
constexpr int16_t kCallerContext = 4242;

TEST_P(ScreenHelpTest, F2ShowsTheTopicOfTheScreen) {
    const ScreenHelp& screen = GetParam();
    input::set_help_context(kCallerContext);
    // The keys stop right after F2, so the help is still open when they run out. The run therefore
    // counts as unfinished, and the topic can be looked for on the page.
    EXPECT_FALSE(run_keys(screen.to_field + std::vector<uint16_t>{screen::kKeyF2}, screen.run));
    EXPECT_TRUE(screen_shows(screen.topic_title)) << screen.topic_title;

    // Afresh, this time closing the help and leaving the screen.
    screen::headless_begin();
    screen::apply_colours();
    // The first pass broke off inside the screen, before it could give the context back, so the
    // caller's value is set again.
    input::set_help_context(kCallerContext);
    // The first Esc closes the help and to_leave ends the screen. For file_name_prompt the keys
    // are Ins, F2, Esc, Esc, Esc: one Esc for the help, then two for the prompt and the selector
    // beneath it.
    EXPECT_TRUE(run_keys(
        screen.to_field + std::vector<uint16_t>{screen::kKeyF2, screen::kKeyEsc} + screen.to_leave,
        screen.run));
    EXPECT_FALSE(screen_shows(screen.topic_title));
    // set_help_context returns the context it replaces, so setting 0 here serves to read the
    // current one.
    EXPECT_EQ(input::set_help_context(0), kCallerContext);
    EXPECT_EQ(error_alarms(), 0u);
}

// Enough to leave each screen below except file_name_prompt, where Ins has opened a second level.
const std::vector<uint16_t> kEsc = {screen::kKeyEsc};

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenHelpTest,
    ::testing::Values(
        ScreenHelp{"chart_form_name", [] { input::chart_form(0); }, {}, "NAME OF CLIENT", kEsc},
        ScreenHelp{"chart_form_zone",
                   [] { input::chart_form(0); },
                   {screen::kKeyEnter, screen::kKeyEnter, screen::kKeyEnter, screen::kKeyEnter},
                   "TIME ZONE OF BIRTH",
                   kEsc},
        ScreenHelp{"chart_form_east_west",
                   [] { input::chart_form(0); },
                   {screen::kKeyUp, screen::kKeyEnd, screen::kKeyRight},
                   "EAST OR WEST",
                   kEsc},
        ScreenHelp{"chart_selection", input::select_chart, {}, "SELECT CHART AND TYPE", kEsc},
        ScreenHelp{"configuration_years",
                   input::configure,
                   {screen::kKeyDown, screen::kKeyDown, screen::kKeyDown},
                   "PROGRESSION YEARS",
                   kEsc},
        ScreenHelp{"transit_time", input::verify_transit, {screen::kKeyDown}, "TRANSIT TIME", kEsc},
        ScreenHelp{"progressed_date", input::verify_progressed, {}, "PROGRESSED DATE", kEsc},
        ScreenHelp{"save_selector",
                   [] { input::choose_environment(name_buffer, true); },
                   {},
                   "SAVE ENVIRONMENT",
                   kEsc},
        ScreenHelp{"recall_selector",
                   [] { input::choose_environment(name_buffer, false); },
                   {},
                   "RECALL ENVIRONMENT",
                   kEsc},
        ScreenHelp{"file_name_prompt",
                   [] { input::choose_environment(name_buffer, true); },
                   {screen::kKeyIns},
                   "FILE NAME",
                   {screen::kKeyEsc, screen::kKeyEsc}},
        ScreenHelp{"print_options",
                   [] { input::print_options_menu(core::record); },
                   {},
                   "PRINT OPTIONS",
                   kEsc},
        ScreenHelp{"colour_screen", input::colour_screen, {}, "COLOUR SCREEN", kEsc}),
    CaseNameField{});

}  // namespace
