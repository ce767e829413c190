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
#include "setup/setup_run.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/killed_child.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/small_disk.h"

namespace {

enum class DiskFault { kReadOnly, kFull };

int leave_at_once(int, char**) {
    return 1;
}
const ProgramHooks kLeavingProgram = {"INPUT", leave_at_once, nullptr, nullptr};
bool terminal_stand_in(std::string&) {
    return true;
}

// The core file's directory on a small disk of its own.
class DiskFaultTest : public ScratchDirectory, public ::testing::WithParamInterface<DiskFault> {
  protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        const std::string mount_point = path("disk");
        std::string reason;
        if (!disk_.mount_on(mount_point, reason)) GTEST_SKIP() << reason;
        ASSERT_EQ(chdir(mount_point.c_str()), 0);
        load_natal_fixture();
        ASSERT_TRUE(write_core_file(kCoreFileName, sizeof core, &core));
        old_bytes_ = read_bytes(kCoreFileName);
        headless_begin();
        set_exit_trap(true);
        frame_terminal_open = terminal_stand_in;
    }

    void TearDown() override {
        EXPECT_EQ(chdir(directory().c_str()), 0);
        disk_.unmount();
        ScratchDirectory::TearDown();
    }

    void inflict(DiskFault fault) {
        if (fault == DiskFault::kReadOnly)
            ASSERT_TRUE(disk_.make_read_only()) << std::strerror(errno);
        else
            ASSERT_TRUE(disk_.fill()) << "the disk did not fill";
    }

    // The record changed as a working program changes it before saving.
    static void change_record() { std::strcpy(core.chart_input[0].name, "CHANGED AND NOT SAVED"); }

    void expect_old_file_whole() {
        EXPECT_EQ(read_bytes(kCoreFileName), old_bytes_);
        static CoreRecord record;
        EXPECT_TRUE(read_core_file(kCoreFileName, sizeof record, &record));
    }

    SmallDisk disk_;
    std::vector<unsigned char> old_bytes_;
};

TEST_P(DiskFaultTest, WriteFailsAndKeepsTheOldFile) {
    inflict(GetParam());
    change_record();
    EXPECT_FALSE(write_core_file(kCoreFileName, sizeof core, &core));
    expect_old_file_whole();
}

// A working program that cannot save at its end sounds the error alarm and
// ends with code 1, which the launcher reports.
TEST_P(DiskFaultTest, ProgramEndingAlarmsAndExitsWithOne) {
    inflict(GetParam());
    char name[] = "INPUT.X";
    char* argv[] = {name, nullptr};
    try {
        program_main(1, argv, kLeavingProgram);
        FAIL() << "program_main returned";
    } catch (const ProcessExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    ASSERT_EQ(headless_beeps().size(), 2u);
    EXPECT_EQ(headless_beeps()[0].frequency, 1200);
    EXPECT_EQ(headless_beeps()[1].frequency, 650);
    expect_old_file_whole();
}

TEST_P(DiskFaultTest, SetupAnswersOneAndKeepsTheOldFile) {
    inflict(GetParam());
    char name[] = "SETUP.X";
    char directory[] = "/opt/vornel/";
    char* argv[] = {name, directory, nullptr};
    EXPECT_EQ(run_setup(2, argv), 1);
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
    static CoreRecord first, second, found;
    load_natal_fixture();
    first = core;
    load_comparative_fixture();
    second = core;
    ASSERT_TRUE(write_core_file(kCoreFileName, sizeof first, &first));

    std::mt19937 random(7);
    constexpr int kKills = 150;
    for (int kill_number = 0; kill_number < kKills; ++kill_number) {
        ASSERT_NO_FATAL_FAILURE(kill_child_during(200 + random() % 3000, [&](unsigned round) {
            write_core_file(kCoreFileName, sizeof first, (round % 2) ? &second : &first);
        }));
        ASSERT_TRUE(read_core_file(kCoreFileName, sizeof found, &found))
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
