// The city list under faults of the disk and of the process: a full disk, a
// file-size limit, a program folder or every folder that cannot be written,
// and a program killed while the browser closes. The list on disk always
// reads as a whole list, the old one or the new one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "core/files.h"
#include "core/process.h"
#include "input/city_database.h"
#include "input/city_file_check.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "tests/core/file_size_limit.h"
#include "tests/input/city_fixture.h"
#include "tests/support/killed_child.h"
#include "tests/support/small_disk.h"

namespace {

using Keys = std::vector<uint16_t>;

// The left side is taken by value and the right side appended to that copy, so kAddParis can be
// used in many sums and stays as it is.
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Keys kAddParis = Keys{screen::kKeyIns} + city_entry_keys("Paris", "4852", 'N', "00220", 'E');

// The 84 places that make a VORNEL.CIT of exactly 4096 bytes.
std::vector<std::string> eighty_four_places() {
    std::vector<std::string> places;
    for (int i = 1; i <= 84; ++i) places.push_back("Place " + std::to_string(i));
    return places;
}

int temporary_files_in(const std::string& folder) {
    int found = 0;
    // rfind with position 0 can match at the very start of the name and nowhere else, which makes
    // it a test for the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".~", 0) == 0) ++found;
    return found;
}

std::string message_line() {
    std::string text = screen::headless_text(3, 6, 69);
    // On a blank line find_last_not_of gives npos, and adding 1 wraps it to 0. The result is then
    // an empty string, which is what the tests compare with when they expect no message.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Adds to the city fixture a program folder that can be put on a disk of its own. A helper that
// cannot set up its fault on this machine returns false and leaves the cause in skip_reason_, and
// the test then skips itself.
class CityFileFaultTest : public CityTest {
  protected:
    void TearDown() override {
        // Order matters: a disk that holds the current folder is busy and cannot be unmounted, and
        // it has to be unmounted before the base class clears the scratch folder around it.
        EXPECT_EQ(chdir(directory_.c_str()), 0);
        disk_.unmount();
        CityTest::TearDown();
    }

    // The program folder on a small disk of its own, holding list.
    bool programs_on_small_disk(const CityFileImage& list) {
        programs_ = directory_ + "/programs";
        std::string reason;
        if (!disk_.mount_on(programs_, reason)) {
            skip_reason_ = reason;
            return false;
        }
        std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/",
                      programs_.c_str());
        // Written after the mount, since a file put into the folder earlier would be hidden
        // beneath the mounted disk.
        write_city_image(programs_list(), list);
        return true;
    }
    std::string programs_list() const { return programs_ + "/VORNEL.CIT"; }

    SmallDisk disk_;
    std::string programs_;
    std::string skip_reason_;
};

TEST_F(CityFileFaultTest, FullDiskKeepsTheOldListAndSaysWhy) {
    if (!programs_on_small_disk(city_list_of(eighty_four_places()))) GTEST_SKIP() << skip_reason_;
    ASSERT_EQ(std::filesystem::file_size(programs_list()), 4096u);
    const std::vector<unsigned char> before = read_bytes(programs_list());
    // Filled after the list is in place, so the old list is whole and there is no room for a new
    // one beside it.
    ASSERT_TRUE(disk_.fill());

    // False means that the browser was left without choosing a city. The save happens as it
    // closes, so the message is read after the call.
    EXPECT_FALSE(run_browser(kAddParis + Keys{screen::kKeyEsc}));
    EXPECT_EQ(message_line(), "Cannot save VORNEL.CIT: No space left on device");
    EXPECT_EQ(screen::headless_attribute(3, 6), core::record.colours[core::kErrorMessages]);
    EXPECT_FALSE(screen::headless_beeps().empty());
    EXPECT_EQ(read_bytes(programs_list()), before);
    EXPECT_EQ(temporary_files_in(programs_), 0);

    screen::headless_begin();
    // The disk is still full, so this also shows that choosing needs no write. New places go in
    // front: had Paris been saved, one step down would land on Place 1 and not on Place 2.
    ASSERT_TRUE(run_browser({screen::kKeyDown, screen::kKeyEnter}));
    EXPECT_EQ(place_text(chart_), "Place 2");
}

// Without root: the file-size limit stops the same writes half-way.
TEST_F(CityFileFaultTest, FileSizeLimitKeepsTheOldListWhole) {
    write_city_image(city_path(), city_list_of(eighty_four_places()));
    const std::vector<unsigned char> before = read_bytes(city_path());
    ASSERT_EQ(before.size(), 4096u);

    // The limit equals the size of the old list. Its 84 places just fit, and the list with Paris
    // added is too long, so the write breaks off near its end.
    ASSERT_NO_FATAL_FAILURE(run_with_file_size_limit(
        4096, [&] { EXPECT_FALSE(run_browser(kAddParis + Keys{screen::kKeyEsc})); }));
    EXPECT_NE(message_line(), "");
    EXPECT_EQ(screen::headless_attribute(3, 6), core::record.colours[core::kErrorMessages]);
    EXPECT_FALSE(screen::headless_beeps().empty());
    EXPECT_EQ(read_bytes(city_path()), before);
    EXPECT_EQ(input::check_city_file(city_path().c_str()).state, input::CityFileState::kSound);

    screen::headless_begin();
    // Enter takes the first place, which would be Paris if any of the change had reached the list.
    ASSERT_TRUE(run_browser({screen::kKeyEnter}));
    EXPECT_EQ(place_text(chart_), "Place 1");
}

// A read-only mount needs the right to mount and stops root as well; permission bits need no
// rights but do not stop root. Between them the tests can run for either kind of user.
enum class ReadOnlyBy { kMount, kPermissions };

class ReadOnlyCityTest : public CityFileFaultTest,
                         public ::testing::WithParamInterface<ReadOnlyBy> {
  protected:
    // The program folder holding list, made read-only as the parameter says;
    // false (with skip_reason_) when that cannot be done here.
    bool read_only_programs(const CityFileImage& list) {
        if (GetParam() == ReadOnlyBy::kMount) {
            if (!programs_on_small_disk(list)) return false;
            if (!disk_.make_read_only()) {
                // Read straight after the failed call, before another library call can change
                // errno.
                skip_reason_ = std::strerror(errno);
                return false;
            }
            return true;
        }
        if (geteuid() == 0) {
            skip_reason_ = "permission bits do not stop root";
            return false;
        }
        programs_ = directory_ + "/programs";
        EXPECT_EQ(mkdir(programs_.c_str(), 0755), 0);
        std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/",
                      programs_.c_str());
        write_city_image(programs_list(), list);
        // The list is written before this, while the folder still takes files. Mode 0555 keeps the
        // folder readable and enterable, which a later chdir into it needs, but no file can be
        // created or renamed there; 0444 closes the list itself to writing.
        return chmod(programs_list().c_str(), 0444) == 0 && chmod(programs_.c_str(), 0555) == 0;
    }
};

