// Inputs the fuzz targets found faults with, kept so the faults stay mended.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "input/city_file_check.h"
#include "input/virtual_array.h"
#include "screen/headless.h"
#include "screen/key_decoder.h"
#include "screen/video.h"
#include "tests/support/scratch_directory.h"

namespace {

screen::DecodedKey decode_all(const std::string& bytes) {
    return screen::decode_key(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false);
}

// A parameter of many digits once overflowed its int while being read.
TEST(KeyDecoderFinding, OverlongParametersAreDroppedWhole) {
    const std::string sequences[] = {
        "\x1b[18888888888888888888;A",
        "\x1b[99999999999~",
        "\x1b[1;55555555555555P",
    };
    for (const std::string& sequence : sequences) {
        const screen::DecodedKey decoded = decode_all(sequence);
        EXPECT_EQ(decoded.status, screen::DecodeStatus::kDropped) << sequence.substr(1);
        EXPECT_EQ(decoded.consumed, sequence.size()) << sequence.substr(1);
    }
    const screen::DecodedKey up = decode_all("\x1b[A");
    EXPECT_EQ(up.status, screen::DecodeStatus::kKey);
    EXPECT_EQ(up.key, screen::kKeyUp);
}

class VirtualArrayFinding : public ScratchDirectory {};

// An old array of odd element size (its header says 53 bytes) once put
// its slot headers at odd addresses.
TEST_F(VirtualArrayFinding, OddElementSizeFromTheHeaderWorks) {
    const std::string name = path("ODD.CIT");
    write_bytes(name,
                read_bytes(VORNEL_SOURCE_DIR "/tests/hardening/corpus/city_odd_element_size.cit"));
    EXPECT_EQ(input::check_city_file(name.c_str()).state, input::CityFileState::kDamaged);

    screen::headless_begin();
    input::VirtualArray* array = input::varray_open(name.c_str(), 48, 30);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->element_size, 53);
    const int32_t count = input::varray_count(array);
    ASSERT_GT(count, 0);
    uint8_t element[53];
    std::memset(element, 0x5A, sizeof element);
    for (int index = 0; index < 40; ++index)
        ASSERT_EQ(input::varray_put(array, index, element), 53);
    ASSERT_EQ(input::varray_close(array), 0);

    array = input::varray_open(name.c_str(), 48, 30);
    ASSERT_NE(array, nullptr);
    uint8_t back[53] = {};
    ASSERT_EQ(input::varray_get(array, 39, back), 53);
    EXPECT_EQ(std::memcmp(back, element, sizeof back), 0);
    EXPECT_EQ(varray_count(array), 40);
    input::varray_close(array);
}

}  // namespace
