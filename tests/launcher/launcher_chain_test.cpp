// The real launcher, with the real setup and the script-following test
// program under the names of the working programs, in a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "tests/launcher/pty_session.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Installed under several program names below. It follows the words of CHAIN.TXT and logs each
// step, so a test can lay down the whole course of a run in one line.
const std::string kStepProgram =
    std::string(VORNEL_TEST_BIN_DIR) + "/programs/test_program_chain_step";

// Gives each test a programs/ directory with the launcher and its programs, and a separate work/
// directory for the script, log, lock and core file. run_chain writes the script and starts the
// launcher, after which log_lines and record_reads show what happened.
class LauncherChain : public ScratchDirectory {
  protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        // The trailing slash matters: names are appended directly, and the record is expected to
        // hold the directory in this form.
        programs_ = path("programs") + "/";
        fs::create_directory(programs_);
        install(std::string(VORNEL_BIN_DIR) + "/vornel", "vornel");
        install(std::string(VORNEL_BIN_DIR) + "/SETUP.X", "SETUP.X");
        for (const char* name : {"INPUT.X", "DISPLAY.X", "PRINT.X", "TOOL.EXE"})
            install(kStepProgram, name);
        fs::create_directory(path("work"));
    }

    // A missing binary is a fatal failure, after which gtest skips the test body when this was
    // called from SetUp. The name may contain a subdirectory, which has to exist already.
    void install(const std::string& from, const std::string& name) {
        ASSERT_TRUE(fs::exists(from)) << from << " is not built";
        fs::copy_file(from, programs_ + name, fs::copy_options::overwrite_existing);
    }

    // Runs the launcher in work/ with the script; returns what it did.
    PtyRun run_chain(const std::string& script, const std::string& launcher = "") {
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the launcher starts.
        std::ofstream(path("work/CHAIN.TXT")) << script << '\n';
        return run_in_pty(path("work"), {launcher.empty() ? programs_ + "vornel" : launcher},
                          {"TERM=xterm"});
    }

    std::vector<std::string> log_lines() {
        std::ifstream log(path("work/CHAIN.LOG"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }

    bool record_reads(core::CoreRecord& record) {
        return core::read_core_file(path("work/VORNEL.COR").c_str(), sizeof record, &record);
    }

    std::string programs_;
};

// The message comes after the terminal has left the alternate screen.
void expect_error_at_end(const PtyRun& run, const std::string& text) {
    // The leading line feed makes sure the message starts a line of its own.
    const std::size_t message = run.output.rfind("\nERROR: " + text);
    ASSERT_NE(message, std::string::npos) << run.output;
    const std::size_t leave = run.output.rfind("\x1b[?1049l");
    // A launcher that fails before it takes over the screen never sends the leave sequence, so the
    // order is checked only if the sequence is there.
    if (leave != std::string::npos) {
        EXPECT_LT(leave, message);
    }
    EXPECT_EQ(run.exit_code, 1);
}

TEST_F(LauncherChain, RunsEachNamedProgramUntilTheUserLeaves) {
    const PtyRun run = run_chain("DISPLAY PRINT TOOL.EXE INPUT QUIT");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos);
    // Each line holds the program that ran, the script word it took and its arguments. INPUT
    // starts the chain and takes DISPLAY, DISPLAY takes PRINT, and so on until INPUT takes QUIT.
    // TOOL.EXE is started by its full name but logs itself as TOOL.
    const std::vector<std::string> expected = {
        "INPUT DISPLAY -F *.COR -A", "DISPLAY PRINT -F *.COR -A", "PRINT TOOL.EXE -F *.COR -A",
        "TOOL INPUT -F *.COR -A",    "INPUT QUIT -F *.COR -A",
    };
    EXPECT_EQ(log_lines(), expected);

    core::CoreRecord record{};
    ASSERT_TRUE(record_reads(record));
    EXPECT_EQ(record.quit_request, 1);
    EXPECT_STREQ(record.current_program, "INPUT");
    EXPECT_STREQ(record.program_dir, programs_.c_str());
    EXPECT_STREQ(record.program_dir_copy, programs_.c_str());
}

// INPUT takes the word INPUT and then, as INPUT again, DISPLAY, so naming itself neither ends the
// chain nor loses a step.
TEST_F(LauncherChain, ChainingToItselfGoesOnInTheSameProgram) {
    const PtyRun run = run_chain("INPUT DISPLAY QUIT");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"INPUT INPUT -F *.COR -A", "INPUT DISPLAY -F *.COR -A",
                                        "DISPLAY QUIT -F *.COR -A"}));
}

