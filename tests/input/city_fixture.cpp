/*
 * Builds city files in memory, writes them to disk, reads them back and lists their chains by
 * name, and gives each test a fresh program state in a scratch directory. A test usually goes from
 * names to an image, from the image to bytes, and after the browser has run, back to an image
 * whose chains it walks. The 16-byte store header is coded field by field, low byte first, while
 * the list header and the entries are copied as raw structs. Reading back therefore relies on both
 * structs being exactly kCityElementSize bytes long.
 */
#include "tests/input/city_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/core_file.h"
#include "core/process.h"
#include "input/city_database.h"
#include "input/input_program.h"
#include "screen/headless.h"
#include "screen/video.h"

namespace {

// Overwrites bytes in place, so the string must already reach at + size. The value 48 in two bytes
// is stored as 0x30, 0x00.
void put_le(std::string& bytes, std::size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The cast to uint8_t keeps a byte such as 0xD0 from being sign-extended, which would set all the
// higher bits of the result.
uint32_t get_le(const std::string& bytes, std::size_t at, int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

input::PlaceGroup place_of(const std::string& text, int16_t latitude, int16_t longitude) {
    input::PlaceGroup place{};
    // Longer names are cut to the field, and a name that fills it has no terminating zero. The
    // rest of a shorter name's field stays zero from the initialisation above.
    std::memcpy(place.place, text.data(), std::min(text.size(), sizeof place.place));
    place.latitude = latitude;
    place.longitude = longitude;
    return place;
}

std::string place_text(const input::PlaceGroup& place) {
    // The length is bounded by the field, because a full field has no zero to stop at.
    return std::string(place.place, strnlen(place.place, sizeof place.place));
}

// For three places the links are none-1-2, 1-2-3 and 2-3-none, read as prev, index, next. The
// coordinates grow with the index, so entry 2 has latitude 120 and longitude -60 and cannot be
// mistaken for a neighbour.
CityFileImage city_list_of(const std::vector<std::string>& places) {
    CityFileImage image;
    const int16_t count = static_cast<int16_t>(places.size());
    image.header.first = count > 0 ? 1 : input::kNoCity;
    image.header.next_free = static_cast<int16_t>(count + 1);
    for (int16_t i = 1; i <= count; ++i) {
        input::CityRecord record{};
        record.prev = i > 1 ? static_cast<int16_t>(i - 1) : input::kNoCity;
        record.next = i < count ? static_cast<int16_t>(i + 1) : input::kNoCity;
        record.place =
            place_of(places[i - 1], static_cast<int16_t>(60 * i), static_cast<int16_t>(-30 * i));
        image.entries.push_back(record);
    }
    // The extra element is the list header, which takes the place of index 0. Three cities give 16
    // + 48 * 4 = 208 bytes.
    image.logical_length = 16 + input::kCityElementSize * (count + 1);
    return image;
}

// Writes the image as it stands and checks nothing, which is what lets tests store impossible
// lengths, counts and links.
void write_city_image(const std::string& path, const CityFileImage& image) {
    std::string bytes(16, '\0');
    put_le(bytes, 4, static_cast<uint32_t>(image.logical_length), 4);
    put_le(bytes, 8, static_cast<uint16_t>(image.element_size), 2);
    put_le(bytes, 10, static_cast<uint16_t>(image.slot_count), 2);
    bytes.append(reinterpret_cast<const char*>(&image.header), sizeof image.header);
    for (const input::CityRecord& record : image.entries)
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

CityFileImage read_city_image(const std::string& path) {
    const std::vector<unsigned char> raw = read_bytes(path);
    const std::string bytes(raw.begin(), raw.end());
    CityFileImage image;
    // Fails the test and returns a default, empty image rather than reading past the end.
    if (bytes.size() < 16 + sizeof(input::CityHeader)) {
        ADD_FAILURE() << path << " holds no list header (" << bytes.size() << " bytes)";
        return image;
    }
    image.logical_length = static_cast<int32_t>(get_le(bytes, 4, 4));
    image.element_size = static_cast<int16_t>(get_le(bytes, 8, 2));
    image.slot_count = static_cast<int16_t>(get_le(bytes, 10, 2));
    std::memcpy(&image.header, bytes.data() + 16, sizeof image.header);
    // Starts after the list header and takes whole entries only. Both the stated length and the
    // real size limit the loop; a negative stated length turns huge in the cast, and then the real
    // size stops it.
    for (std::size_t at = 16 + input::kCityElementSize;
         at + input::kCityElementSize <= static_cast<std::size_t>(image.logical_length) &&
         at + input::kCityElementSize <= bytes.size();
         at += input::kCityElementSize) {
        input::CityRecord record;
        std::memcpy(&record, bytes.data() + at, sizeof record);
        image.entries.push_back(record);
    }
    return image;
}

std::vector<std::string> chain_places(const CityFileImage& image, int16_t head) {
    std::vector<std::string> places;
    int16_t expected_prev = input::kNoCity;
    for (int16_t at = head; at != input::kNoCity;) {
        // Catches links outside the file and also cycles: with three entries, a fifth step is
        // refused because four names have been collected by then.
        if (at < 1 || at > static_cast<int16_t>(image.entries.size()) ||
            places.size() > image.entries.size()) {
            ADD_FAILURE() << "chain leaves the file at " << at;
            break;
        }
        const input::CityRecord& record = image.entries[at - 1];
        // The head must have no predecessor, and each later entry must point back to the one just
        // visited. A mismatch is recorded but the walk goes on.
        EXPECT_EQ(record.prev, expected_prev) << "prev link of entry " << at;
        places.push_back(place_text(record.place));
        expected_prev = at;
        at = record.next;
    }
    return places;
}

std::vector<uint16_t> city_entry_keys(const std::string& place, const std::string& latitude,
                                      char north_south, const std::string& longitude,
                                      char east_west) {
    // Enter closes each of the five fields, the last one included, so the sequence submits the
    // whole entry.
    std::vector<uint16_t> keys(place.begin(), place.end());
    keys.push_back(screen::kKeyEnter);
    keys.insert(keys.end(), latitude.begin(), latitude.end());
    keys.push_back(screen::kKeyEnter);
    keys.push_back(static_cast<uint8_t>(north_south));
    keys.push_back(screen::kKeyEnter);
    keys.insert(keys.end(), longitude.begin(), longitude.end());
    keys.push_back(screen::kKeyEnter);
    keys.push_back(static_cast<uint8_t>(east_west));
    keys.push_back(screen::kKeyEnter);
    return keys;
}

// The order matters: the scratch directory supplies the path, and the default record must be built
// before program_dir is written into it, or the path would be lost.
void CityTest::SetUp() {
    old_directory_ = enter_scratch_directory(directory_);
    build_default_record(core::record);
    std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/",
                  directory_.c_str());
    screen::headless_begin();
    core::set_exit_trap(true);
    input::install_input_program();
}

void CityTest::TearDown() {
    leave_scratch_directory(old_directory_, directory_);
}

// All the keys have to be queued beforehand, because city_select runs to its end inside this call.
bool CityTest::run_browser(const std::vector<uint16_t>& keys) {
    screen::headless_push_keys(keys);
    return input::city_select(chart_);
}
