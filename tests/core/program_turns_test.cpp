/*
 * Runs a helper program several times through run_in_turn and checks that its successor is loaded
 * ahead, held back and then given the turn. WaitingProgram carries the successor's pid from one
 * run to the next. The helper takes its word from WORD.TXT and logs its pid, word and arguments to
 * TURNS.LOG, so the log shows which process ran and when it read the word.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/process.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string kTaker = std::string(VORNEL_TEST_BIN_DIR) + "/programs/test_program_turn_taker";

struct Turn {
    int pid;
    std::string line;  // WORD ARGS...
    // Lets whole logs be compared as vectors, pid and text together.
    bool operator==(const Turn&) const = default;
};

class ProgramTurns : public ScratchDirectory {
  protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        ASSERT_TRUE(fs::exists(kTaker)) << kTaker << " is not built";
        install();
    }
    void TearDown() override {
        // The waiting process must go before the scratch directory it was started from is removed.
        core::dismiss(waiting_);
        ScratchDirectory::TearDown();
    }

    // A new file under the program's name, as an installer puts it there.
    void install() {
        // Copying under another name and renaming gives TAKER.X a new file identity at once.
        // Writing over the old file would keep its identity, and can fail while that program is
        // running.
        fs::copy_file(kTaker, path("TAKER.NEW"), fs::copy_options::overwrite_existing);
        fs::rename(path("TAKER.NEW"), path("TAKER.X"));
    }

    core::SpawnResult run(const std::string& word) {
        // The word is passed in a file rather than as an argument because the successor already
        // has its arguments before the next word is known.
        std::ofstream("WORD.TXT") << word << '\n';
        return core::run_in_turn(path("TAKER.X"), {"TAKER.X", "-F", "*.COR", "-A"}, waiting_);
    }

    std::vector<Turn> turns() {
        std::ifstream log("TURNS.LOG");
        std::vector<Turn> found;
        for (std::string line; std::getline(log, line);) {
            std::istringstream fields(line);
            Turn turn{};
            fields >> turn.pid;
            // The pid is read first, then blanks are skipped and the rest of the line is kept:
            // "812 first -F" gives 812 and "first -F".
            std::getline(fields >> std::ws, turn.line);
            found.push_back(turn);
        }
        return found;
    }

    // A process that has ended but was not reaped still accepts signal 0, so true also means that
    // it was reaped.
    static bool gone(int pid) { return kill(pid, 0) == -1 && errno == ESRCH; }

    // Bounded wait for the loaded program to reach its turn's wait, where it
    // shows as "TAKER.X~".
    static bool waits_for_turn(int pid) {
        const std::string comm = "/proc/" + std::to_string(pid) + "/comm";
        // 500 tries of 10 ms give up after about five seconds. A process that has gone yields an
        // empty name and no match.
        for (int tries = 0; tries < 500; ++tries) {
            std::string name;
            std::getline(std::ifstream(comm), name);
            if (name == "TAKER.X~") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    core::WaitingProgram waiting_;
};

// The successor is loaded while its predecessor runs and reads its word
// only when handed the turn: had it run ahead, it would log "first".
TEST_F(ProgramTurns, TheSuccessorWaitsAndRunsAsIfStartedInItsTurn) {
    ASSERT_EQ(run("first"), core::SpawnResult::kOk);
    const int successor = waiting_.pid;
    ASSERT_GT(successor, 0);
    ASSERT_TRUE(waits_for_turn(successor));
    // Two processes exist by now, but the log has one line: the successor has not started its
    // work.
    ASSERT_EQ(turns().size(), 1u);
    const int fresh = turns()[0].pid;

    ASSERT_EQ(run("second"), core::SpawnResult::kOk);
    const std::vector<Turn> expected = {{fresh, "first -F *.COR -A"},
                                        {successor, "second -F *.COR -A"}};
    EXPECT_EQ(turns(), expected);
    EXPECT_GT(waiting_.pid, 0);
    // The second run used up the successor and loaded another one for a third turn.
    EXPECT_NE(waiting_.pid, successor);
}

TEST_F(ProgramTurns, AReplacedOrRemovedFileIsStartedAfreshAndTheWaitingOneNeverRuns) {
    struct Case {
        const char* what;
        bool removed;
        core::SpawnResult result;
        // A replaced file logs the first run and a fresh second one; a removed file logs just the
        // first.
        std::size_t runs;
    };
    const Case cases[] = {
        {"replaced", false, core::SpawnResult::kOk, 2},
        {"removed", true, core::SpawnResult::kNotFound, 1},
    };
    for (const Case& c : cases) {
        install();
        // Clearing the log makes the counts start at zero for each case.
        fs::remove(path("TURNS.LOG"));
        ASSERT_EQ(run("first"), core::SpawnResult::kOk) << c.what;
        const int dismissed = waiting_.pid;
        ASSERT_GT(dismissed, 0) << c.what;
        ASSERT_TRUE(waits_for_turn(dismissed)) << c.what;
        if (c.removed)
            fs::remove(path("TAKER.X"));
        else
            install();
        EXPECT_EQ(run("second"), c.result) << c.what;
        EXPECT_TRUE(gone(dismissed)) << c.what;
        const std::vector<Turn> logged = turns();
        EXPECT_EQ(logged.size(), c.runs) << c.what;
        for (const Turn& turn : logged) EXPECT_NE(turn.pid, dismissed) << c.what;
    }
}

// A program that does not take its turn (it knows nothing of it) is never
// loaded ahead, and neither is one that a dismissal ends before its turn.
TEST_F(ProgramTurns, OnlyAProgramThatTookItsTurnIsLoadedAhead) {
    EXPECT_EQ(core::run_in_turn("/bin/sh", {"sh", "-c", "echo ran >> TURNS.LOG"}, waiting_),
              core::SpawnResult::kOk);
    EXPECT_EQ(waiting_.pid, 0);

    ASSERT_EQ(run("first"), core::SpawnResult::kOk);
    const int dismissed = waiting_.pid;
    ASSERT_GT(dismissed, 0);
    ASSERT_TRUE(waits_for_turn(dismissed));
    core::dismiss(waiting_);
    EXPECT_EQ(waiting_.pid, 0);
    EXPECT_TRUE(gone(dismissed));
    // The lines are "ran" from the shell and "first" from the helper. "ran" has no pid, but
    // turns() still counts it, with pid 0.
    EXPECT_EQ(turns().size(), 2u);
}

}  // namespace