TEST_F(LauncherChain, AStopRequestEndsLikeQuitting) {
    const PtyRun run = run_chain("STOP");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(log_lines().size(), 1u);
}

// FATAL does not end the launcher: INPUT is started next though the script does not name it, and
// takes the remaining word QUIT.
TEST_F(LauncherChain, AFatalErrorComesBackInTheInputProgram) {
    const PtyRun run = run_chain("DISPLAY FATAL QUIT");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"INPUT DISPLAY -F *.COR -A", "DISPLAY FATAL -F *.COR -A",
                                        "INPUT QUIT -F *.COR -A"}));
}

// What the display program changed before the error is gone: the input
// program goes on from the record as it was when the display program started.
TEST_F(LauncherChain, AFatalErrorLeavesTheRecordOfTheFailingProgramsStart) {
    const PtyRun run = run_chain("DISPLAY MARK FATAL QUIT");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"INPUT DISPLAY -F *.COR -A", "DISPLAY MARK -F *.COR -A",
                                        "DISPLAY FATAL -F *.COR -A", "INPUT QUIT -F *.COR -A"}));
    core::CoreRecord record{};
    ASSERT_TRUE(record_reads(record));
    // The name is empty again, while the program name and quit request come from the INPUT run
    // that followed the error.
    EXPECT_STREQ(record.chart_input[0].name, "");
    EXPECT_STREQ(record.current_program, "INPUT");
    EXPECT_EQ(record.quit_request, 1);
}

TEST_F(LauncherChain, FailuresEndWithTheirMessage) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"DISPLAY EXIT1", "Spawning Process"},
        {"NOSUCH", "Spawning Process"},
        {"DELETE", "No CORE File"},
        {"OLDVER", "Bad CORE Version"},
    };
    for (const Case& c : cases) {
        // Each case starts without the log and core file of the one before, so setup has to build
        // a new record.
        fs::remove(path("work/CHAIN.LOG"));
        fs::remove(path("work/VORNEL.COR"));
        SCOPED_TRACE(c.script);
        expect_error_at_end(run_chain(c.script), c.message);
    }
}

// A program that ends without handing on (its record still naming it) is
// not started again for ever; one that was killed is said to be.
TEST_F(LauncherChain, AProgramThatReturnsWithoutHandingOnOrIsKilledIsNamed) {
    // The launcher has to notice that the record still names DISPLAY; starting it again would loop
    // without end. The log shows a single DISPLAY run.
    expect_error_at_end(run_chain("DISPLAY RETURN"),
                        "DISPLAY.X returned without handing on: VORNEL.COR is as it was and "
                        "names it next");
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"INPUT DISPLAY -F *.COR -A",
                                                     "DISPLAY RETURN -F *.COR -A"}));
    fs::remove(path("work/CHAIN.LOG"));
    expect_error_at_end(run_chain("DISPLAY KILL9"), "DISPLAY.X was ended by signal 9");
}

