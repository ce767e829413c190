/*
 * Runs frame::program_main inside the test process and checks what it draws, saves and answers
 * around a program body. A test sets body, calls Frame::run with one of two sets of hooks, then
 * looks at the headless page, the counters and the record on disk. SetUp stages the core file as a
 * switch from PRINT to DISPLAY, and the exit trap turns the end of the program into a
 * core::ProcessExit that run catches. The record in memory and the one in the file are separate
 * states, and many checks rest on how they differ. CommandShell calls frame::command_shell
 * directly, and the last test starts a real program through popen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/date_time_text.h"
#include "core/process.h"
#include "frame/frame.h"
#include "screen/headless.h"
#include "screen/terminal.h"
#include "tests/core/file_size_limit.h"
#include "tests/support/scratch_directory.h"

namespace {

// The body of the program under test, and what the frame did around it.
std::function<int()> body;
int body_calls = 0;
int exit_hook_calls = 0;

int run_body(int, char**) {
    // Counted before the body runs, so a body that reads body_calls sees the number of its own
    // call, starting at 1.
    ++body_calls;
    return body();
}

void count_exit_hook() {
    ++exit_hook_calls;
}

// The two sets differ in the name alone. The name decides what a body's 0 means: DISPLAY ends and
// names INPUT as the next program, while INPUT runs its body again.
const frame::ProgramHooks kDisplayHooks{"DISPLAY", run_body, count_exit_hook, nullptr};
const frame::ProgramHooks kInputHooks{"INPUT", run_body, count_exit_hook, nullptr};

// Stands in for screen::terminal_open. It reports success and leaves the reason string as it was,
// so the frame goes on to draw on the headless page.
bool headless_open(std::string&) {
    return true;
}

std::string page_text() {
    std::string text;
    // Rows count from 1. The newline after each row keeps a search from matching text that runs
    // over from one row into the next.
    for (int row = 1; row <= 25; ++row) text += screen::headless_row(row) + "\n";
    return text;
}

class Frame : public ScratchDirectory {
  protected:
    // The scratch folder comes first because save() writes the core file by its bare name into the
    // current folder. The default body returns 1, which leaves the system, so a test that sets no
    // body still ends.
    void SetUp() override {
        ScratchDirectory::SetUp();
        screen::headless_begin();
        core::set_exit_trap(true);
        frame::frame_terminal_open = headless_open;
        body = [] { return 1; };
        body_calls = 0;
        exit_hook_calls = 0;
        build_default_record(core::record);
        std::strcpy(core::record.next_program, "DISPLAY");
        std::strcpy(core::record.current_program, "PRINT");
        core::record.redraw_screen = 1;
        save();
    }

    void TearDown() override {
        // The opener and the exit trap are process-wide, so they are put back for whatever test
        // runs next in this binary.
        frame::frame_terminal_open = screen::terminal_open;
        core::set_exit_trap(false);
        ScratchDirectory::TearDown();
    }

    static void save() {
        ASSERT_TRUE(write_core_file(core::kCoreFileName, sizeof core::record, &core::record));
    }

    // Reads the file, not core::record, so a test sees what a following program would find. The
    // copy starts zeroed, and a failed read is reported without ending the test.
    static core::CoreRecord stored() {
        core::CoreRecord record{};
        EXPECT_TRUE(core::read_core_file(core::kCoreFileName, sizeof record, &record));
        return record;
    }

    // The exit code the program ended with.
    static int run(const frame::ProgramHooks& hooks) {
        char name[] = "PROGRAM.X";
        char* argv[] = {name, nullptr};
        try {
            // The program ends by throwing here, so there is no return value after the call. Other
            // exceptions pass through: a test that runs out of keys relies on
            // screen::KeysExhausted reaching it.
            frame::program_main(1, argv, hooks);
        } catch (const core::ProcessExit& exit) {
            return exit.code;
        }
    }
};

// The cases run in turn in one scratch folder, each putting its own fault in place of the last.
// The body counter is not reset between them, so it must stay 0 across all three.
TEST_F(Frame, AMissingDamagedOrForeignRecordEndsWithOneAndLeavesTheScreen) {
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"missing", [] { std::filesystem::remove(core::kCoreFileName); }},
        {"damaged",
         [] {
             write_bytes(core::kCoreFileName, {1, 2, 3, 4, 5});
         }},
        {"other version",
         [] {
             core::record.core_version = 204;
             save();
         }},
    };
    for (const Case& c : cases) {
        c.damage();
        screen::headless_begin();
        // Taken after the page is begun anew, so the comparison shows that a refused record draws
        // nothing at all.
        const std::string blank_page = page_text();
        EXPECT_EQ(run(kDisplayHooks), 1) << c.what;
        EXPECT_EQ(body_calls, 0) << c.what;
        EXPECT_EQ(page_text(), blank_page) << c.what;
    }
}

// A switch pays one durable save, at its end: the start changes the record
// in memory only.
TEST_F(Frame, StartDrawsTheScreenAndSetsTheChainFieldsWithoutSaving) {
    const std::vector<unsigned char> file_before = read_bytes(core::kCoreFileName);
    core::CoreRecord at_body{};
    std::vector<unsigned char> file_at_body;
    std::string row_1;
    int window_corner = 0;
    // The body takes the snapshots because they have to be caught between the start and the end.
    // Once run returns, the save at the end has changed the file and the screen has been cleared.
    body = [&] {
        at_body = core::record;
        file_at_body = read_bytes(core::kCoreFileName);
        row_1 = screen::headless_row(1);
        window_corner = screen::headless_character(4, 5);
        return 1;
    };
    EXPECT_EQ(run(kDisplayHooks), 0);
    EXPECT_EQ(body_calls, 1);
    // The file still says DISPLAY, PRINT and 1 for these three fields. In memory the start has
    // moved the program's name to current_program, emptied next_program and used up the redraw
    // request.
    EXPECT_STREQ(at_body.next_program, "");
    EXPECT_STREQ(at_body.current_program, "DISPLAY");
    EXPECT_EQ(at_body.redraw_screen, 0);
    EXPECT_EQ(file_at_body, file_before);
    EXPECT_NE(row_1.find("Brambex Publications"), std::string::npos) << row_1;
    EXPECT_NE(row_1.find("Vornel"), std::string::npos) << row_1;
    EXPECT_EQ(window_corner, 0xC9);
}

TEST_F(Frame, WithoutRedrawOnlyTheWorkWindowAndBannerAreDrawn) {
    core::record.redraw_screen = 0;
    save();
    std::string row_1;
    int window_corner = 0;
    body = [&] {
        row_1 = screen::headless_row(1);
        // Row 4 is the top edge of the work window. This test looks at its right end in column 76,
        // the one before at its left end in column 5.
        window_corner = screen::headless_character(4, 76);
        return 1;
    };
    EXPECT_EQ(run(kDisplayHooks), 0);
    EXPECT_EQ(row_1.find("Brambex Publications"), std::string::npos) << row_1;
    EXPECT_NE(row_1.find("Vornel"), std::string::npos) << row_1;
    EXPECT_EQ(window_corner, 0xBB);
}

TEST_F(Frame, LeavingTheSystemSavesTheQuitRequestAndClearsTheScreen) {
    char today[core::kDateTextBytes];
    core::today_text(today);
    EXPECT_EQ(run(kInputHooks), 0);
    const core::CoreRecord record = stored();
    EXPECT_EQ(record.quit_request, 1);
    EXPECT_EQ(record.stop_request, 0);
    EXPECT_STREQ(record.saved_date, today);
    EXPECT_EQ(exit_hook_calls, 1);
    // Spaces and the newlines added by page_text are all that may be left, so any other character
    // on the page fails the check.
    EXPECT_EQ(page_text().find_first_not_of(" \n"), std::string::npos) << page_text();
}

TEST_F(Frame, ChainingNamesTheNextProgramAndShowsLinking) {
    body = [] { return frame::chain_to("PRINT"); };
    EXPECT_EQ(run(kDisplayHooks), 0);
    const core::CoreRecord record = stored();
    EXPECT_STREQ(record.next_program, "PRINT");
    // This tells a switch from leaving: both save the record and call the exit hook, but leaving
    // also sets quit_request.
    EXPECT_EQ(record.quit_request, 0);
    EXPECT_EQ(exit_hook_calls, 1);
    EXPECT_NE(screen::headless_row(1).find("LINKING"), std::string::npos)
        << screen::headless_row(1);
    // Tests the top bit of the attribute alone, so the colours in the lower bits are free to
    // change.
    EXPECT_NE(screen::headless_attribute(1, 7) & 0x80, 0);
}

TEST_F(Frame, ChainingToItsOwnNameReturnsAndChangesNothing) {
    int result = -1;
    bool unchanged = false;
    body = [&] {
        // A byte-for-byte copy from just before the call. Comparing whole records catches a change
        // in any field, including the chain fields that a real switch would set.
        const core::CoreRecord before = core::record;
        result = frame::chain_to("DISPLAY");
        unchanged = std::memcmp(&before, &core::record, sizeof before) == 0;
        return 1;
    };
    EXPECT_EQ(run(kDisplayHooks), 0);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(unchanged);
}

TEST_F(Frame, ABodyReturningZeroGoesToInput) {
    // Calls 1 and 2 return 0 and call 3 returns 1. DISPLAY stops at the first 0, so its count is
    // 1; INPUT loops through both zeros and leaves on the third call, so its count is 3.
    body = [] { return body_calls < 3 ? 0 : 1; };
    EXPECT_EQ(run(kDisplayHooks), 0);
    EXPECT_EQ(body_calls, 1);
    EXPECT_STREQ(stored().next_program, "INPUT");

    // Without the reset the INPUT run would begin at 2 and reach the limit one call early.
    body_calls = 0;
    EXPECT_EQ(run(kInputHooks), 0);  // the input program runs its body again
    EXPECT_EQ(body_calls, 3);
    EXPECT_EQ(stored().quit_request, 1);
}

// The return type is spelled out because the body has no return statement: fatal_error does not
// come back.
TEST_F(Frame, AFatalErrorReportsOnThePageAndKeepsTheRecordOfTheStart) {
    body = []() -> int {
        std::strcpy(core::record.chart_input[0].name, "Changed by the body");
        std::strcpy(core::record.next_program, "PRINT");
        frame::fatal_error("MALLOC FAILURE", "shell1", 130);
    };
    EXPECT_EQ(run(kDisplayHooks), 0);
    EXPECT_EQ(exit_hook_calls, 0);
    const std::string page = page_text();
    for (const char* line : {"FATAL ERROR: MALLOC FAILURE", "  File shell1 line 130",
                             "  Report this information to Brambex Publications"})
        EXPECT_NE(page.find(line), std::string::npos) << line << "\n" << page;
    EXPECT_LT(page.find("FATAL ERROR"), page.find("File shell1"));
    // The file began with DISPLAY, PRINT and redraw 1, and the start does not save. Finding the
    // start's values here shows that the fatal error did write a record, but the one kept from the
    // start: neither the changed chart name nor PRINT got into it.
    const core::CoreRecord record = stored();
    EXPECT_STREQ(record.next_program, "");
    EXPECT_STREQ(record.current_program, "DISPLAY");
    EXPECT_EQ(record.redraw_screen, 0);
    EXPECT_STREQ(record.chart_input[0].name, "");
}

// A switch whose save fails keeps the program running with the record in
// memory, says why and sounds the alarm; the old file stays.
TEST_F(Frame, ARecordThatCannotBeSavedAtASwitchKeepsTheProgramRunning) {
    int chained = 0;
    std::string message;
    body = [&] {
        std::filesystem::remove(core::kCoreFileName);
        // A folder under the core file's name makes the save fail, and does so for root too, which
        // permission bits would not.
        std::filesystem::create_directory(core::kCoreFileName);
        std::strcpy(core::record.chart_input[0].name, "Edited, not saved");
        chained = frame::chain_to("PRINT");
        // Read inside the body, since leaving clears the page. The width of 38 is the exact length
        // of the expected message.
        message = screen::headless_text(3, 6, 38);
        // With the folder gone the save on leaving succeeds, which lets the test look at the
        // record in the file afterwards.
        std::filesystem::remove(core::kCoreFileName);
        return 1;
    };
    EXPECT_EQ(run(kDisplayHooks), 0);
    EXPECT_EQ(chained, -1);
    EXPECT_EQ(message, "Cannot save VORNEL.COR: Is a directory");
    ASSERT_EQ(screen::headless_beeps().size(), 2u);
    EXPECT_EQ(screen::headless_beeps()[0].frequency, 1200);
    EXPECT_EQ(screen::headless_beeps()[1].frequency, 650);
    const core::CoreRecord record = stored();
    EXPECT_STREQ(record.chart_input[0].name, "Edited, not saved");
    // The failed switch must take back the name PRINT, or the record saved on leaving would still
    // ask for that program.
    EXPECT_STREQ(record.next_program, "");
    EXPECT_EQ(record.quit_request, 1);
    EXPECT_EQ(exit_hook_calls, 1);
}

// Leaving asks first; No goes back into the program, Yes ends it unsaved and
// tells the launcher why.
TEST_F(Frame, LeavingWithARecordThatCannotBeSavedAsks) {
    // The body runs twice, once at the start and once after No. The second time, remove takes away
    // the empty folder of the first, so create_directory works again.
    body = [] {
        std::filesystem::remove(core::kCoreFileName);
        std::filesystem::create_directory(core::kCoreFileName);
        return 1;
    };
    screen::headless_push_keys({'n', 'y'});
    EXPECT_EQ(run(kInputHooks), 0);
    EXPECT_EQ(body_calls, 2);
    EXPECT_EQ(screen::headless_keys_left(), 0u);
    EXPECT_EQ(screen::take_ending_reason(), "Cannot save VORNEL.COR: Is a directory");
    // One call, although leaving was tried twice: the attempt answered with No must not run the
    // hook.
    EXPECT_EQ(exit_hook_calls, 1);
    EXPECT_TRUE(std::filesystem::is_directory(core::kCoreFileName));
}

TEST_F(Frame, AProgramThatCannotSaveItsWayBackWaitsAndTriesAgain) {
    body = [] {
        std::filesystem::remove(core::kCoreFileName);
        std::filesystem::create_directory(core::kCoreFileName);
        return 0;
    };
    // The key tries again and finds the folder still in the way; then the
    // program waits for the next key, its body not run again.
    screen::headless_push_keys({'x'});
    EXPECT_THROW(run(kDisplayHooks), screen::KeysExhausted);
    EXPECT_EQ(screen::headless_text(3, 6, 38), "Cannot save VORNEL.COR: Is a directory");
    // Two failed saves, the first and the one after the key, with two tones each.
    EXPECT_EQ(screen::headless_beeps().size(), 4u);
    EXPECT_EQ(body_calls, 1);
    EXPECT_EQ(exit_hook_calls, 0);
}

// The start writes nothing, so a record that cannot be written is found out
// by the save at the end, after the body has run: leaving asks, and Yes ends
// the program with the reason left for the launcher.
TEST_F(Frame, ARecordThatCannotBeSavedIsFoundOutAtTheEndAndLeavingAsks) {
    int code = 0;
    screen::headless_push_keys({'y'});
    // The limit stops writes and not reads, so the record still loads at the start although it is
    // larger than 1000 bytes. The key is queued beforehand because the question comes up inside
    // this call.
    ASSERT_NO_FATAL_FAILURE(run_with_file_size_limit(1000, [&] { code = run(kDisplayHooks); }));

    EXPECT_EQ(code, 0);
    EXPECT_EQ(body_calls, 1);
    EXPECT_EQ(exit_hook_calls, 1);
    EXPECT_FALSE(screen::headless_beeps().empty());
    EXPECT_EQ(screen::take_ending_reason(),
              "Cannot save VORNEL.COR: File too large - free some space");
}

class CommandShell : public Frame {
  protected:
    void TearDown() override {
        unsetenv("SHELL");
        Frame::TearDown();
    }

    // The message line after a shell run with SHELL set to shell.
    std::string run_shell(const std::string& shell) {
        // The 1 replaces a value already set, which is needed where one test runs several shells
        // in turn.
        setenv("SHELL", shell.c_str(), 1);
        frame::command_shell();
        return screen::headless_text(3, 6, 69);
    }
};

TEST_F(CommandShell, WritesTheDebugFileAndRestoresTheScreen) {
    // Set by hand because these tests call command_shell without going through program_main.
    frame::running_program = &kDisplayHooks;
    std::strcpy(core::record.dump_label, "shell test");
    screen::headless_begin();
    const std::string before = page_text();
    EXPECT_EQ(run_shell("/bin/true").find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(page_text(), before);
    core::CoreRecord dumped{};
    ASSERT_TRUE(core::read_core_file("DEBUG.COR", sizeof dumped, &dumped));
    // The label was set after SetUp saved the core file, so finding it here shows that the dump
    // comes from the record in memory.
    EXPECT_STREQ(dumped.dump_label, "shell test");
}

TEST_F(CommandShell, TellsWhyTheShellCouldNotStart) {
    // A file that exists but cannot be run, so that its message can be told from the one for a
    // missing shell.
    write_bytes("plain.txt", {'x'});
    struct Case {
        std::string shell;
        const char* message;  // empty: none
    };
    const Case cases[] = {
        {"/bin/false", ""},  // it started; how it ended is the user's business
        {"/no/such/shell", "Cannot find COMMAND.COM"},
        {path("plain.txt"), "Cannot execute COMMAND.COM"},
    };
    for (const Case& c : cases) {
        screen::headless_begin();
        const std::string line = run_shell(c.shell);
        // The line must begin with the message and be blank after it. For an empty message the
        // first check compares nothing and the second demands a wholly blank line.
        EXPECT_EQ(line.substr(0, std::strlen(c.message)), c.message) << c.shell;
        EXPECT_EQ(line.find_first_not_of(' ', std::strlen(c.message)), std::string::npos)
            << c.shell << ": " << line;
    }
}

}  // namespace

namespace {

using FrameWithoutTerminal = ScratchDirectory;

// A real program on the frame, started with no terminal to draw on.
TEST_F(FrameWithoutTerminal, SaysSoAndEnds) {
    // A sound record leaves the terminal as the one thing that can stop the program.
    build_default_record(core::record);
    ASSERT_TRUE(write_core_file(core::kCoreFileName, sizeof core::record, &core::record));
    const std::string program =
        std::string(VORNEL_TEST_BIN_DIR) + "/programs/test_program_chain_step";
    // The shell folds the error output into the pipe and then prints the exit code as text, so one
    // string holds both the message and "exit 1". The status from pclose would be that of echo, so
    // it is not looked at.
    std::FILE* output =
        popen(("'" + program + "' < /dev/null 2>&1; echo \"exit $?\"").c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, output) != nullptr) text += buffer;
    pclose(output);
    EXPECT_NE(text.find("terminal"), std::string::npos) << text;
    EXPECT_NE(text.find("exit 1"), std::string::npos) << text;
    core::CoreRecord after{};
    ASSERT_TRUE(core::read_core_file(core::kCoreFileName, sizeof after, &after));
    EXPECT_STREQ(after.current_program, "");  // it ended before taking the record over
}

}  // namespace
