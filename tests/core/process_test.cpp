/*
 * Runs real child processes to check how core starts programs, waits for them and behaves when a
 * signal ends it. The process tests work in a scratch directory, where small shell scripts leave
 * files that the test reads afterwards. Whatever would end the test program itself, such as a
 * fatal signal, happens in a forked child whose exit status is then examined. The last two tests
 * cover the program's own directory and the trap that turns the end of the process into an
 * exception.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/process.h"
#include "tests/support/scratch_directory.h"

namespace {

using Processes = ScratchDirectory;

TEST_F(Processes, SpawnResultsTellHowTheProgramEnded) {
    write_bytes("plain.txt", {'x'});
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::string> argv;
        core::SpawnResult result;
    };
    const Case cases[] = {
        {"ends with 0", "/bin/sh", {"sh", "-c", "exit 0"}, core::SpawnResult::kOk},
        {"ends with 1", "/bin/sh", {"sh", "-c", "exit 1"}, core::SpawnResult::kEndedBadly},
        {"killed by a signal",
         "/bin/sh",
         {"sh", "-c", "kill -TERM $$"},
         core::SpawnResult::kEndedBadly},
        {"missing", "./NOPE.X", {"NOPE.X"}, core::SpawnResult::kNotFound},
        {"not executable", "./plain.txt", {"plain.txt"}, core::SpawnResult::kNotExecutable},
    };
    for (const Case& c : cases) EXPECT_EQ(core::run_and_wait(c.path, c.argv), c.result) << c.what;
}

TEST_F(Processes, ArgumentsArriveUnchanged) {
    // With sh -c the first word after the script becomes $0 and the rest become $@. printf repeats
    // its format for each of them, so the bars show where one argument ends, and an expanded *.COR
    // would show as well.
    ASSERT_EQ(core::run_and_wait("/bin/sh", {"sh", "-c", "printf '%s|' \"$0\" \"$@\" > args.txt",
                                             "zero", "-F", "*.COR", "-A"}),
              core::SpawnResult::kOk);
    const std::vector<unsigned char> bytes = read_bytes("args.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "zero|-F|*.COR|-A|");
}

// A helper run quietly: nothing of it reaches our streams; what it says on
// standard error comes back, however much, and its ending as before.
TEST_F(Processes, AQuietHelperGivesBackItsErrorsAndLeavesOurStreamsAlone) {
    std::string errors;
    // Our standard output and error into a file for the while.
    std::fflush(nullptr);
    // The saved copies are needed to put the test's own output back; until then a failure message
    // would land in ours.txt.
    const int saved_out = ::dup(1), saved_err = ::dup(2);
    const int ours = ::open("ours.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(ours, 0);
    ::dup2(ours, 1);
    ::dup2(ours, 2);
    // The script writes to both streams and reads a line, so one run covers dropped output, empty
    // input, captured errors and a nonzero ending.
    const core::SpawnResult said = core::run_quietly(
        "/bin/sh", {"sh", "-c", "echo out; read line; echo \"why: $line\" >&2; exit 3"}, errors);
    ::dup2(saved_out, 1);
    ::dup2(saved_err, 2);
    for (int descriptor : {ours, saved_out, saved_err}) ::close(descriptor);
    EXPECT_EQ(said, core::SpawnResult::kEndedBadly);
    EXPECT_EQ(errors, "why: \n");  // standard input is empty
    EXPECT_TRUE(read_bytes("ours.txt").empty());
    // 200000 bytes are more than a pipe holds by default on Linux, so this ends only if the errors
    // are read while the helper still runs.
    EXPECT_EQ(core::run_quietly("/bin/sh",
                                {"sh", "-c", "head -c 200000 /dev/zero | tr '\\0' x >&2"}, errors),
              core::SpawnResult::kOk);
    EXPECT_EQ(errors, std::string(200000, 'x'));
    EXPECT_EQ(core::run_quietly("./NOPE.X", {"NOPE.X"}, errors), core::SpawnResult::kNotFound);
    // The string still held 200000 characters from the run before, so a start that fails must
    // clear it too.
    EXPECT_EQ(errors, "");
}

// While a child runs, Ctrl-C and Ctrl-\ are the child's business alone; the
// child itself gets them with their default effect.
TEST_F(Processes, KeyboardSignalsReachOnlyTheChild) {
    // $PPID is this test program: were the two signals not held off during the wait, their default
    // effect would end the whole test run.
    EXPECT_EQ(
        core::run_and_wait("/bin/sh", {"sh", "-c", "kill -INT $PPID; kill -QUIT $PPID; exit 0"}),
        core::SpawnResult::kOk);
    EXPECT_EQ(core::run_and_wait("/bin/sh", {"sh", "-c", "kill -INT $$; exit 0"}),
              core::SpawnResult::kEndedBadly);
}

TEST_F(Processes, AnEndingSignalIsPassedOnToTheRunningProgramFirst) {
    // The waiter is a process of its own because SIGHUP is meant to end it.
    const pid_t waiter = fork();
    ASSERT_GE(waiter, 0);
    if (waiter == 0) {
        // exec keeps the shell's process number, so the number in child.pid is that of the running
        // sleep.
        core::run_and_wait("/bin/sh", {"sh", "-c", "echo $$ > child.pid; exec sleep 60"});
        _exit(0);
    }
    // Bounded wait for the program under the waiter to have started.
    for (int tries = 0; tries < 500 && !std::filesystem::exists("child.pid"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pid_t child = 0;
    // The shell creates the file before it writes the number, so an existing file may still be
    // empty. A failed read leaves child at 0 and the loop tries again, for about five seconds at
    // most.
    for (int tries = 0; tries < 500 && child <= 0; ++tries) {
        std::ifstream("child.pid") >> child;
        if (child <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(child, 0);

    ASSERT_EQ(kill(waiter, SIGHUP), 0);
    int status = 0;
    ASSERT_EQ(waitpid(waiter, &status, 0), waiter);
    // The waiter must die of SIGHUP itself; an ordinary exit, even with an error code, would not
    // pass.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP);
    // The waiter reaped its program before it ended: nothing is left running.
    EXPECT_EQ(kill(child, 0), -1);
    // Signal 0 only asks whether the process exists. One that has ended but was not reaped would
    // still be found, so ESRCH means it is entirely gone.
    EXPECT_EQ(errno, ESRCH);
}

// Handler of the forked child. Its exit code 3 differs from the 0 after raise, so the parent can
// tell that the handler ran to its end.
void act_and_end(int) {
    core::run_ending_signal_actions();
    _exit(3);
}

// A child that arms the ending write with bytes (or arms and then stops it)
// and is ended by SIGTERM; its exit code.
int end_child_by_signal(const std::string& bytes, bool stop_again) {
    const pid_t child = fork();
    if (child == 0) {
        // Static, so that the bytes handed over by pointer are still there when the handler writes
        // them.
        static std::string kept;
        kept = bytes;
        core::write_at_ending_signal("STATE.COR", kept.data(), kept.size());
        // A null path takes back the write armed just before.
        if (stop_again) core::write_at_ending_signal(nullptr, nullptr, 0);
        signal(SIGTERM, act_and_end);
        // raise returns only after the handler has, and act_and_end never returns, so the exit
        // with 0 is reached only if the handler did not run.
        raise(SIGTERM);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Processes, AnEndingSignalPutsTheArmedFileInPlaceWhole) {
    write_bytes("STATE.COR", {'o', 'l', 'd'});
    ASSERT_EQ(end_child_by_signal("state of the start", false), 3);
    const std::vector<unsigned char> got = read_bytes("STATE.COR");
    EXPECT_EQ(std::string(got.begin(), got.end()), "state of the start");
    // One entry in the directory means STATE.COR alone: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);

    // Armed and then stopped, the write must not happen, so the file keeps the text of the first
    // run.
    ASSERT_EQ(end_child_by_signal("not wanted", true), 3);
    const std::vector<unsigned char> kept = read_bytes("STATE.COR");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "state of the start");
}

TEST(ProgramDirectory, IsTheRunningExecutablesDirectory) {
    char executable[PATH_MAX] = {};
    // readlink adds no terminator; the byte held back from its size stays zero and ends the
    // string.
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
    std::string expected = executable;
    // Erasing starts after the last slash, so "/a/b/tests" becomes "/a/b/" with its slash kept.
    expected.erase(expected.rfind('/') + 1);
    EXPECT_EQ(core::own_program_directory("whatever"), expected);
    EXPECT_EQ(expected.back(), '/');
}

TEST(EndProcess, UnderTheTrapThrowsTheCode) {
    core::set_exit_trap(true);
    for (int code : {0, 1}) {
        // -1 is neither of the codes tried, so it shows when nothing was thrown.
        int caught = -1;
        try {
            core::end_process(code);
        } catch (const core::ProcessExit& exit) {
            caught = exit.code;
        }
        EXPECT_EQ(caught, code);
    }
    // The trap stays set after the loop, so it is taken off here before other tests run.
    core::set_exit_trap(false);
}

}  // namespace