// A second copy in the same folder touches nothing: not the lock, not the
// core file; once the first has ended, the folder is free again and its lock
// file gone.
TEST_F(LauncherChain, ASecondCopyInTheSameFolderIsRefused) {
    const std::string lock_file = path("work/VORNEL.LCK");
    // The test plays the first copy: it holds the lock through its own descriptor and writes a
    // made-up process number, which the refusal must quote from the file.
    const int held = open(lock_file.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    ASSERT_EQ(write(held, "4242\n", 5), 5);
    expect_error_at_end(run_chain("QUIT"),
                        "Vornel is already running in this folder (process 4242)");
    EXPECT_TRUE(log_lines().empty());
    EXPECT_FALSE(fs::exists(path("work/VORNEL.COR")));
    std::ifstream lock(lock_file);
    std::string pid;
    lock >> pid;
    EXPECT_EQ(pid, "4242");
    // Closing the descriptor drops the lock but leaves the file, so the next run has to take over
    // an existing lock file and delete it when it ends.
    close(held);

    EXPECT_EQ(run_chain("QUIT").exit_code, 0);
    EXPECT_EQ(log_lines().size(), 1u);
    EXPECT_FALSE(fs::exists(lock_file));
}

// The first run must delete the unreadable file as well as report it; otherwise the second would
// meet it again. With the file gone, setup builds a new record with version 205 and an empty slot
// 0.
TEST_F(LauncherChain, AnUnreadableCoreFileIsDeletedAndRebuiltNextTime) {
    expect_error_at_end(run_chain("CORRUPT"), "Cannot Read CORE File");
    EXPECT_FALSE(fs::exists(path("work/VORNEL.COR")));

    fs::remove(path("work/CHAIN.LOG"));
    EXPECT_EQ(run_chain("QUIT").exit_code, 0);
    core::CoreRecord record{};
    ASSERT_TRUE(record_reads(record));
    EXPECT_EQ(record.core_version, 205);
    EXPECT_EQ(record.slot_empty[0], 1);
}

// Programs come from the program directory only.
TEST_F(LauncherChain, ANameWithAPathIsRefused) {
    fs::create_directory(programs_ + "SUB");
    // The program really exists at this path, so the refusal is due to the path in the name and
    // not to a missing file. The one log line is that of INPUT, which asked for it.
    install(kStepProgram, "SUB/INPUT.X");
    expect_error_at_end(run_chain("SUB/INPUT"), "Spawning Process");
    EXPECT_EQ(log_lines().size(), 1u);
}

TEST_F(LauncherChain, SetupThatCannotSaveSaysWhichFileAndWhy) {
    // A directory in the place of the core file makes saving fail even for a user whom file
    // permissions would not stop.
    fs::create_directory(path("work/VORNEL.COR"));
    expect_error_at_end(run_chain("QUIT"),
                        "Calling Setup - Cannot save VORNEL.COR: Is a directory");
    EXPECT_TRUE(log_lines().empty());
}

// Without SETUP.X the launcher must stop before INPUT starts, which the empty log shows.
TEST_F(LauncherChain, SetupThatCannotStartStopsTheLauncher) {
    fs::remove(programs_ + "SETUP.X");
    expect_error_at_end(run_chain("QUIT"), "Calling Setup");
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(LauncherChain, AProgramDirectoryOfMoreThan78CharactersIsRefused) {
    // Seven characters are added at a time, so a shorter path ends at 79 to 85 characters, slash
    // included. Only the launcher is copied there, so the length has to be refused before SETUP.X
    // is looked for.
    std::string deep = programs_;
    while (deep.size() <= 78) deep += "deeper/";
    fs::create_directories(deep);
    fs::copy_file(programs_ + "vornel", deep + "vornel");
    expect_error_at_end(run_chain("QUIT", deep + "vornel"), "Path name too long");
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(LauncherChain, ProgramsAreFoundThroughASymbolicLinkAndOnThePath) {
    fs::create_directory(path("bin"));
    // Only the link lies in bin/, so the launcher must follow it to its real directory to find the
    // other programs.
    fs::create_symlink(programs_ + "vornel", path("bin/vornel"));
    EXPECT_EQ(run_chain("QUIT", path("bin/vornel")).exit_code, 0);

    fs::remove(path("work/CHAIN.LOG"));
    std::ofstream(path("work/CHAIN.TXT")) << "QUIT\n";
    const std::string search_path = "PATH=" + path("bin") + ":/usr/bin:/bin";
    // Started by bare name, the launcher has no directory in its first argument and must be found
    // through PATH, then through the link. run_chain cannot pass a PATH, so the script is written
    // by hand above.
    const PtyRun run = run_in_pty(path("work"), {"vornel"}, {"TERM=xterm", search_path});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(log_lines().size(), 1u);
}

// The two questions are answered before the terminal is taken or setup
// runs: without a terminal, and leaving the folder untouched.
TEST_F(LauncherChain, AnswersHelpAndVersionWithoutStarting) {
    struct Case {
        const char* argument;
        const char* start;
    };
    for (const Case& c : {Case{"--help", "Usage: vornel [--help | --version]\n"},
                          Case{"--version", "vornel 2.05 BETA\n"}}) {
        SCOPED_TRACE(c.argument);
        // Runs through a shell with input from /dev/null and both outputs in the pipe, so no
        // terminal is attached to them.
        const std::string command = "cd '" + path("work") + "' && '" + programs_ + "vornel' " +
                                    c.argument + " < /dev/null 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        // ch is an int so that EOF stays distinct from each byte value.
        for (int ch; (ch = std::fgetc(pipe)) != EOF;) output.push_back(static_cast<char>(ch));
        EXPECT_EQ(pclose(pipe), 0);
        // rfind with position 0 can match at the very start alone, so this tests for a prefix;
        // help text may follow the usage line.
        EXPECT_EQ(output.rfind(c.start, 0), 0u) << output;
        EXPECT_FALSE(fs::exists(path("work/VORNEL.COR"))) << "setup must not run";
    }
}

}  // namespace