INSTANTIATE_TEST_SUITE_P(Folders, ReadOnlyCityTest,
                         ::testing::Values(ReadOnlyBy::kMount, ReadOnlyBy::kPermissions),
                         [](const ::testing::TestParamInfo<ReadOnlyBy>& info) {
                             return info.param == ReadOnlyBy::kMount ? std::string("Mount")
                                                                     : std::string("Permissions");
                         });

TEST_P(ReadOnlyCityTest, ChangesGoToANewListInTheWorkingFolder) {
    if (!read_only_programs(city_list_of({"A", "B"}))) GTEST_SKIP() << skip_reason_;
    const std::vector<unsigned char> before = read_bytes(programs_list());

    ASSERT_TRUE(run_browser({screen::kKeyDown, screen::kKeyEnter}));
    EXPECT_EQ(place_text(chart_), "B");
    // A copy in the working folder would hide the list of the program folder from then on, so it
    // may be made for a change but not for a look.
    EXPECT_FALSE(std::filesystem::exists(city_path())) << "browsing alone made a copy";

    screen::headless_begin();
    EXPECT_FALSE(run_browser(kAddParis + Keys{screen::kKeyEsc}));
    EXPECT_EQ(message_line(), "");
    EXPECT_EQ(read_bytes(programs_list()), before);
    const CityFileImage copy = read_city_image(city_path());
    // The copy has to carry the old places along with the new one, because it takes the place of
    // the whole list.
    EXPECT_EQ(chain_places(copy, copy.header.first), (std::vector<std::string>{"Paris", "A", "B"}));

    // From then on the working folder's list is the one found.
    screen::headless_begin();
    ASSERT_TRUE(run_browser({screen::kKeyEnter}));
    EXPECT_EQ(place_text(chart_), "Paris");
}

