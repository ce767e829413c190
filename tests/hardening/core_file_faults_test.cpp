// The core file under faults of the disk and of the process: a directory
// that cannot be written, a full disk, and a program killed while saving.
// In every case the old file stays whole and readable.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include "tests/support/scratch_directory.h"

namespace {

enum class DiskFault { kReadOnly, kFull };

int leave_at_once(int, char**) {
    return 1;
}
const ProgramHooks kLeavingProgram = {"INPUT", leave_at_once, nullptr, nullptr};
bool terminal_stand_in(std::string&) {
    return true;
}

// A small file system of its own for the core file's directory, which
// can be made read-only or filled up. Needs root and a working mount; the
// permission bits alone stop no root process.
class DiskFaultTest : public ScratchDirectory, public ::testing::WithParamInterface<DiskFault> {
  protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        mount_point_ = path("disk");
        ASSERT_EQ(mkdir(mount_point_.c_str(), 0755), 0);
        if (geteuid() != 0 || mount("tmpfs", mount_point_.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "a small tmpfs needs root and mount: " << std::strerror(errno);
        mounted_ = true;
        ASSERT_EQ(chdir(mount_point_.c_str()), 0);
        load_natal_fixture();
        ASSERT_TRUE(write_core_file(kCoreFileName, sizeof core, &core));
        old_bytes_ = read_bytes(kCoreFileName);
        headless_begin();
        set_exit_trap(true);
        frame_terminal_open = terminal_stand_in;
    }

    void TearDown() override {
        if (mounted_) {
            EXPECT_EQ(chdir(directory().c_str()), 0);
            umount2(mount_point_.c_str(), MNT_DETACH);
        }
        ScratchDirectory::TearDown();
    }

    void inflict(DiskFault fault) {
        if (fault == DiskFault::kReadOnly) {
            ASSERT_EQ(
                mount(nullptr, mount_point_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
            return;
        }
        std::FILE* filler = std::fopen("FILLER", "wb");
        ASSERT_NE(filler, nullptr);
        const char block[512] = {};
        while (std::fwrite(block, 1, sizeof block, filler) == sizeof block) {
        }
        std::fclose(filler);
        std::FILE* probe = std::fopen("PROBE", "wb");
        const bool room_left =
            probe != nullptr && std::fputc('x', probe) != EOF && std::fflush(probe) == 0;
        if (probe != nullptr) std::fclose(probe);
        ASSERT_FALSE(room_left) << "the disk did not fill";
    }

    // The record changed as a working program changes it before saving.
    static void change_record() { std::strcpy(core.chart_input[0].name, "CHANGED AND NOT SAVED"); }

    void expect_old_file_whole() {
        EXPECT_EQ(read_bytes(kCoreFileName), old_bytes_);
        static CoreRecord record;
        EXPECT_TRUE(read_core_file(kCoreFileName, sizeof record, &record));
    }

    std::string mount_point_;
    bool mounted_ = false;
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
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned i = 0;; ++i)
                write_core_file(kCoreFileName, sizeof first, (i % 2) ? &second : &first);
        }
        usleep(200 + random() % 3000);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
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
