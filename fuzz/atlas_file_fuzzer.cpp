// VORNEL.ATL as the atlas reader checks it, with its checksum made right so
// that the fuzzer reaches the checks of the structure behind it. Byte 0 says
// how many of the following bytes are keys for the atlas browser; the rest
// is the file. A file the reader takes is searched, read place by place and
// browsed.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "core/atlas_file.h"
#include "input/atlas_screen.h"
#include "input/input_program.h"

namespace {

constexpr std::size_t kMostKeys = 32;
constexpr std::size_t kHeaderSize = 32;
constexpr uint32_t kMostPlacesRead = 200;

void fix_checksum(std::vector<uint8_t>& file) {
    if (file.size() < kHeaderSize) return;
    uint32_t sum = 0;
    for (std::size_t i = kHeaderSize; i < file.size(); ++i) sum += file[i];
    for (int i = 0; i < 4; ++i) file[28 + static_cast<std::size_t>(i)] = (sum >> (8 * i)) & 0xFF;
}

void read_places(const core::Atlas& atlas, const std::string& prefix) {
    const core::AtlasRange range = atlas_find(atlas, prefix.c_str());
    if (range.first > range.end || range.end > atlas_place_count(atlas)) std::abort();
    for (uint32_t i = range.first; i < range.end && i < range.first + kMostPlacesRead; ++i) {
        const core::AtlasPlace place = atlas_place(atlas, i);
        if (atlas_zone_name(atlas, place.zone) == nullptr) std::abort();
        if (std::strlen(place.region) + std::strlen(place.country) > atlas.bytes.size())
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_directory();
    input::install_input_program();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const KeysAndFile input = split_keys_and_file(data, size, kMostKeys);
    const uint8_t* keys = input.keys;
    const std::size_t key_count = input.key_count;
    std::vector<uint8_t> file(input.file, input.file + input.file_size);
    fix_checksum(file);
    core::Atlas atlas;
    std::string error;
    if (!atlas_adopt(std::move(file), atlas, error)) {
        if (error.empty() || atlas_place_count(atlas) != 0) std::abort();
        return 0;
    }
    std::string prefix;
    for (std::size_t i = 0; i < key_count; ++i) {
        prefix += static_cast<char>(keys[i] % 0x5F + 0x20);
        read_places(atlas, prefix);
    }
    begin_headless_run();
    run_screen_on_keys(keys, key_count, KeysMayRunOut::kYes, [&atlas, &prefix] {
        const int32_t chosen = input::atlas_select(atlas, prefix.c_str(), prefix.size());
        if (chosen != input::kNoAtlasPlace &&
            static_cast<uint32_t>(chosen) >= atlas_place_count(atlas))
            std::abort();
    });
    remove_run_files();
    return 0;
}
