// The core file under faults of the disk and of the process: a directory
// that cannot be written, a full disk, and a program killed while saving.
// In every case the old file stays whole and readable.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/process.h"
#include "frame/frame.h"
#include "screen/headless.h"
#include "screen/terminal.h"
#include "setup/setup_program.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/killed_child.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/small_disk.h"

namespace {

enum class DiskFault { kReadOnly, kFull };

int leave_at_once(int, char**) {
    return 1;
}
const frame::ProgramHooks kLeavingProgram = {"INPUT", leave_at_once, nullptr, nullptr};
bool terminal_stand_in(std::string&) {
    return true;
}

// The core file's directory on a small disk of its own.
class DiskFaultTest : public ScratchDirectory, public ::testing::WithParamInterface<DiskFault> {
  public:
    void inflict(DiskFault fault) {
        if (fault == DiskFault::kReadOnly)
            ASSERT_TRUE(disk_.make_read_only()) << std::strerror(errno);
        else
            ASSERT_TRUE(disk_.fill()) << "the disk did not fill";
    }
    // The record changed as a working program changes it before saving.
    static void change_record() {
        std::strcpy(core::record.chart_input[0].name, "CHANGED AND NOT SAVED");
    }

  protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        const std::string mount_point = path("disk");
        std::string reason;
        if (!disk_.mount_on(mount_point, reason)) GTEST_SKIP() << reason;
        ASSERT_EQ(chdir(mount_point.c_str()), 0);
        load_natal_fixture();
        ASSERT_TRUE(write_core_file(core::kCoreFileName, sizeof core::record, &core::record));
        old_bytes_ = read_bytes(core::kCoreFileName);
        screen::headless_begin();
        core::set_exit_trap(true);
        frame::frame_terminal_open = terminal_stand_in;
    }

    void TearDown() override {
        EXPECT_EQ(chdir(directory().c_str()), 0);
        disk_.unmount();
        ScratchDirectory::TearDown();
    }

    void expect_old_file_whole() {
        EXPECT_EQ(read_bytes(core::kCoreFileName), old_bytes_);
        static core::CoreRecord record;
        EXPECT_TRUE(core::read_core_file(core::kCoreFileName, sizeof record, &record));
    }

    SmallDisk disk_;
    std::vector<unsigned char> old_bytes_;
};

TEST_P(DiskFaultTest, WriteFailsAndKeepsTheOldFile) {
    inflict(GetParam());
    change_record();
    EXPECT_FALSE(write_core_file(core::kCoreFileName, sizeof core::record, &core::record));
    expect_old_file_whole();
}

// A working program that cannot save as it leaves asks first: No keeps it
// running with the reason on the message line, Yes ends it unsaved.
TEST_P(DiskFaultTest, LeavingAsksAndKeepsTheOldFile) {
    inflict(GetParam());
    char name[] = "INPUT.X";
    char* argv[] = {name, nullptr};
    screen::headless_push_keys({'n', 'y'});
    try {
        frame::program_main(1, argv, kLeavingProgram);
        FAIL() << "program_main returned";
    } catch (const core::ProcessExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(screen::headless_keys_left(), 0u);
    EXPECT_EQ(screen::take_ending_reason().rfind("Cannot save VORNEL.COR: ", 0), 0u);
    expect_old_file_whole();
}

// The disk fills (or turns read-only) while a program runs: a switch keeps
// the program and its record, says why; leaving then asks, and Yes ends the
// system unsaved with the reason for the launcher.
DiskFaultTest* running_test = nullptr;
int switch_result = 0;
std::string switch_message;
std::vector<unsigned char> bytes_at_fault;
int switch_then_leave(int, char**) {
    if (switch_result == 0) {
        bytes_at_fault = read_bytes(core::kCoreFileName);
        running_test->inflict(running_test->GetParam());
        DiskFaultTest::change_record();
        switch_result = frame::chain_to("DISPLAY");
        switch_message = screen::headless_text(3, 6, 69);
    }
    return 1;
}

TEST_P(DiskFaultTest, ASwitchThatCannotSaveKeepsTheProgramAndSaysWhy) {
    running_test = this;
    switch_result = 0;
    const frame::ProgramHooks hooks = {"INPUT", switch_then_leave, nullptr, nullptr};
    char name[] = "INPUT.X";
    char* argv[] = {name, nullptr};
    screen::headless_push_keys({'y'});
    try {
        frame::program_main(1, argv, hooks);
        FAIL() << "program_main returned";
    } catch (const core::ProcessExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    const std::string reason =
        GetParam() == DiskFault::kFull
            ? "Cannot save VORNEL.COR: No space left on device - free some space"
            : "Cannot save VORNEL.COR: Read-only file system";
    EXPECT_EQ(switch_result, -1);
    EXPECT_EQ(switch_message.substr(0, reason.size()), reason);
    EXPECT_STREQ(core::record.chart_input[0].name, "CHANGED AND NOT SAVED");
    EXPECT_EQ(screen::take_ending_reason(), reason);
    EXPECT_EQ(read_bytes(core::kCoreFileName), bytes_at_fault);
}

TEST_P(DiskFaultTest, SetupAnswersOneAndKeepsTheOldFile) {
    inflict(GetParam());
    char name[] = "SETUP.X";
    char directory[] = "/opt/vornel/";
    char* argv[] = {name, directory, nullptr};
    EXPECT_EQ(setup::run(2, argv), 1);
    expect_old_file_whole();
}

INSTANTIATE_TEST_SUITE_P(Faults, DiskFaultTest,
                         ::testing::Values(DiskFault::kReadOnly, DiskFault::kFull),
                         [](const ::testing::TestParamInfo<DiskFault>& info) {
                             return info.param == DiskFault::kReadOnly ? std::string("ReadOnly")
                                                                       : std::string("Full");
                         });

class KilledWhileSavingTest : public ScratchDirectory {};

// A child writes two records in turn as fast as it can and is killed at
// a random moment, again and again: the file always reads as one of them.
TEST_F(KilledWhileSavingTest, CoreFileAlwaysReadsAsOneWholeRecord) {
    static core::CoreRecord first, second, found;
    load_natal_fixture();
    first = core::record;
    load_comparative_fixture();
    second = core::record;
    ASSERT_TRUE(core::write_core_file(core::kCoreFileName, sizeof first, &first));

    std::mt19937 random(7);
    constexpr int kKills = 150;
    for (int kill_number = 0; kill_number < kKills; ++kill_number) {
        ASSERT_NO_FATAL_FAILURE(kill_child_during(200 + random() % 3000, [&](unsigned round) {
            core::write_core_file(core::kCoreFileName, sizeof first,
                                  (round % 2) ? &second : &first);
        }));
        ASSERT_TRUE(core::read_core_file(core::kCoreFileName, sizeof found, &found))
            << "after kill " << kill_number;
        const bool whole = std::memcmp(&found, &first, sizeof found) == 0 ||
                           std::memcmp(&found, &second, sizeof found) == 0;
        ASSERT_TRUE(whole) << "after kill " << kill_number;
    }
    // A kill between creating and renaming the temporary file leaves it
    // beside the core file; it never stands in for the record.
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().rfind(".~", 0) == 0) ++leftovers;
    std::printf(
        "[ faults   ] %d kills while saving, VORNEL.COR whole after each, %d temporary files "
        "left\n",
        kKills, leftovers);
}

}  // namespace
