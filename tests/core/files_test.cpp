/*
 * Checks the file helpers: finding a file whatever the case of its name, opening, removing and
 * listing files, replacing a file in one step, and clearing away temporary files. Tests create
 * files under relative names, call a helper with a differently spelled name, and then look at the
 * directory itself. They need a file system that keeps names apart by case.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "tests/support/scratch_directory.h"

namespace {

using Files = ScratchDirectory;

TEST_F(Files, NamesResolveIgnoringCase) {
    write_bytes("vornel.cor", {1});
    write_bytes("Other.Txt", {2});
    EXPECT_EQ(core::resolve_file_name("VORNEL.COR"), "vornel.cor");
    EXPECT_EQ(core::resolve_file_name("other.txt"), "Other.Txt");
    // A name that matches no existing file comes back unchanged, so it can be used to create one.
    EXPECT_EQ(core::resolve_file_name("NEW.COR"), "NEW.COR");

    std::filesystem::create_directory("Sub");
    write_bytes("Sub/Inner.Dat", {3});
    EXPECT_EQ(core::resolve_file_name("Sub/INNER.DAT"), "Sub/Inner.Dat");
}

// With both spellings present, ignoring case would be ambiguous, so an exact match must be tried
// first.
TEST_F(Files, ExactNameWinsOverCaseVariants) {
    write_bytes("a.cor", {1});
    write_bytes("A.COR", {2});
    EXPECT_EQ(core::resolve_file_name("A.COR"), "A.COR");
    EXPECT_EQ(core::resolve_file_name("a.cor"), "a.cor");
}

TEST_F(Files, OpeningAndRemovingFollowTheExistingName) {
    write_bytes("mixed.cmd", {'x'});
    std::FILE* file = core::open_file("MIXED.CMD", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fgetc(file), 'x');
    std::fclose(file);

    EXPECT_TRUE(core::remove_file("MIXED.CMD"));
    EXPECT_FALSE(std::filesystem::exists("mixed.cmd"));
    // The second removal finds nothing under any spelling and reports false.
    EXPECT_FALSE(core::remove_file("MIXED.CMD"));
}

TEST_F(Files, AtomicWriteReplacesTheFileOfAnyCase) {
    write_bytes("vornel.cor", std::vector<unsigned char>(50, 'o'));
    ASSERT_TRUE(core::write_file_atomically("VORNEL.COR", "new", 3));
    EXPECT_EQ(read_bytes("vornel.cor"), (std::vector<unsigned char>{'n', 'e', 'w'}));
    // The new content goes under the existing spelling. A second file under the requested one
    // would leave two variants side by side.
    EXPECT_FALSE(std::filesystem::exists("VORNEL.COR"));
    // Counts the directory's entries; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Files, AtomicWriteKeepsThePermissionsOfTheOldFile) {
    write_bytes("KEEP.COR", {1});
    // Read and write for the owner alone, so that a replacement created with wider default
    // permissions would show.
    std::filesystem::permissions(
        "KEEP.COR", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(core::write_file_atomically("KEEP.COR", "ab", 2));
    EXPECT_EQ(std::filesystem::status("KEEP.COR").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(Files, AtomicWriteLeavesNoTemporaryFileBesideTheTarget) {
    std::filesystem::create_directory("Sub");
    ASSERT_TRUE(core::write_file_atomically("Sub/VORNEL.CIT", "city", 4));
    // The first write creates the file and the second replaces it, so both paths are checked for
    // leftovers.
    ASSERT_TRUE(core::write_file_atomically("Sub/VORNEL.CIT", "town", 4));
    EXPECT_EQ(read_bytes("Sub/VORNEL.CIT"), (std::vector<unsigned char>{'t', 'o', 'w', 'n'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Sub"),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(core::write_file_atomically("Missing/VORNEL.CIT", "x", 1));
}

TEST_F(Files, OwnFilesAreRemovedByTheirExactNameOnly) {
    write_bytes("vornel1.$$$", {1});
    // Unlike remove_file, this helper does not fall back to another spelling, so a file whose name
    // differs only by case stays.
    EXPECT_FALSE(core::remove_own_file("VORNEL1.$$$"));
    EXPECT_TRUE(std::filesystem::exists("vornel1.$$$"));
    write_bytes("VORNEL1.$$$", {1});
    EXPECT_TRUE(core::remove_own_file("VORNEL1.$$$"));
    EXPECT_FALSE(std::filesystem::exists("VORNEL1.$$$"));
}

TEST_F(Files, TheStartOfAFileIsReadUnderAnyCaseOfItsName) {
    write_bytes("Start.Bin", {1, 2, 3, 4, 5});
    unsigned char buffer[8] = {};
    // The result is the number of bytes read. With a limit of 3 the fourth buffer byte stays 0,
    // with room for 8 the file's 5 bytes are returned, and a missing file gives -1, which differs
    // from an empty read.
    EXPECT_EQ(core::read_file_start("START.BIN", buffer, 3), 3);
    EXPECT_EQ(buffer[2], 3);
    EXPECT_EQ(buffer[3], 0);
    EXPECT_EQ(core::read_file_start("start.bin", buffer, sizeof buffer), 5);
    EXPECT_EQ(core::read_file_start("NONE.BIN", buffer, sizeof buffer), -1);
}

// A process id that no running process has: a child that has ended.
pid_t pid_of_an_ended_process() {
    const pid_t child = fork();
    // _exit ends the child at once, without running the exit handlers or flushing the output
    // buffers it shares in copy with the test.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child keeps its process id and would still look present.
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(Files, AbandonedTemporariesGoAndThoseOfRunningWritersStay) {
    const std::string gone = std::to_string(pid_of_an_ended_process());
    const std::string running = std::to_string(getpid());
    std::filesystem::create_directory("Programs");
    struct Case {
        std::string name;
        bool removed;
    };
    // The newer names consist of ".~", the target's name, the writer's process id and six
    // characters. The process id decides: a file goes when its writer has ended and stays while it
    // runs, whatever its target is called.
    const Case cases[] = {
        {".~VORNEL.COR." + gone + ".a1b2c3", true},
        {".~VORNEL.COR." + running + ".a1b2c3", false},
        {".~ALICE.COR." + gone + ".zzzzzz", true},
        {"Programs/.~VORNEL.CIT." + gone + ".q1w2e3", true},
        {"Programs/.~VORNEL.CIT." + running + ".q1w2e3", false},
        {".~VORNEL.COR.Ab12Cd", true},  // the older naming, written long ago
        {".~notes.txt.abcdef", false},  // not one of ours
        {"VORNEL.COR." + gone + ".a1b2c3", false},
        {".~lock.report#", false},
    };
    for (const Case& c : cases) write_bytes(c.name, {1});
    // The older names carry no process id, so age has to tell abandoned files from ones in use;
    // two hours counts as old here.
    const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    std::filesystem::last_write_time(".~VORNEL.COR.Ab12Cd", long_ago);
    std::filesystem::last_write_time(".~notes.txt.abcdef", long_ago);
    write_bytes(".~FRESH.COR.Xy12Zz", {1});  // the older naming, being written now

    // The three are the two files of the ended process and the old one without an id. The matching
    // file in Programs is not counted, since subdirectories are not searched, and needs its own
    // call.
    EXPECT_EQ(core::remove_abandoned_temporaries(""), 3);
    EXPECT_EQ(core::remove_abandoned_temporaries("Programs"), 1);
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(".~FRESH.COR.Xy12Zz"));
}

TEST_F(Files, ExtensionListingMatchesAnyCaseAndOnlyFiles) {
    // "COR" has no dot and "x.corx" goes on after the extension, so neither matches.
    for (const char* name : {"beta.cor", "ALPHA.COR", "Gamma.Cor", "notes.txt", "COR", "x.corx"})
        write_bytes(name, {0});
    std::filesystem::create_directory("DIR.COR");
    // The order is by byte value, which puts capitals before small letters: "Gamma.Cor" comes
    // before "beta.cor". DIR.COR matches by name but is a directory.
    EXPECT_EQ(core::files_with_extension(".COR"),
              (std::vector<std::string>{"ALPHA.COR", "Gamma.Cor", "beta.cor"}));
}

}  // namespace
