#include "input/city_file_check.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/files.h"
#include "input/city_records.h"
#include "input/virtual3.h"

namespace {

struct FileCloser {
    std::FILE* file;
    ~FileCloser() { std::fclose(file); }
};

CityFileCheck damaged(const char* fault) {
    return {CityFileState::kDamaged, fault};
}

// Walks one chain, marking its entries; false when a link leaves the entries
// in use, disagrees with its neighbour or meets an entry already seen.
bool chain_sound(const std::vector<CityRecord>& entries, int16_t head, int16_t next_free,
                 std::vector<bool>& seen) {
    int16_t expected_prev = kNoCity;
    for (int16_t at = head; at != kNoCity; at = entries[at].next) {
        if (at < 1 || at >= next_free || seen[at]) return false;
        if (entries[at].prev != expected_prev) return false;
        seen[at] = true;
        expected_prev = at;
    }
    return true;
}

}  // namespace

CityFileCheck check_city_file(const char* file_name) {
    std::FILE* file = open_file(file_name, "rb");
    if (!file) return {CityFileState::kNew, nullptr};
    FileCloser closer{file};

    uint8_t header[kArrayHeaderSize];
    if (std::fread(header, 1, sizeof header, file) != sizeof header)
        return {CityFileState::kNew, nullptr};
    const ArrayGeometry geometry = decode_array_header(header);
    const int32_t logical_length = geometry.logical_length;
    if (geometry.element_size != kCityElementSize) return damaged("wrong entry size");
    if (geometry.slot_count != kCitySlots) return damaged("wrong slot count");
    if (logical_length < kArrayHeaderSize ||
        (logical_length - kArrayHeaderSize) % kCityElementSize != 0 ||
        (logical_length - kArrayHeaderSize) / kCityElementSize > kLastCityIndex + 1)
        return damaged("wrong length");

    const int count = (logical_length - kArrayHeaderSize) / kCityElementSize;
    if (count == 0) return {CityFileState::kSound, nullptr};
    std::vector<CityRecord> entries(count);
    if (std::fread(entries.data(), kCityElementSize, count, file) !=
        static_cast<std::size_t>(count))
        return damaged("shorter than its header");

    CityHeader list;
    std::memcpy(&list, entries.data(), sizeof list);
    if (list.next_free < 1 || list.next_free > count) return damaged("broken links");
    std::vector<bool> seen(count, false);
    if (!chain_sound(entries, list.first, list.next_free, seen) ||
        !chain_sound(entries, list.deleted, list.next_free, seen))
        return damaged("broken links");
    return {CityFileState::kSound, nullptr};
}
