/*
 * Reads a city file whole and decides whether it can be used as a list, without changing it.
 * check_city_file goes from the outside in: first the kind of file, then the array header, the
 * lengths, the list header and finally both chains. Each step relies on the earlier ones, since
 * the counts and indexes it uses have been bounded by them.
 */
#include "input/city_file_check.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "core/files.h"
#include "input/city_records.h"
#include "input/virtual_array.h"

namespace input {

namespace {

struct FileCloser {
    std::FILE* file;
    ~FileCloser() { std::fclose(file); }
};

// The file did exist, but its bytes and identity are left empty.
CityFileCheck damaged(const char* fault) {
    return {CityFileState::kDamaged, fault, {}, true, {}};
}

// Walks one chain, marking its entries; false when a link leaves the entries
// in use, disagrees with its neighbour or meets an entry already seen.
bool chain_sound(const std::vector<CityRecord>& entries, int16_t head, int16_t next_free,
                 std::vector<bool>& seen) {
    int16_t expected_prev = kNoCity;
    for (int16_t at = head; at != kNoCity; at = entries[at].next) {
        // The range is tested first because at then indexes both vectors. Index 0 is the header,
        // so a link to it is as wrong as one to next_free or beyond.
        if (at < 1 || at >= next_free || seen[at]) return false;
        if (entries[at].prev != expected_prev) return false;
        seen[at] = true;
        expected_prev = at;
    }
    return true;
}

}  // namespace

CityFileCheck check_city_file(const char* file_name) {
    std::FILE* file = core::open_regular_file(file_name);
    if (!file) {
        if (const char* what = core::not_a_regular_file(file_name))
            return {CityFileState::kNotAFile, what, {}};
        return {CityFileState::kNew, nullptr, {}};
    }
    FileCloser closer{file};
    core::FileIdentity identity{};
    core::file_identity(file, identity);

    // No sound file holds more than its last index allows; bytes beyond its
    // logical length are not part of it.
    constexpr std::size_t kMostBytes = kArrayHeaderSize + kCityElementSize * (kLastCityIndex + 1);
    std::vector<uint8_t> bytes(kMostBytes);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    // Too short for a header counts as new, but existed and the identity are still reported so
    // that saving can recognise the file.
    if (bytes.size() < kArrayHeaderSize) return {CityFileState::kNew, nullptr, {}, true, identity};
    const ArrayGeometry geometry = decode_array_header(bytes.data());
    const int32_t logical_length = geometry.logical_length;
    if (geometry.element_size != kCityElementSize) return damaged("wrong entry size");
    if (!varray_geometry_valid(kCityElementSize, geometry.slot_count))
        return damaged("wrong slot count");
    // The data part must be whole 48-byte elements: 144 bytes make three, the header and two
    // entries, while 150 are refused.
    if (logical_length < kArrayHeaderSize ||
        (logical_length - kArrayHeaderSize) % kCityElementSize != 0 ||
        (logical_length - kArrayHeaderSize) / kCityElementSize > kLastCityIndex + 1)
        return damaged("wrong length");
    if (bytes.size() < static_cast<std::size_t>(logical_length))
        return damaged("shorter than its header");
    bytes.resize(static_cast<std::size_t>(logical_length));

    const int count = (logical_length - kArrayHeaderSize) / kCityElementSize;
    // Without elements there is no list header to examine.
    if (count == 0) return {CityFileState::kSound, nullptr, std::move(bytes), true, identity};
    std::vector<CityRecord> entries(count);
    std::memcpy(entries.data(), bytes.data() + kArrayHeaderSize,
                static_cast<std::size_t>(count) * kCityElementSize);

    CityHeader list;
    std::memcpy(&list, entries.data(), sizeof list);
    // next_free may equal count, when all elements have been handed out; the chain walk uses it as
    // its upper bound, so it must not exceed count.
    if (list.next_free < 1 || list.next_free > count) return damaged("broken links");
    std::vector<bool> seen(count, false);
    // Both walks share seen, so an entry that is in the list and also in the deleted chain is
    // caught by the second.
    if (!chain_sound(entries, list.first, list.next_free, seen) ||
        !chain_sound(entries, list.deleted, list.next_free, seen))
        return damaged("broken links");
    return {CityFileState::kSound, nullptr, std::move(bytes), true, identity};
}

}  // namespace input
