/*
 * Checks the store behind the environment selector: a circular doubly linked list of names, built
 * from command-line arguments and read by index. Entry 0 is the anchor, so index 0 doubles as end
 * of list and as not found. The two walkers follow prev and next from the anchor, and comparing
 * them shows that both directions agree. The list must be built before it is read, and closing it
 * removes its file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/environments.h"
#include "screen/headless.h"
#include "store_scratch.h"

namespace {

// Names as the selector shows them: from the anchor's prev along prev.
std::vector<std::string> shown_names() {
    std::vector<std::string> names;
    input::FileEntry entry;
    if (!input::read_entry(0, entry, 1)) return names;
    // Coming back to index 0 closes the circle. The guard stops damaged links from looping
    // forever, and a failed read ends the walk with the names found so far.
    for (int guard = 0; entry.prev != 0 && guard < 100; ++guard)
        if (!input::read_entry(entry.prev, entry, 1))
            break;
        else
            names.push_back(entry.name);
    return names;
}

std::vector<std::string> names_along_next() {
    std::vector<std::string> names;
    input::FileEntry entry;
    if (!input::read_entry(0, entry, 1)) return names;
    for (int guard = 0; entry.next != 0 && guard < 100; ++guard)
        if (!input::read_entry(entry.next, entry, 1))
            break;
        else
            names.push_back(entry.name);
    return names;
}

bool build_from(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    // The pointers reach into the local copy of the strings, which stays alive for the whole call.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return input::build_file_list(static_cast<int>(argv.size()), argv.data());
}

class FileListTest : public ::testing::Test {
  protected:
    void SetUp() override { screen::headless_begin(); }
    // Runs before the members are destroyed, so the store is closed while scratch still exists.
    void TearDown() override { input::close_file_list(); }
    ScratchFolder scratch;
};

TEST_F(FileListTest, PatternListsValidNamesInNameOrderUpperCased) {
    // Three survive. The others fail on length over eight, a hyphen, a leading underscore, a wrong
    // extension or a second dot; extensions match in either case.
    for (const char* name :
         {"smith.COR", "Jones.cor", "VORNEL.COR", "toolongname.COR", "bad-name.COR", "_under.COR",
          "notes.txt", "CHART.CORE", "x.y.COR", "v.1.cor"})
        write_text_file(name, "x");
    ASSERT_TRUE(build_from({"INPUT.X", "-F", "*.COR", "-A"}));
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"JONES", "SMITH", "VORNEL"}));
}

TEST_F(FileListTest, ArgumentsAfterDashFUpToTheNextOption) {
    write_text_file("ZED.COR", "x");
    // Names before -F or after -A are ignored, #skip is passed over, and a pattern without matches
    // adds nothing. Plain names need no file on disk: B, A and C are listed in the order given,
    // without folder or extension.
    ASSERT_TRUE(build_from({"INPUT.X", "b.cor", "-F", "b.cor", "a", "old/dir/c.cor", "#skip",
                            "*.ZZZ", "-A", "d.cor"}));
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(FileListTest, NoDashFGivesAnEmptyList) {
    write_text_file("A.COR", "x");
    ASSERT_TRUE(build_from({"INPUT.X", "*.COR"}));
    EXPECT_TRUE(shown_names().empty());
}

TEST_F(FileListTest, CircularLinksStayConsistentThroughAddAndRemove) {
    ASSERT_TRUE(build_from({"INPUT.X", "-F", "one", "two", "three"}));
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"ONE", "TWO", "THREE"}));
    EXPECT_EQ(names_along_next(), (std::vector<std::string>{"THREE", "TWO", "ONE"}));
    input::FileEntry anchor;
    ASSERT_TRUE(input::read_entry(0, anchor, 1));
    // Three entries took indexes 1 to 3.
    EXPECT_EQ(input::entry_next_index(anchor), 4);

    const int16_t two = input::find_entry("Two");
    ASSERT_NE(two, 0);
    ASSERT_TRUE(input::add_entry_after(two, "dir\\new.cor"));
    // Added after TWO in the next order: shown just above it.
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"ONE", "NEW", "TWO", "THREE"}));
    EXPECT_EQ(names_along_next(), (std::vector<std::string>{"THREE", "TWO", "NEW", "ONE"}));

    // Taking out both ends of the list makes the anchor's own links change.
    ASSERT_TRUE(input::remove_entry(input::find_entry("one")));
    ASSERT_TRUE(input::remove_entry(input::find_entry("THREE")));
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"NEW", "TWO"}));
    EXPECT_EQ(names_along_next(), (std::vector<std::string>{"TWO", "NEW"}));
    EXPECT_EQ(input::find_entry("one"), 0);

    ASSERT_TRUE(input::remove_entry(input::find_entry("new")));
    ASSERT_TRUE(input::remove_entry(input::find_entry("two")));
    ASSERT_TRUE(input::read_entry(0, anchor, 1));
    EXPECT_EQ(anchor.prev, 0);
    EXPECT_EQ(anchor.next, 0);
}

TEST_F(FileListTest, RebuildingStartsAfreshAndClosingRemovesTheStore) {
    ASSERT_TRUE(build_from({"INPUT.X", "-F", "first"}));
    ASSERT_TRUE(input::add_entry_after(0, "extra"));
    ASSERT_TRUE(build_from({"INPUT.X", "-F", "second"}));
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"SECOND"}));
    input::close_file_list();
    EXPECT_FALSE(std::filesystem::exists(input::kFileListName));
    EXPECT_EQ(input::find_entry("second"), 0);
    // With no store open the lookup returns 0, as for an unknown name, and also reports the error
    // on row 3.
    EXPECT_NE(screen::headless_row(3).find("Array error number 236"), std::string::npos);
}

TEST(EnvironmentName, FileNameSetAndLength) {
    for (const char* good : {"A", "smith_2", "ABCDEFGH"})
        EXPECT_TRUE(input::environment_name_valid(good)) << good;
    for (const char* bad : {"", "ABCDEFGHI", "ab c", "a.b", "a-b", "\xC4"})
        EXPECT_FALSE(input::environment_name_valid(bad)) << bad;
}

}  // namespace
