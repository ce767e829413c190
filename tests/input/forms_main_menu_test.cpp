/*
 * Drives the main menu without a real screen: keys are queued, input::run works through them, and
 * the tests then read back screen text, colour attributes and core::record. run_menu joins these
 * steps, and its -1 means that the keys ran out, which freezes the menu at the point where it
 * waits for the next key. Tests of a recall write an environment file first and then make the live
 * record differ from it, so that a value taken from the file can be told from one kept. Two
 * table-driven suites do the same over command files and over files that can't be written or read.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/print_result.h"
#include "core/process.h"
#include "input/input_program.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/chart_fixtures.h"

namespace {

class MainMenuTest : public FormsTest {
  protected:
    // Runs the menu over the keys; its result, or -1 when the keys ran out.
    int run_menu(const std::vector<uint16_t>& keys) {
        // Stays -1 when the keys run out inside input::run, because the assignment in the lambda
        // is then not reached; a run that ends by itself overwrites it.
        int result = -1;
        run_keys(keys, [&] { result = input::run(4, arguments_); });
        return result;
    }
    // Finds the highlight by its colour at column 18. Items 0 to 6 stand on rows 10 to 16; item 7,
    // the exit line, is one row further down, 10 + 7 + 1 = 18. When no row has the colour of
    // selected items the result is -1.
    int highlighted_item() {
        for (int item = 0; item < 8; ++item)
            if (screen::headless_attribute(10 + item + (item == 7 ? 1 : 0), 18) ==
                static_cast<uint8_t>(core::record.colours[core::kSelectedItems]))
                return item;
        return -1;
    }

    // The arguments are writable arrays because arguments_ holds plain char pointers, which can't
    // point to string literals. The sizes count the closing null: seven characters and one more
    // make 8 here.
    char program_[8] = "INPUT.X";
    char files_[3] = "-F";
    char pattern_[6] = "*.COR";
    char end_[3] = "-A";
    // Four arguments, matching the count of 4 given to input::run, and a null after them as at the
    // end of an argv.
    char* arguments_[5] = {program_, files_, pattern_, end_, nullptr};
};

TEST_F(MainMenuTest, DrawsTheMenuWithTheHighlightOnTheRightItem) {
    core::record.current_slot = 0;
    core::record.slot_empty[0] = 1;
    // With no keys at all the menu draws itself and stops at its first wait, so the checks below
    // see the starting state: an empty slot 0 puts the highlight on item 0.
    EXPECT_EQ(run_menu({}), -1);
    EXPECT_EQ(text_at(6, 18), "Vornel - Astrology Chart Generator");
    EXPECT_EQ(text_at(7, 18), "Version:  2.05 BETA");
    EXPECT_EQ(text_at(18, 18), "ESC - EXIT to DOS");
    EXPECT_EQ(highlighted_item(), 0);
    // The text takes 15 columns from column 18, so the digit stands at column 32 and the cursor
    // just after it at 33.
    EXPECT_EQ(screen::headless_text(20, 18, 15), "Your choice:  1");
    int row = 0, column = 0;
    screen::headless_cursor(row, column);
    EXPECT_EQ(row, 20);
    EXPECT_EQ(column, 33);

    // With a chart in slot 0 the menu starts on the second item instead.
    core::record.slot_empty[0] = 0;
    EXPECT_EQ(run_menu({}), -1);
    EXPECT_EQ(highlighted_item(), 1);
}

TEST_F(MainMenuTest, ArrowsFollowTheLinksAndNeverReachTheExitLine) {
    core::record.slot_empty[0] = 1;
    // Up from item 0 goes round to item 6 and so passes over item 7, the exit line. The digit
    // shown is the item number plus one, here 7.
    EXPECT_EQ(run_menu({screen::kKeyUp}), -1);
    EXPECT_EQ(highlighted_item(), 6);
    EXPECT_EQ(screen::headless_text(20, 32, 1), "7");
    EXPECT_EQ(run_menu({screen::kKeyUp, screen::kKeyDown}), -1);
    EXPECT_EQ(highlighted_item(), 0);
    EXPECT_EQ(run_menu({'5'}), -1);  // a digit only moves
    EXPECT_EQ(highlighted_item(), 4);
    EXPECT_EQ(text_at(6, 18), "Vornel - Astrology Chart Generator");
}

TEST_F(MainMenuTest, EditWithoutAChartIsRefusedWithAnAlarm) {
    core::record.slot_empty[0] = 1;
    EXPECT_EQ(run_menu({'2', screen::kKeyEnter}), -1);
    EXPECT_TRUE(screen_shows("No current chart - Use INPUT NEW CHART"));
    EXPECT_EQ(error_alarms(), 1u);
    EXPECT_EQ(run_menu({'x'}), -1);
    // The count runs on from the run before: one alarm for the refused edit and one for the x.
    EXPECT_EQ(error_alarms(), 2u);
}

TEST_F(MainMenuTest, EscapeAsksAndOnlyYesLeaves) {
    core::record.slot_empty[0] = 0;
    EXPECT_EQ(run_menu({screen::kKeyEsc}), -1);
    EXPECT_TRUE(screen_shows("EXIT to DOS (Y/N)?"));
    EXPECT_EQ(run_menu({screen::kKeyEsc, 'n', screen::kKeyDown}), -1);  // the menu goes on
    // The slot is in use, so the menu starts on item 1; the n closes the question without moving
    // the highlight, and the one Down makes it 2.
    EXPECT_EQ(highlighted_item(), 2);
    // The first question is refused and the second accepted, so input::run ends by itself and its
    // own result, 1, replaces the -1.
    EXPECT_EQ(run_menu({screen::kKeyEsc, 'N', screen::kKeyEsc, 'Y'}), 1);
}

TEST_F(MainMenuTest, PendingPrintOpensThePrintOptionsFirst) {
    core::record.print_pending = 1;
    EXPECT_EQ(run_menu({}), -1);
    // The flag is already down while the options still wait for their first key, so opening them
    // clears it, not an answer given there.
    EXPECT_EQ(core::record.print_pending, 0);
    EXPECT_EQ(text_at(6, 18), "Select one or more options:");
    EXPECT_EQ(run_menu({screen::kKeyEsc}), -1);  // back without printing: the menu
    EXPECT_EQ(text_at(6, 18), "Vornel - Astrology Chart Generator");
}

TEST_F(MainMenuTest, WhereThePrintRunWentIsToldOnce) {
    set_print_result(core::record, core::PrintOutcome::kPrinted, "/dev/usb/lp0");
    EXPECT_EQ(run_menu({}), -1);
    EXPECT_EQ(text_at(3, 6), "Printed to /dev/usb/lp0");
    EXPECT_EQ(screen::headless_attribute(3, 6),
              static_cast<uint8_t>(core::record.colours[core::kNormalText]));
    // The menu empties the stored result once it has shown it, which is what keeps the next run
    // from telling it again.
    EXPECT_EQ(core::record.print_result[0], 0);
    // Starts the screen afresh, so that the message of the first run can't still stand on row 3;
    // an empty row then proves that the second run wrote nothing there.
    screen::headless_begin();
    EXPECT_EQ(run_menu({}), -1);
    EXPECT_EQ(text_at(3, 6), "");

    // A failed print gives a fixed message without the destination, in the error colour instead of
    // the normal one.
    set_print_result(core::record, core::PrintOutcome::kFailed, "|lp");
    EXPECT_EQ(run_menu({}), -1);
    EXPECT_EQ(text_at(3, 6), "Printer error - nothing more was printed");
    EXPECT_EQ(screen::headless_attribute(3, 6),
              static_cast<uint8_t>(core::record.colours[core::kErrorMessages]));
}

TEST_F(MainMenuTest, NewChartGoesThroughEraseIntoTheForm) {
    core::record.slot_empty[0] = 0;
    // Four bytes bring the closing null along with the three letters, so the name can be compared
    // as a string.
    std::memcpy(core::record.chart_input[0].name, "Old", 4);
    // The keys end at the question, which leaves it on the screen to be checked. The two runs
    // after this one answer it: n keeps the old name, y empties it and opens the form.
    EXPECT_EQ(run_menu({'1', screen::kKeyEnter}), -1);
    EXPECT_TRUE(screen_shows("Chart in memory - OK to Erase (Y/N)?"));
    EXPECT_EQ(run_menu({'1', screen::kKeyEnter, 'n'}), -1);
    EXPECT_STREQ(core::record.chart_input[0].name, "Old");
    EXPECT_EQ(run_menu({'1', screen::kKeyEnter, 'y'}), -1);
    EXPECT_EQ(text_at(17, 9), "Type the name of the client");
    EXPECT_EQ(core::record.chart_input[0].name[0], 0);
}

TEST_F(MainMenuTest, RecallKeepsTheRunningProgramDirectory) {
    // The copy becomes the environment in the file. It and the live record get different
    // directories, so the checks can tell which side a value came from.
    core::CoreRecord saved = core::record;
    std::strcpy(saved.program_dir, "/elsewhere/");
    std::strcpy(saved.program_dir_copy, "/elsewhere/");
    std::memcpy(saved.chart_input[0].name, "Recalled", 9);
    saved.colours[core::kNormalText] = 0x1E;
    // An assertion that ends the test, since the recall below means nothing without the file.
    ASSERT_TRUE(core::write_core_file("SMITH.COR", core::kCoreRecordSize, &saved));
    std::strcpy(core::record.program_dir, "/installed/");
    std::strcpy(core::record.program_dir_copy, "/installed/");

    // The 6 moves to the recall item, the first Enter opens it, and the second takes the file
    // offered without a name being typed.
    EXPECT_EQ(run_menu({'6', screen::kKeyEnter, screen::kKeyEnter}), -1);
    EXPECT_STREQ(core::record.chart_input[0].name, "Recalled");
    EXPECT_STREQ(core::record.program_dir, "/installed/");
    EXPECT_STREQ(core::record.program_dir_copy, "/installed/");
    EXPECT_EQ(screen::headless_attribute(6, 18), 0x1E);  // the menu in the recalled colours
}

TEST_F(MainMenuTest, SavingSaysWhereTheEnvironmentWent) {
    EXPECT_EQ(run_menu({'5', screen::kKeyEnter, screen::kKeyIns, 'M', 'U', 'M', 'B', 'A', 'I',
                        screen::kKeyEnter}),
              -1);
    EXPECT_EQ(text_at(3, 6), "Saved MUMBAI.COR");
    EXPECT_TRUE(std::filesystem::exists("MUMBAI.COR"));
    // This would be the typed name with two letters left standing behind it; the six typed letters
    // must be the whole name.
    EXPECT_FALSE(std::filesystem::exists("MUMBAIOR.COR"));
}

// The command file's lines are the user's standing choice over a recalled
// environment's; without a line the environment's choice is taken.
struct CommandFileAtRecall {
    const char* name;
    const char* command_file;  // null: none
    // Also decides whether the charts must be calculated again: they must when it differs from the
    // built-in ephemeris that is saved in the environment.
    int16_t expected_ephemeris;
    int16_t expected_years;    // saved with 4
    const char* message;       // null: none on the message line
};

// Joins the menu fixture to a table row, so that a test body can use both run_menu and GetParam.
class CommandFileAtRecallTest : public MainMenuTest,
                                public ::testing::WithParamInterface<CommandFileAtRecall> {};

TEST_P(CommandFileAtRecallTest, DecidesTheEphemeris) {
    const CommandFileAtRecall& c = GetParam();
    core::CoreRecord saved = core::record;
    saved.ephemeris = core::kBuiltinEphemeris;
    saved.years = 4;
    // The done flags are saved as 1, so a 0 after the recall shows that the recall itself cleared
    // them.
    for (int slot = 0; slot < core::kSlotCount; ++slot)
        saved.moment_done[slot] = saved.positions_done[slot] = saved.analysis_done[slot] = 1;
    ASSERT_TRUE(core::write_core_file("BUILTIN.COR", core::kCoreRecordSize, &saved));
    // Differs from the saved choice, so a built-in ephemeris found after the run can't simply be
    // what the live record held before.
    core::record.ephemeris = core::kPreciseEphemeris;
    // The stream is a temporary that closes at the end of this statement, so the command file is
    // complete before the menu runs.
    if (c.command_file != nullptr) std::ofstream("VORNEL.CMD") << c.command_file;

    EXPECT_EQ(run_menu({'6', screen::kKeyEnter, screen::kKeyEnter}), -1);
    EXPECT_EQ(core::record.ephemeris, c.expected_ephemeris);
    EXPECT_EQ(core::record.years, c.expected_years);
    // Only a different ephemeris makes the stored positions stale. In precise_line_holds precise
    // replaces built-in and the flags must be 0; in other_line_only the years go from 4 to 2 and
    // the flags must stay 1.
    const bool recalculated = c.expected_ephemeris != saved.ephemeris;
    for (int slot = 0; slot < core::kSlotCount; ++slot) {
        EXPECT_EQ(core::record.moment_done[slot], recalculated ? 0 : 1) << slot;
        EXPECT_EQ(core::record.positions_done[slot], recalculated ? 0 : 1) << slot;
        EXPECT_EQ(core::record.analysis_done[slot], recalculated ? 0 : 1) << slot;
    }
    // A null message expects an empty row. In builtin_line_agrees both lines name what the
    // environment already holds, so nothing was kept against it and nothing is told.
    EXPECT_EQ(text_at(3, 6), c.message == nullptr ? "" : c.message);
}

// The rows vary the way a line is written as well: CRLF line ends and a word without a value in
// the first, lower case and blanks round the equals sign in the second.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandFileAtRecallTest,
    ::testing::Values(
        CommandFileAtRecall{"precise_line_holds", "EPHEMERIS=PRECISE\r\nBRAMBEX\r\n",
                            core::kPreciseEphemeris, 4, "Kept from VORNEL.CMD: EPHEMERIS, BRAMBEX"},
        CommandFileAtRecall{"builtin_line_agrees", "ephemeris = builtin\nYEARS=4\n",
                            core::kBuiltinEphemeris, 4, nullptr},
        CommandFileAtRecall{"other_line_only", "YEARS=2\n", core::kBuiltinEphemeris, 2,
                            "Kept from VORNEL.CMD: YEARS"},
        CommandFileAtRecall{"no_command_file", nullptr, core::kBuiltinEphemeris, 4, nullptr}),
    CaseNameField{});

// The orbs and Fortune lines hold over a recalled environment too: the
// environment's table takes the file's orbs by pair, and its charts are
// calculated again.
TEST_F(MainMenuTest, OrbsAndFortuneLinesHoldAtARecall) {
    core::CoreRecord saved = core::record;
    for (int slot = 0; slot < core::kSlotCount; ++slot)
        saved.moment_done[slot] = saved.positions_done[slot] = saved.analysis_done[slot] = 1;
    ASSERT_TRUE(core::write_core_file("BUILTIN.COR", core::kCoreRecordSize, &saved));
    std::ofstream("VORNEL.CMD") << "ORBS=CON,8,3,6\r\nFORTUNE=SECT\r\n";

    EXPECT_EQ(run_menu({'6', screen::kKeyEnter, screen::kKeyEnter}), -1);
    EXPECT_EQ(core::record.orb_mode, core::kOrbsByPair);
    EXPECT_EQ(core::record.fortune_mode, core::kFortuneBySect);
    const core::AspectKind& con = core::record.aspect_kinds[0];
    // Packs the three orbs into one number, so that one check covers them all: 8, 3 and 6 give 800
    // + 30 + 6 = 836.
    EXPECT_EQ(con.orb_1 * 100 + con.orb_2 * 10 + con.orb_3, 836);
    // Saved as 1 above, so the 0 comes from the recall.
    EXPECT_EQ(core::record.moment_done[0], 0);
    EXPECT_EQ(text_at(3, 6), "Kept from VORNEL.CMD: ORBS, FORTUNE");
}

// An environment saved before the time convention was kept: noon typed as
// 12:00 AM, half past midnight as 12:30 PM of the day before, 3:00 PM.
TEST_F(MainMenuTest, RecalledOldEnvironmentKeepsEveryMoment) {
    core::CoreRecord saved = core::record;
    // The 0 marks the old way of typing the clock. The last value of the clocks below is the half
    // of the day, 0 for AM and 1 for PM.
    saved.time_convention = 0;
    set_chart_clock(saved.chart_input[0], {1990, 6, 15, 12, 0, 0});
    set_chart_clock(saved.chart_input[1], {1990, 6, 15, 12, 30, 1});
    set_event_clock(saved, {1990, 6, 15, 3, 0, 1});
    saved.slot_empty[0] = saved.slot_empty[1] = 0;
    ASSERT_TRUE(core::write_core_file("OLDCLOCK.COR", core::kCoreRecordSize, &saved));
    // The live record is on the new convention, and must still be so after a file that carries 0
    // has been taken.
    core::record.time_convention = 1;

    EXPECT_EQ(run_menu({'6', screen::kKeyEnter, screen::kKeyEnter}), -1);
    EXPECT_EQ(core::record.time_convention, 1);
    // Noon, typed as 12:00 AM, stays on its day and only changes its half to PM.
    EXPECT_EQ(chart_clock_of(core::record.chart_input[0]), (TypedClock{1990, 6, 15, 12, 0, 1}));
    // The old 12:30 PM came after 11:59 PM of the 15th, which is half past midnight on the 16th.
    // The day goes up by one and the half becomes AM, while hour and minute stay as typed.
    EXPECT_EQ(chart_clock_of(core::record.chart_input[1]), (TypedClock{1990, 6, 16, 12, 30, 0}));
    // 3:00 PM means the same in both conventions, so this clock must come back unchanged.
    EXPECT_EQ(event_clock_of(core::record), (TypedClock{1990, 6, 15, 3, 0, 1}));
}

// Joins rows 1 to 25 into one string, a line for each, so that a single comparison covers the
// whole screen and a failed check can print it.
std::string page() {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += screen::headless_row(row) + "\n";
    return text;
}

TEST_F(MainMenuTest, F1ChangesNothingAndF2ShowsTheMenuHelpAndGivesTheScreenBack) {
    // Points the record at the data directory of the source tree. snprintf cuts a path that is too
    // long for the field and still closes it with a null.
    std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/data/",
                  VORNEL_SOURCE_DIR);
    core::record.slot_empty[0] = 1;
    EXPECT_EQ(run_menu({}), -1);
    // The menu as drawn before any key is the page that F1, and F2 followed by Esc, must leave
    // behind.
    const std::string menu = page();
    EXPECT_EQ(run_menu({screen::kKeyF1}), -1);
    EXPECT_EQ(page(), menu);
    EXPECT_EQ(run_menu({screen::kKeyF2, screen::kKeyEsc}), -1);
    EXPECT_EQ(page(), menu);
    EXPECT_EQ(error_alarms(), 0u);
    // Without the Esc the keys run out while the help is up, so its text can be read.
    EXPECT_EQ(run_menu({screen::kKeyF2}), -1);
    EXPECT_TRUE(screen_shows("MAIN MENU"));
    EXPECT_TRUE(screen_shows("This is where every session starts."));
}

// A file the environment is saved to or recalled from, and what the menu says.
struct EnvironmentFault {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything; they reach the
    // live record through core::record.
    void (*make_fault)();
    std::vector<uint16_t> keys;
    const char* message;
};

class EnvironmentFaultTest : public MainMenuTest,
                             public ::testing::WithParamInterface<EnvironmentFault> {};

TEST_P(EnvironmentFaultTest, IsReportedAndTheRecordKept) {
    // Set before the fault is made, so that files built there from a copy of the record start from
    // this name.
    std::memcpy(core::record.chart_input[0].name, "Working", 8);
    GetParam().make_fault();
    EXPECT_EQ(run_menu(GetParam().keys), -1);
    EXPECT_TRUE(screen_shows(GetParam().message)) << page();
    EXPECT_TRUE(screen_shows("Vornel - Astrology Chart Generator"));
    EXPECT_STREQ(core::record.chart_input[0].name, "Working");
    // In the wrong-version case the refused file has the same name, Working, but version 204, so
    // it is this check that would notice the file being taken.
    EXPECT_EQ(core::record.core_version, core::kCoreVersion);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EnvironmentFaultTest,
    ::testing::Values(
        // A directory in the way of the new file.
        EnvironmentFault{
            "save_blocked",
            [] { std::filesystem::create_directories("NEW.COR/inside"); },
            {'5', screen::kKeyEnter, screen::kKeyIns, 'N', 'E', 'W', screen::kKeyEnter},
            "Could not write environment file: Is a directory"},
        EnvironmentFault{"recall_checksum_wrong",
                         [] { std::ofstream("BAD.COR") << std::string(3078, 'x'); },
                         {'6', screen::kKeyEnter, screen::kKeyEnter},
                         "Could not read environment file"},
        EnvironmentFault{"recall_too_short",
                         [] { std::ofstream("BAD.COR") << "short"; },
                         {'6', screen::kKeyEnter, screen::kKeyEnter},
                         "Could not read environment file"},
        // The work typed since the program began is not in VORNEL.COR yet:
        // a refused file must leave it as it is.
        EnvironmentFault{
            "recall_wrong_version",
            [] {
                core::CoreRecord saved = core::record;
                // Differs from the live name Working, so a record read again from VORNEL.COR would
                // fail the name check after the run.
                std::memcpy(saved.chart_input[0].name, "Saved", 6);
                ASSERT_TRUE(core::write_core_file("VORNEL.COR", core::kCoreRecordSize, &saved));
                core::CoreRecord old = core::record;
                // Everything else in the file equals the live record, so the version alone must
                // cause the refusal.
                old.core_version = 204;
                ASSERT_TRUE(core::write_core_file("OLD.COR", core::kCoreRecordSize, &old));
            },
            {'6', screen::kKeyEnter, screen::kKeyEnter},
            "Wrong version or file corrupt"},
        // A right checksum over a date no form could take.
        EnvironmentFault{"recall_impossible_values",
                         [] {
                             core::CoreRecord crafted = core::record;
                             // Marks the slot as holding a complete chart. Year and day are
                             // possible ones, which leaves the month as the value that the message
                             // has to name.
                             crafted.slot_valid[0] = 1;
                             crafted.chart_input[0].year = 1990;
                             crafted.chart_input[0].month = 13;
                             crafted.chart_input[0].day = 1;
                             ASSERT_TRUE(core::write_core_file("CRAFTED.COR",
                                                               core::kCoreRecordSize, &crafted));
                         },
                         {'6', screen::kKeyEnter, screen::kKeyEnter},
                         "No valid chart: chart A month is 13, not 1 to 12"}),
    CaseNameField{});

}  // namespace
