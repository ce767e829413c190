// Damaged or foreign city files are refused whole: a clear message, no key
// read, and not one byte of the file changed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "input/city_database.h"
#include "input/city_file_check.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "tests/input/city_fixture.h"
#include "tests/support/case_names.h"

namespace {

// One way to spoil a sound file. The function changes the image in memory before it is written,
// and fault is the exact wording the check must report.
struct DamageCase {
    const char* name;
    void (*damage)(CityFileImage& image);
    const char* fault;
};

// A, B and C are elements 1, 2 and 3, linked in that order, with next_free at 4. The link cases
// below count on these numbers.
CityFileImage three_cities() {
    return city_list_of({"A", "B", "C"});
}

// entries[i] is element i + 1, so entries[2].next = 1 leads from C back to A. Taking 5 from the
// length ends it inside an entry; adding 48 keeps whole entries but claims one the file does not
// have, hence the different fault. Index 0 is the header and never a city. Element 3 as head of
// the deleted chain is C, which the list also reaches, and a next_free of 2 would hand out B's
// element while it is in use.
const DamageCase kDamageCases[] = {
    {"ZeroElementSize", [](CityFileImage& f) { f.element_size = 0; }, "wrong entry size"},
    {"NegativeElementSize", [](CityFileImage& f) { f.element_size = -48; }, "wrong entry size"},
    {"OtherElementSize", [](CityFileImage& f) { f.element_size = 16; }, "wrong entry size"},
    {"ZeroSlotCount", [](CityFileImage& f) { f.slot_count = 0; }, "wrong slot count"},
    {"NegativeSlotCount", [](CityFileImage& f) { f.slot_count = -30; }, "wrong slot count"},
    {"SlotTableBeyondTheStore", [](CityFileImage& f) { f.slot_count = 1171; }, "wrong slot count"},
    {"LengthBelowHeader", [](CityFileImage& f) { f.logical_length = 8; }, "wrong length"},
    {"LengthBetweenEntries", [](CityFileImage& f) { f.logical_length -= 5; }, "wrong length"},
    {"LengthBeyondTheLastIndex", [](CityFileImage& f) { f.logical_length = 16 + 48 * 683; },
     "wrong length"},
    {"LengthBeyondTheFile", [](CityFileImage& f) { f.logical_length += 48; },
     "shorter than its header"},
    {"NextLeavesTheFile", [](CityFileImage& f) { f.entries[1].next = 40; }, "broken links"},
    {"NegativeLink", [](CityFileImage& f) { f.entries[0].next = -7; }, "broken links"},
    {"FirstIsTheHeader", [](CityFileImage& f) { f.header.first = 0; }, "broken links"},
    {"CycleInTheList", [](CityFileImage& f) { f.entries[2].next = 1; }, "broken links"},
    {"CycleOfOne",
     [](CityFileImage& f) {
         // B becomes the head and gets no prev, as a head has none, so the first visit finds
         // nothing wrong there. Its next leads to itself, and a walk that did not watch for cycles
         // would never end.
         f.header.first = 2;
         f.entries[1].prev = input::kNoCity;
         f.entries[1].next = 2;
     },
     "broken links"},
    {"PrevDisagrees", [](CityFileImage& f) { f.entries[2].prev = 1; }, "broken links"},
    {"EntryInBothChains", [](CityFileImage& f) { f.header.deleted = 3; }, "broken links"},
    {"NextFreeZero", [](CityFileImage& f) { f.header.next_free = 0; }, "broken links"},
    {"NextFreeBeyondTheFile", [](CityFileImage& f) { f.header.next_free = 30000; }, "broken links"},
    {"NextFreeInsideTheList", [](CityFileImage& f) { f.header.next_free = 2; }, "broken links"},
};

class CityDamagedFile : public CityTest, public ::testing::WithParamInterface<DamageCase> {};

INSTANTIATE_TEST_SUITE_P(Crafted, CityDamagedFile, ::testing::ValuesIn(kDamageCases),
                         CaseNameField{});

TEST_P(CityDamagedFile, IsRefusedAndLeftUntouched) {
    CityFileImage image = three_cities();
    GetParam().damage(image);
    write_city_image(city_path(), image);
    const std::vector<unsigned char> before = read_bytes(city_path());

    const input::CityFileCheck check = input::check_city_file(city_path().c_str());
    // A failure must stop the test here, because the fault text is used below to build the
    // expected message.
    ASSERT_EQ(check.state, input::CityFileState::kDamaged);
    EXPECT_STREQ(check.fault, GetParam().fault);

    // Both keys must still be queued afterwards. A browser that opened the list would have read
    // Ins at once.
    EXPECT_FALSE(run_browser({screen::kKeyIns, screen::kKeyEnter}));
    EXPECT_EQ(screen::headless_keys_left(), 2u);
    const std::string text =
        "VORNEL.CIT is damaged (" + std::string(check.fault) + ") - left unchanged";
    EXPECT_EQ(screen::headless_text(3, 6, static_cast<int>(text.size())), text);
    EXPECT_EQ(screen::headless_attribute(3, 6), core::record.colours[core::kErrorMessages]);
    EXPECT_FALSE(screen::headless_beeps().empty());
    // The whole content is compared, so rewriting even the same entries in another form would
    // fail.
    EXPECT_EQ(read_bytes(city_path()), before);
}

TEST_F(CityTest, SoundFilesPassTheCheck) {
    write_city_image(city_path(), three_cities());
    EXPECT_EQ(input::check_city_file(city_path().c_str()).state, input::CityFileState::kSound);

    // A is linked straight to C in both directions, and B stands alone on the deleted chain with
    // neither link set. next_free stays 4, since a deleted entry keeps its element.
    CityFileImage with_deleted = three_cities();  // B on the deleted chain
    with_deleted.entries[0].next = 3;
    with_deleted.entries[2].prev = 1;
    with_deleted.entries[1] =
        input::CityRecord{input::kNoCity, input::kNoCity, place_of("B", 0, 0)};
    with_deleted.header.deleted = 2;
    write_city_image(city_path(), with_deleted);
    EXPECT_EQ(input::check_city_file(city_path().c_str()).state, input::CityFileState::kSound);

    // With no entries both heads are kNoCity, and a file without any chain must pass too.
    write_city_image(city_path(), city_list_of({}));
    EXPECT_EQ(input::check_city_file(city_path().c_str()).state, input::CityFileState::kSound);
}

// The slot count only sizes the store's cache: any count the store can hold
// is a sound file, browsed and written back with its own count.
TEST_F(CityTest, AnySlotCountTheStoreHoldsIsAccepted) {
    // 1170 is the largest count accepted; the damage table refuses 1171.
    for (int16_t slots : {1, 2, 50, 1170}) {
        CityFileImage image = city_list_of({"A", "B"});
        image.slot_count = slots;
        write_city_image(city_path(), image);
        EXPECT_EQ(input::check_city_file(city_path().c_str()).state, input::CityFileState::kSound)
            << slots;

        screen::headless_begin();
        // Deleting B changes the file, so the count read back afterwards comes from a file that
        // was really updated and not merely left alone.
        const std::vector<uint16_t> keys = {screen::kKeyDown, screen::kKeyDel, screen::kKeyEsc};
        EXPECT_FALSE(run_browser(keys)) << slots;
        const CityFileImage after = read_city_image(city_path());
        EXPECT_EQ(after.slot_count, slots);
        EXPECT_EQ(chain_places(after, after.header.first), std::vector<std::string>{"A"}) << slots;
        EXPECT_EQ(chain_places(after, after.header.deleted), std::vector<std::string>{"B"})
            << slots;
    }
}

TEST_F(CityTest, TooShortForAHeaderCountsAsNew) {
    EXPECT_EQ(input::check_city_file(city_path().c_str()).state, input::CityFileState::kNew);
    write_city_image(city_path(), three_cities());
    // Ten bytes cannot hold the header, so the file counts as new just like an absent one. This
    // differs from LengthBelowHeader, where the file is whole and only the length written in it is
    // too small.
    std::filesystem::resize_file(city_path(), 10);
    EXPECT_EQ(input::check_city_file(city_path().c_str()).state, input::CityFileState::kNew);
}

// A FIFO named VORNEL.CIT would hold the browser's opening for ever: it is
// refused by what it is, before a key is read.
TEST_F(CityTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    // Opening a FIFO for reading normally blocks until a writer appears, and there is none here. A
    // check that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(city_path().c_str(), 0644), 0);
    EXPECT_EQ(input::check_city_file(city_path().c_str()).state, input::CityFileState::kNotAFile);
    EXPECT_FALSE(run_browser({screen::kKeyIns, screen::kKeyEnter}));
    // Neither key was read, so the refusal came before the browser's first wait.
    EXPECT_EQ(screen::headless_keys_left(), 2u);
    const std::string text = "VORNEL.CIT is a FIFO, not a regular file";
    EXPECT_EQ(screen::headless_text(3, 6, static_cast<int>(text.size())), text);
    EXPECT_FALSE(screen::headless_beeps().empty());
}

}  // namespace