TEST_P(ReadOnlyCityTest, ListWritableNowhereOpensForChoosingOnly) {
    if (!read_only_programs(city_list_of({"A", "B"}))) GTEST_SKIP() << skip_reason_;
    // The working folder is now the read-only program folder itself, so the fallback of the test
    // above has nowhere to go.
    ASSERT_EQ(chdir(programs_.c_str()), 0);
    const std::vector<unsigned char> before = read_bytes(programs_list());
    const std::string reason =
        GetParam() == ReadOnlyBy::kMount ? "Read-only file system" : "Permission denied";

    // The keys that would change the list. The cast gives '+' the type of the others, as the
    // elements of a braced list in a range loop must share one type.
    for (uint16_t key :
         {screen::kKeyIns, screen::kKeyF6, screen::kKeyDel, static_cast<uint16_t>('+')}) {
        screen::headless_begin();
        EXPECT_FALSE(run_browser({key, screen::kKeyEsc})) << key;
        EXPECT_EQ(message_line(), "Cannot change VORNEL.CIT: " + reason) << key;
        EXPECT_EQ(screen::headless_beeps().size(), 2u) << key;
        // Both places still stand in their rows, so the refused key changed nothing on the page
        // either.
        EXPECT_EQ(screen::headless_text(7, 10, 1), "A") << key;
        EXPECT_EQ(screen::headless_text(8, 10, 1), "B") << key;
    }
    screen::headless_begin();
    ASSERT_TRUE(run_browser({screen::kKeyDown, screen::kKeyEnter}));
    EXPECT_EQ(place_text(chart_), "B");
    EXPECT_EQ(read_bytes(programs_list()), before);
}

class KilledWhileClosingTest : public CityTest {};

// A child adds and deletes a city over and over, each time closing the
// browser, and is killed at a random moment: the list on disk always passes
// the check, holding the seeded places.
TEST_F(KilledWhileClosingTest, ListAlwaysReadsWhole) {
    write_city_image(city_path(), city_list_of({"A", "B"}));
    const Keys add_and_close = kAddParis + Keys{screen::kKeyEsc};
    const Keys delete_and_close = {screen::kKeyDel, screen::kKeyEsc};

    // A fixed seed gives the same row of delays on every run, from 200 up to 4199. Where in a save
    // the kill lands still depends on the scheduler.
    std::mt19937 random(16);
    constexpr int kKills = 120;
    for (int kill_number = 0; kill_number < kKills; ++kill_number) {
        ASSERT_NO_FATAL_FAILURE(kill_child_during(200 + random() % 4000, [&](unsigned round) {
            screen::headless_begin();
            // Even rounds add Paris at the front and odd rounds delete the first place, so a pair
            // of rounds brings the list back to what it was.
            screen::headless_push_keys(round % 2 ? delete_and_close : add_and_close);
            city_select(chart_);
        }));
        // Ends the test on a damaged list before the chain of places is followed.
        ASSERT_EQ(input::check_city_file(city_path().c_str()).state, input::CityFileState::kSound)
            << "after kill " << kill_number;
        const CityFileImage image = read_city_image(city_path());
        const std::vector<std::string> list = chain_places(image, image.header.first);
        // A child killed after an add and before the delete leaves its Paris behind, and these can
        // pile up over the kills. The length therefore has a lower bound and no exact value.
        ASSERT_GE(list.size(), 2u) << "after kill " << kill_number;
        // Places are added and deleted at the front, so the seeded B must stay last.
        EXPECT_EQ(list.back(), "B") << "after kill " << kill_number;
    }
    // What a killed save left is swept as setup sweeps it at every start.
    const int left = temporary_files_in(".");
    core::remove_abandoned_temporaries("");
    EXPECT_EQ(temporary_files_in("."), 0);
    std::printf(
        "[ faults   ] %d kills while the city list closed, whole after each, %d temporary files "
        "left and swept\n",
        kKills, left);
}

}  // namespace
