/*
 * Exercises a disk-backed array of equal-sized elements that keeps a limited number of them in
 * memory slots. Puts and gets work through the slots, and a changed element reaches the file when
 * its slot is reused, on a flush or on close. The tests therefore read the raw file between calls
 * to tell what is on disk from what is still in memory. The file has a 16-byte header, with its
 * length at byte 4, the element size at 8 and the slot count at 10, followed by the packed
 * elements. Failures are checked by the return value and by the message on the headless screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "input/virtual_array.h"
#include "screen/headless.h"
#include "store_scratch.h"

namespace {

constexpr const char* kArrayFile = "TEST.ARR";

struct Element16 {
    uint8_t bytes[16];
};

Element16 filled(uint8_t value) {
    Element16 element;
    std::memset(element.bytes, value, sizeof element.bytes);
    return element;
}

// The byte that element i holds in the file (each test element is one value).
uint8_t stored_value(const std::vector<uint8_t>& file, int index) {
    // Skips the 16-byte header and takes the first byte of the element, so it suits 16-byte
    // elements alone: element 2 is read at 16 + 2 * 16 = 48.
    return file[16 + index * 16];
}

// The scratch member enters a fresh directory before SetUp and leaves it after TearDown, which is
// why the tests can use a bare file name. The headless screen is begun for each test, so messages
// of an earlier one are gone.
class VirtualArrayTest : public ::testing::Test {
  protected:
    void SetUp() override { screen::headless_begin(); }
    ScratchFolder scratch;
};

TEST_F(VirtualArrayTest, NewArrayHasOnlyItsHeaderUntilFlushed) {
    input::VirtualArray* array = input::varray_open(kArrayFile, 16, 30);
    ASSERT_NE(array, nullptr);
    std::vector<uint8_t> file = read_bytes(kArrayFile);
    ASSERT_EQ(file.size(), 16u);
    EXPECT_EQ(le32(file, 4), 16);
    EXPECT_EQ(le16(file, 8), 16);
    EXPECT_EQ(le16(file, 10), 30);
    EXPECT_EQ(input::varray_count(array), 0);

    Element16 five = filled(5);
    // A put returns the element size on success, here 16, and -1 on failure.
    EXPECT_EQ(input::varray_put(array, 5, &five), 16);
    EXPECT_EQ(read_bytes(kArrayFile).size(), 16u) << "a put alone must not touch the file";
    EXPECT_EQ(input::varray_flush(array), 0);

    file = read_bytes(kArrayFile);
    // Putting element 5 makes the array six elements long: 16 + 6 * 16 = 112 bytes.
    ASSERT_EQ(file.size(), 112u);
    EXPECT_EQ(le32(file, 4), 112);
    // Elements 0 to 4 were never put. Writing element 5 past the end of the file fills the gap
    // with the same bytes, so they read 5 as well.
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(stored_value(file, i), 5) << "element " << i;
    EXPECT_EQ(input::varray_count(array), 6);
    EXPECT_EQ(input::varray_close(array), 0);
}

TEST_F(VirtualArrayTest, GetReturnsPutBytesBeforeWriteBack) {
    input::VirtualArray* array = input::varray_open(kArrayFile, 16, 4);
    ASSERT_NE(array, nullptr);
    Element16 seven = filled(7);
    ASSERT_EQ(input::varray_put(array, 2, &seven), 16);
    Element16 read{};
    // The file is still 16 bytes long, so these bytes can come from the slot alone.
    EXPECT_EQ(input::varray_get(array, 2, &read), 16);
    EXPECT_EQ(std::memcmp(read.bytes, seven.bytes, 16), 0);
    EXPECT_EQ(read_bytes(kArrayFile).size(), 16u);
    input::varray_close(array);
}

// The store's messages go to the message line, the last one of a failure
// showing, and nowhere else on the screen.
TEST_F(VirtualArrayTest, MissingAndNegativeElementsFailWithTheirMessages) {
    input::VirtualArray* array = input::varray_open(kArrayFile, 16, 4);
    ASSERT_NE(array, nullptr);
    Element16 read{};
    EXPECT_EQ(input::varray_get(array, 0, &read), -1);
    // The array is empty, so element 0 has nothing to be read from. The last argument is the
    // length of the text compared, 41 characters here.
    EXPECT_EQ(screen::headless_text(3, 6, 41), "Error swapping in in line 273 of virtual3");
    const std::string page = page_text();
    // First and last occurrence are the same, so the message stands on the page once.
    EXPECT_EQ(page.find("virtual3"), page.rfind("virtual3")) << page;

    // A negative index is refused by get and by put with different numbers in the text, which
    // tells the two messages apart.
    EXPECT_EQ(input::varray_get(array, -1, &read), -1);
    EXPECT_EQ(screen::headless_text(3, 6, 40), "Negative element in line 253 of virtual3");
    EXPECT_EQ(input::varray_put(array, -1, &read), -1);
    EXPECT_EQ(screen::headless_text(3, 6, 40), "Negative element in line 310 of virtual3");
    input::varray_close(array);
}

// Elements 0-2 on disk hold 10, 11, 12; the array is then reopened with the
// slot count given, so each test starts with empty slots.
input::VirtualArray* reopen_with_three_elements(int slots) {
    input::VirtualArray* array = input::varray_open(kArrayFile, 16, slots);
    for (int i = 0; i < 3; ++i) {
        Element16 element = filled(static_cast<uint8_t>(10 + i));
        input::varray_put(array, i, &element);
    }
    // Closing writes the changed slots back; without it the reopened array would not find the
    // three elements in the file.
    input::varray_close(array);
    return input::varray_open(kArrayFile, 16, slots);
}

TEST_F(VirtualArrayTest, LeastRecentlyUsedSlotIsWrittenBackWhenReused) {
    // Two slots: changing 0 and 1, then reading 2, must write 0 (the least
    // recent) back and keep 1 in memory only.
    input::VirtualArray* array = reopen_with_three_elements(2);
    ASSERT_NE(array, nullptr);
    Element16 changed_0 = filled(20), changed_1 = filled(21), read{};
    input::varray_put(array, 0, &changed_0);
    varray_put(array, 1, &changed_1);
    // Both slots are taken and changed, so this read has to evict one. The file then holds the new
    // 20 for element 0 but still the old 11 for element 1.
    ASSERT_EQ(input::varray_get(array, 2, &read), 16);
    EXPECT_EQ(read.bytes[0], 12);
    std::vector<uint8_t> file = read_bytes(kArrayFile);
    EXPECT_EQ(stored_value(file, 0), 20);
    EXPECT_EQ(stored_value(file, 1), 11);

    ASSERT_EQ(input::varray_get(array, 1, &read), 16);
    EXPECT_EQ(read.bytes[0], 21) << "element 1 stayed in its slot";
    // Reading 1 just before made 2 the least recent, so 0 takes the slot of 2 and the change to 1
    // stays in memory until the close.
    ASSERT_EQ(input::varray_get(array, 0, &read), 16);
    EXPECT_EQ(read.bytes[0], 20) << "element 0 comes back from the file";
    EXPECT_EQ(stored_value(read_bytes(kArrayFile), 1), 11) << "reading 0 evicted 2, not 1";
    input::varray_close(array);
    EXPECT_EQ(stored_value(read_bytes(kArrayFile), 1), 21);
}

TEST_F(VirtualArrayTest, ReadingAnElementMakesItMostRecent) {
    input::VirtualArray* array = reopen_with_three_elements(2);
    ASSERT_NE(array, nullptr);
    Element16 changed_0 = filled(30), changed_1 = filled(31), read{};
    input::varray_put(array, 0, &changed_0);
    varray_put(array, 1, &changed_1);
    // Without this read, element 0 would be evicted next, as in the test above. With it, element 1
    // goes: the file gets 31 for element 1 and keeps the old 10 for element 0.
    input::varray_get(array, 0, &read);  // 1 is now the least recent
    varray_get(array, 2, &read);
    std::vector<uint8_t> file = read_bytes(kArrayFile);
    EXPECT_EQ(stored_value(file, 0), 10);
    EXPECT_EQ(stored_value(file, 1), 31);
    input::varray_close(array);
}

TEST_F(VirtualArrayTest, ReopeningKeepsElementsAndTheFilesGeometry) {
    {
        input::VirtualArray* array = input::varray_open(kArrayFile, 16, 30);
        for (int i = 0; i < 40; ++i) {  // more elements than slots
            Element16 element = filled(static_cast<uint8_t>(i));
            ASSERT_EQ(input::varray_put(array, i, &element), 16);
        }
        ASSERT_EQ(input::varray_close(array), 0);
    }
    // The size and slot count asked for differ on purpose: for an existing file the values in its
    // header win, so 48 and 5 are ignored in favour of 16 and 30.
    input::VirtualArray* array = input::varray_open(kArrayFile, 48, 5);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->element_size, 16);
    EXPECT_EQ(array->slot_count, 30);
    EXPECT_EQ(input::varray_count(array), 40);
    // The first, a middle and the last element; the last byte of each is compared, so a shifted
    // read would show.
    for (int i : {0, 17, 39}) {
        Element16 read{};
        ASSERT_EQ(input::varray_get(array, i, &read), 16);
        EXPECT_EQ(read.bytes[15], i);
    }
    input::varray_close(array);
    EXPECT_EQ(le16(read_bytes(kArrayFile), 10), 30);
}

// An odd element size, as a file made elsewhere may carry: every slot is
// reused several times, and the file keeps the elements packed.
TEST_F(VirtualArrayTest, OddElementSizeKeepsEveryElement) {
    constexpr int kSize = 47;
    input::VirtualArray* array = input::varray_open(kArrayFile, kSize, 3);
    ASSERT_NE(array, nullptr);
    for (int i = 0; i < 10; ++i) {
        std::array<uint8_t, kSize> element;
        element.fill(static_cast<uint8_t>(i + 1));
        ASSERT_EQ(input::varray_put(array, i, element.data()), kSize);
    }
    // After the puts the three slots hold 7, 8 and 9. Reading 9 finds it in memory, 0 and 4 push
    // out 7 and 8, and 8 then has to come back from the file.
    for (int i : {9, 0, 4, 8, 1}) {
        std::array<uint8_t, kSize> read{};
        ASSERT_EQ(input::varray_get(array, i, read.data()), kSize);
        EXPECT_EQ(read.front(), i + 1);
        EXPECT_EQ(read.back(), i + 1);
    }
    ASSERT_EQ(input::varray_close(array), 0);
    const std::vector<uint8_t> file = read_bytes(kArrayFile);
    ASSERT_EQ(file.size(), 16u + 10 * kSize);
    // Looks at the last byte of each element: for element 1 that is 16 + 47 + 46 = 109. Padding
    // between elements would move it.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(file[16 + i * kSize + kSize - 1], i + 1) << i;
}

TEST_F(VirtualArrayTest, IndexesBeyondTheSixteenBitReachAreRefused) {
    input::VirtualArray* array = input::varray_open(kArrayFile, 48, 30);
    ASSERT_NE(array, nullptr);
    std::array<uint8_t, 48> element{};
    // Element 681 ends at 16 + 682 * 48 = 32752, within the signed 16-bit limit of 32767. Element
    // 682 would end at 32800 and is refused, though it starts below the limit.
    EXPECT_EQ(input::varray_put(array, 681, element.data()), 48);
    EXPECT_EQ(input::varray_put(array, 682, element.data()), -1);
    EXPECT_NE(page_text().find("of virtual3"), std::string::npos);
    EXPECT_EQ(input::varray_close(array), 0);
    // The refused put added nothing: the file ends after element 681, with the gap below it
    // filled.
    EXPECT_EQ(read_bytes(kArrayFile).size(), 16u + 682u * 48u);
}

// Five bytes cannot hold the 16-byte header. The open reports this but still succeeds, replacing
// the contents with a new header that carries the requested element size.
TEST_F(VirtualArrayTest, ShortHeaderStartsANewArray) {
    write_bytes(kArrayFile, {1, 2, 3, 4, 5});
    input::VirtualArray* array = input::varray_open(kArrayFile, 16, 8);
    ASSERT_NE(array, nullptr);
    EXPECT_NE(page_text().find("Error reading the ACB in line 414 of virtual3"), std::string::npos);
    EXPECT_EQ(input::varray_count(array), 0);
    EXPECT_EQ(le16(read_bytes(kArrayFile), 8), 16);
    input::varray_close(array);
}

// A temporary array starts empty whatever a file of its name held, and only
// that exact name is touched.
TEST_F(VirtualArrayTest, CreatedArrayStartsEmptyOverAnOldFileOfItsName) {
    {
        // Leaves a valid file with another geometry. varray_open would keep its size 48 and three
        // elements, whereas varray_create must discard both.
        input::VirtualArray* old = input::varray_open(kArrayFile, 48, 5);
        std::array<uint8_t, 48> element{};
        element.fill(7);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(input::varray_put(old, i, element.data()), 48);
        ASSERT_EQ(input::varray_close(old), 0);
    }
    // Differs from the array's file in case alone, so the test needs a file system that tells the
    // two names apart.
    write_bytes("test.arr", {9, 9, 9});
    input::VirtualArray* array = input::varray_create(kArrayFile, 16, 30);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->element_size, 16);
    EXPECT_EQ(input::varray_count(array), 0);
    const std::vector<uint8_t> file = read_bytes(kArrayFile);
    ASSERT_EQ(file.size(), 16u);
    EXPECT_EQ(le16(file, 8), 16);
    EXPECT_EQ(le16(file, 10), 30);
    EXPECT_EQ(read_bytes("test.arr"), (std::vector<uint8_t>{9, 9, 9}));
    input::varray_close(array);
}

// Header values for one case. They start from length 64, element size 48 and 30 slots, which
// describe one element, and spoil one value each; slotTableAbsurd raises both size and count,
// asking for 32000 * 32000 bytes of slots.
struct DamagedHeader {
    const char* what;
    int32_t logical_length;
    int16_t element_size;
    int16_t slot_count;
};

class DamagedHeaderTest : public VirtualArrayTest,
                          public ::testing::WithParamInterface<DamagedHeader> {};

TEST_P(DamagedHeaderTest, IsRefusedAndTheFileLeftAlone) {
    const DamagedHeader& damage = GetParam();
    std::vector<uint8_t> bytes(16 + 64, 0xAB);
    // Writes the length lowest byte first; -100 becomes 9C FF FF FF. The two 16-bit values below
    // are split the same way.
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<uint8_t>(damage.logical_length >> (8 * i));
    bytes[8] = static_cast<uint8_t>(damage.element_size);
    bytes[9] = static_cast<uint8_t>(damage.element_size >> 8);
    bytes[10] = static_cast<uint8_t>(damage.slot_count);
    bytes[11] = static_cast<uint8_t>(damage.slot_count >> 8);
    write_bytes(kArrayFile, bytes);

    // The arguments are themselves valid, so the refusal comes from the file. Unlike a header that
    // is too short, a damaged one must not be replaced by a new array, hence the comparison of the
    // whole file.
    EXPECT_EQ(input::varray_open(kArrayFile, 48, 30), nullptr);
    EXPECT_NE(page_text().find("Damaged array header"), std::string::npos);
    EXPECT_EQ(read_bytes(kArrayFile), bytes);
}

INSTANTIATE_TEST_SUITE_P(Headers, DamagedHeaderTest,
                         ::testing::Values(DamagedHeader{"size0", 64, 0, 30},
                                           DamagedHeader{"sizeNegative", 64, -48, 30},
                                           DamagedHeader{"slots0", 64, 48, 0},
                                           DamagedHeader{"slotsNegative", 64, 48, -1},
                                           DamagedHeader{"slotTableAbsurd", 64, 32000, 32000},
                                           DamagedHeader{"lengthBelowHeader", 8, 48, 30},
                                           DamagedHeader{"lengthNegative", -100, 48, 30},
                                           DamagedHeader{"lengthBeyondReach", 16 + 40000, 48, 30}),
                         [](const ::testing::TestParamInfo<DamagedHeader>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace
