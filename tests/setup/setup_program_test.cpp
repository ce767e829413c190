/*
 * Runs the setup program as a whole in a scratch directory and judges it by what it leaves behind:
 * the core file, the error log, the screen and its exit status. A typical test stores a record or
 * writes VORNEL.CMD, calls run and reads the core file back. Together the tests fix the start
 * sequence: keep or rebuild the record, convert its time convention, reset the start fields and
 * apply the command file. They also cover the sweep of temporary files left by dead writers.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/colour_sets.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "screen/headless.h"
#include "setup/setup_program.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/scratch_directory.h"

namespace {

class Setup : public ScratchDirectory {
  protected:
    void SetUp() override {
        // This override hides the base version, so the base must be called by name for the scratch
        // directory to be prepared.
        ScratchDirectory::SetUp();
        screen::headless_begin();
    }

    int run(const char* directory) {
        char program[] = "SETUP.X";
        // argv needs writable characters, so the directory is copied into a string that lives
        // until setup returns. The null at the end follows the convention for main.
        std::string argument = directory;
        char* argv[] = {program, argument.data(), nullptr};
        return setup::run(2, argv);
    }

    core::CoreRecord stored() {
        core::CoreRecord record{};
        // EXPECT is used because ASSERT works only in functions that return void. A failed read is
        // reported and the test goes on with the record, which starts zeroed.
        EXPECT_TRUE(core::read_core_file(core::kCoreFileName, sizeof record, &record));
        return record;
    }

    void store(const core::CoreRecord& record) {
        ASSERT_TRUE(core::write_core_file(core::kCoreFileName, sizeof record, &record));
    }
};

std::string screen_text() {
    std::string text;
    // Rows count from 1. The line end after each row keeps a search from matching text that runs
    // from one row into the next.
    for (int row = 1; row <= 25; ++row) text += screen::headless_row(row) + "\n";
    return text;
}

TEST_F(Setup, ShowsTheTitleImage) {
    ASSERT_EQ(run("/opt/vornel/"), 0);
    // The double frame round the whole screen.
    EXPECT_EQ(screen::headless_character(1, 1), 0xC9);
    EXPECT_EQ(screen::headless_character(1, 40), 0xCD);
    EXPECT_EQ(screen::headless_character(1, 80), 0xBB);
    EXPECT_EQ(screen::headless_character(13, 1), 0xBA);
    EXPECT_EQ(screen::headless_character(13, 80), 0xBA);
    EXPECT_EQ(screen::headless_character(25, 1), 0xC8);
    EXPECT_EQ(screen::headless_character(25, 80), 0xBC);

    const std::string text = screen_text();
    for (const char* line :
         {"Astrology Chart Generator", "Version 2.05 BETA", "Brambex Publications"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    // The name in block letters, in a colour of its own.
    int blocks = 0;
    // Rows 6 to 16 and columns 2 to 79 leave out the frame. The count just has to pass 100, so
    // small changes to the lettering do not break the test.
    for (int row = 6; row <= 16; ++row)
        for (int column = 2; column < 80; ++column)
            blocks += screen::headless_character(row, column) == 0xDB ? 1 : 0;
    EXPECT_GT(blocks, 100);
    EXPECT_NE(screen::headless_attribute(3, 40), screen::headless_attribute(8, 12));
}

TEST_F(Setup, BuildsTheDefaultRecordWhenThereIsNone) {
    ASSERT_EQ(run("/opt/vornel/"), 0);
    const core::CoreRecord record = stored();
    EXPECT_EQ(record.core_version, 205);
    EXPECT_EQ(record.years, 3);
    // A sum of 2 stands for both slots being marked empty.
    EXPECT_EQ(record.slot_empty[0] + record.slot_empty[1], 2);
    EXPECT_STREQ(record.program_dir, "/opt/vornel/");
    EXPECT_STREQ(record.program_dir_copy, "/opt/vornel/");
    EXPECT_EQ(record.redraw_screen, 1);
    EXPECT_EQ(record.quit_request, 0);
}

TEST_F(Setup, KeepsAValidRecordButResetsTheStartFields) {
    core::CoreRecord kept;
    core::build_default_record(kept);
    std::strcpy(kept.chart_input[0].name, "Kept Chart");
    std::strcpy(kept.next_program, "DISPLAY");
    kept.slot_empty[0] = 0;
    // The start fields get the opposite of what setup must leave in them, so a field that was not
    // reset shows. The name, next program, slot mark and years are set to values a rebuilt record
    // would lose.
    kept.debug_dumps = 1;
    kept.quit_request = 1;
    kept.stop_request = 1;
    kept.redraw_screen = 0;
    kept.years = 5;
    store(kept);

    ASSERT_EQ(run("/new/place/"), 0);
    const core::CoreRecord record = stored();
    EXPECT_STREQ(record.chart_input[0].name, "Kept Chart");
    EXPECT_STREQ(record.next_program, "DISPLAY");
    EXPECT_EQ(record.slot_empty[0], 0);
    EXPECT_EQ(record.years, 5);
    // There is no command file here, so debug dumps end at 0. With BRAMBEX in the file they end at
    // 1, so the reset has to come before the command file is applied.
    EXPECT_EQ(record.debug_dumps, 0);
    EXPECT_EQ(record.quit_request, 0);
    EXPECT_EQ(record.stop_request, 0);
    EXPECT_EQ(record.redraw_screen, 1);
    EXPECT_STREQ(record.program_dir, "/new/place/");
}

TEST_F(Setup, ReplacesARecordOfAnotherVersionOrAnUnreadableFile) {
    core::CoreRecord old_layout;
    core::build_default_record(old_layout);
    // One version below the 205 that setup writes. The chart name shows whether the old record was
    // replaced or merely given a new number.
    old_layout.core_version = 204;
    std::strcpy(old_layout.chart_input[0].name, "Old Chart");
    store(old_layout);
    ASSERT_EQ(run(""), 0);
    EXPECT_EQ(stored().core_version, 205);
    EXPECT_STREQ(stored().chart_input[0].name, "");

    // Three bytes cannot hold a record, so setup has to fall back to the defaults and still end
    // with 0.
    write_bytes(core::kCoreFileName, {1, 2, 3});
    ASSERT_EQ(run(""), 0);
    EXPECT_EQ(stored().years, 3);

    // A right checksum over a value no screen could enter.
    core::CoreRecord crafted;
    core::build_default_record(crafted);
    std::strcpy(crafted.chart_input[0].name, "Crafted Chart");
    // The name must vanish along with the 99: the whole record is rebuilt, not just the bad field
    // corrected.
    crafted.years = 99;
    store(crafted);
    ASSERT_EQ(run(""), 0);
    EXPECT_EQ(stored().years, 3);
    EXPECT_STREQ(stored().chart_input[0].name, "");
}

// A record kept from before the time convention was stored gets the clock
// that means the same moment; a new record starts with the new convention.
TEST_F(Setup, ConvertsAnOldRecordToTheNewTimeConvention) {
    core::CoreRecord old_record;
    core::build_default_record(old_record);
    // The last day of the year is chosen so that the shift carries through day, month and year: 31
    // December 1990 with a last value of 1 becomes 1 January 1991 with 0, and 12:30 stays.
    set_chart_clock(old_record.chart_input[1], {1990, 12, 31, 12, 30, 1});
    store(old_record);
    ASSERT_EQ(run(""), 0);
    const TypedClock converted{1991, 1, 1, 12, 30, 0};
    EXPECT_EQ(stored().time_convention, 1);
    EXPECT_EQ(chart_clock_of(stored().chart_input[1]), converted);

    // Started again, the converted record is kept as it is.
    ASSERT_EQ(run(""), 0);
    // A second conversion would move the clock again. The stored time_convention of 1 marks the
    // record as already done.
    EXPECT_EQ(chart_clock_of(stored().chart_input[1]), converted);

    // Without a core file the next run has to build a new record, which must carry the new
    // convention from the start.
    std::filesystem::remove(core::kCoreFileName);
    ASSERT_EQ(run(""), 0);
    EXPECT_EQ(stored().time_convention, 1);
}

TEST_F(Setup, AppliesTheCommandFileAtEveryStart) {
    std::ofstream("VORNEL.CMD") << "COLOR\nYEARS=2\nBRAMBEX\nPRINTERON=27,69\n";
    ASSERT_EQ(run(""), 0);
    const core::CoreRecord record = stored();
    EXPECT_EQ(std::memcmp(record.colours, core::kColourSet, sizeof core::kColourSet), 0);
    EXPECT_EQ(record.years, 2);
    EXPECT_EQ(record.debug_dumps, 1);
    EXPECT_EQ(record.printer_on_codes[0], 27);
    EXPECT_EQ(record.printer_on_codes[1], 69);
    // The zero after 27 and 69 ends the list of codes.
    EXPECT_EQ(record.printer_on_codes[2], 0);
}

// Setup shows nothing, so a line it refuses goes to the error log.
TEST_F(Setup, RefusedCommandLinesGoToTheErrorLog) {
    std::ofstream("VORNEL.CMD") << "COLOR\nORBS=SQR,99\nORBS=SQR,7,2\n";
    ASSERT_EQ(run(""), 0);
    EXPECT_EQ(stored().aspect_kinds[3].orb_2, 2);
    std::ifstream log("VORNEL.ERR", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "\r\n<---NEW RUN--->\r\nVORNEL.CMD line 2: ORBS=SQR,99: orb outside 0-15");
    // Nothing refused, nothing logged.
    std::filesystem::remove("VORNEL.ERR");
    std::ofstream("VORNEL.CMD") << "ORBS=SQR,7,2\n";
    // The record already holds these orbs, so this run also shows that an accepted line without a
    // change is not logged.
    ASSERT_EQ(run(""), 0);
    EXPECT_FALSE(std::filesystem::exists("VORNEL.ERR"));
}

TEST_F(Setup, TheEphemerisLineChoosesTheEphemerisAndAChangeDropsTheCachedCharts) {
    const struct {
        const char* command_file;
        int16_t stored;
        int16_t expected;
        // Each line is judged by itself: PRECISE followed by BUILTIN ends at the value it began
        // with, yet the cache is dropped. A stored 7 is no known ephemeris, so setting BUILTIN
        // over it counts as a change.
        bool cache_dropped;
    } cases[] = {
        {"EPHEMERIS=PRECISE\n", core::kBuiltinEphemeris, core::kPreciseEphemeris, true},
        {"ephemeris = precise\n", core::kBuiltinEphemeris, core::kPreciseEphemeris, true},
        {"EPHEMERIS=BUILTIN\n", core::kPreciseEphemeris, core::kBuiltinEphemeris, true},
        {"EPHEMERIS=PRECISE\n", core::kPreciseEphemeris, core::kPreciseEphemeris, false},
        {"YEARS=2\n", core::kPreciseEphemeris, core::kPreciseEphemeris, false},
        {"EPHEMERIS=SWISS\n", core::kPreciseEphemeris, core::kPreciseEphemeris, false},
        {"EPHEMERIS PRECISE\n", core::kBuiltinEphemeris, core::kBuiltinEphemeris, false},
        {"EPHEMERIS=PRECISE\nEPHEMERIS=BUILTIN\n", core::kBuiltinEphemeris, core::kBuiltinEphemeris,
         true},
        {"EPHEMERIS=BUILTIN\n", 7, core::kBuiltinEphemeris, true},
    };
    for (const auto& c : cases) {
        core::CoreRecord record;
        core::build_default_record(record);
        record.ephemeris = c.stored;
        for (int slot = 0; slot < core::kSlotCount; ++slot) {
            record.moment_done[slot] = 1;
            record.positions_done[slot] = 1;
            record.analysis_done[slot] = 1;
        }
        // A new record goes to disk for each case, so no flag or setting carries over from the run
        // before.
        store(record);
        std::ofstream("VORNEL.CMD") << c.command_file;
        ASSERT_EQ(run(""), 0);
        const core::CoreRecord after = stored();
        EXPECT_EQ(after.ephemeris, c.expected) << c.command_file;
        const int16_t kept = c.cache_dropped ? 0 : 1;
        for (int slot = 0; slot < core::kSlotCount; ++slot) {
            EXPECT_EQ(after.moment_done[slot], kept) << c.command_file << slot;
            EXPECT_EQ(after.positions_done[slot], kept) << c.command_file << slot;
            EXPECT_EQ(after.analysis_done[slot], kept) << c.command_file << slot;
        }
    }
}

TEST_F(Setup, ALongDirectoryIsCutToTheField) {
    // 152 characters in all. The first 79 are kept, the leading slash and 78 letters, so the
    // closing slash is lost.
    const std::string long_directory = "/" + std::string(150, 'd') + "/";
    ASSERT_EQ(run(long_directory.c_str()), 0);
    const core::CoreRecord record = stored();
    EXPECT_EQ(std::string(record.program_dir), long_directory.substr(0, 79));
    EXPECT_EQ(std::string(record.program_dir_copy), long_directory.substr(0, 79));
}

TEST_F(Setup, WithoutADirectoryArgumentTheDirectoryIsEmpty) {
    char program[] = "SETUP.X";
    // With a count of 1 the entry after the program name is the null pointer, so setup has to look
    // at the count before it uses a directory.
    char* argv[] = {program, nullptr};
    ASSERT_EQ(setup::run(1, argv), 0);
    EXPECT_STREQ(stored().program_dir, "");
}

TEST_F(Setup, ACoreFileThatCannotBeWrittenEndsWithOne) {
    // A directory under the core file's name makes the write fail whatever rights the user has,
    // even for root.
    std::filesystem::create_directory(core::kCoreFileName);
    EXPECT_EQ(run(""), 1);
}

// Saves broken off by a kill are swept at the start of the system, in the
// working folder and the program folder.
TEST_F(Setup, RemovesTheTemporaryFilesOfSavesWhoseWriterIsGone) {
    const pid_t child = fork();
    // _exit leaves the child at once, without running the exit handlers or flushing the buffers it
    // shares by copy with the test process.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child still holds its process number and would look alive.
    // After this call the number belongs to no process, unless the system hands it out again.
    waitpid(child, nullptr, 0);
    const std::string gone = std::to_string(child);
    // The test's own process is certainly alive, so the file with its number must survive the
    // sweep.
    const std::string running = std::to_string(getpid());
    std::filesystem::create_directory("programs");
    // The number after the file name is that of the writing process, which is how setup tells an
    // abandoned save from one in progress.
    for (const std::string& name :
         {".~VORNEL.COR." + gone + ".abc123", ".~VORNEL.COR." + running + ".abc123",
          "programs/.~VORNEL.CIT." + gone + ".abc123"})
        std::ofstream(name) << "partial";

    ASSERT_EQ(run("programs/"), 0);
    EXPECT_FALSE(std::filesystem::exists(".~VORNEL.COR." + gone + ".abc123"));
    EXPECT_TRUE(std::filesystem::exists(".~VORNEL.COR." + running + ".abc123"));
    EXPECT_FALSE(std::filesystem::exists("programs/.~VORNEL.CIT." + gone + ".abc123"));
}

}  // namespace
