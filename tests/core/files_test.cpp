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
    EXPECT_EQ(resolve_file_name("VORNEL.COR"), "vornel.cor");
    EXPECT_EQ(resolve_file_name("other.txt"), "Other.Txt");
    EXPECT_EQ(resolve_file_name("NEW.COR"), "NEW.COR");

    std::filesystem::create_directory("Sub");
    write_bytes("Sub/Inner.Dat", {3});
    EXPECT_EQ(resolve_file_name("Sub/INNER.DAT"), "Sub/Inner.Dat");
}

TEST_F(Files, ExactNameWinsOverCaseVariants) {
    write_bytes("a.cor", {1});
    write_bytes("A.COR", {2});
    EXPECT_EQ(resolve_file_name("A.COR"), "A.COR");
    EXPECT_EQ(resolve_file_name("a.cor"), "a.cor");
}

TEST_F(Files, OpeningAndRemovingFollowTheExistingName) {
    write_bytes("mixed.cmd", {'x'});
    std::FILE* file = open_file("MIXED.CMD", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fgetc(file), 'x');
    std::fclose(file);

    EXPECT_TRUE(remove_file("MIXED.CMD"));
    EXPECT_FALSE(std::filesystem::exists("mixed.cmd"));
    EXPECT_FALSE(remove_file("MIXED.CMD"));
}

TEST_F(Files, AtomicWriteReplacesTheFileOfAnyCase) {
    write_bytes("vornel.cor", std::vector<unsigned char>(50, 'o'));
    ASSERT_TRUE(write_file_atomically("VORNEL.COR", "new", 3));
    EXPECT_EQ(read_bytes("vornel.cor"), (std::vector<unsigned char>{'n', 'e', 'w'}));
    EXPECT_FALSE(std::filesystem::exists("VORNEL.COR"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Files, AtomicWriteKeepsThePermissionsOfTheOldFile) {
    write_bytes("KEEP.COR", {1});
    std::filesystem::permissions(
        "KEEP.COR", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(write_file_atomically("KEEP.COR", "ab", 2));
    EXPECT_EQ(std::filesystem::status("KEEP.COR").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(Files, ExtensionListingMatchesAnyCaseAndOnlyFiles) {
    for (const char* name : {"beta.cor", "ALPHA.COR", "Gamma.Cor", "notes.txt", "COR", "x.corx"})
        write_bytes(name, {0});
    std::filesystem::create_directory("DIR.COR");
    EXPECT_EQ(files_with_extension(".COR"),
              (std::vector<std::string>{"ALPHA.COR", "Gamma.Cor", "beta.cor"}));
}

}  // namespace
