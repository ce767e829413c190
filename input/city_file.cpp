#include "input/city_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "input/city_file_check.h"
#include "input/city_records.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

// Puts stop at the last addressable index, so no copy grows past this.
constexpr std::size_t kMostCopyBytes = kArrayHeaderSize + kArrayDataLimit;

// Anything of that name, a FIFO too: it is looked at only to be refused.
bool exists(const std::string& name) {
    if (core::not_a_regular_file(name) != nullptr) return true;
    std::FILE* file = core::open_regular_file(name);
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

void show_reason(const char* what, int error) {
    char text[72];
    std::snprintf(text, sizeof text, "%s %s: %s", what, kCityFileName, std::strerror(error));
    screen::error_message(text);
}

// The header's most and least recently used slots say only how the copy was
// browsed; readers ignore them.
bool same_list(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Bytes 0 to 11 and everything after the header must match; a difference from byte 12 to the
    // header's end does not count as a change.
    constexpr std::size_t kUsageStart = 12;
    if (a.size() != b.size()) return false;
    if (a.size() < kArrayHeaderSize) return a == b;
    return std::equal(a.begin(), a.begin() + kUsageStart, b.begin()) &&
           std::equal(a.begin() + kArrayHeaderSize, a.end(), b.begin() + kArrayHeaderSize);
}

bool read_copy(std::FILE* file, std::vector<uint8_t>& bytes) {
    // The buffer has one byte more than the limit, so an oversized copy fails the size test below
    // instead of being cut short unnoticed.
    bytes.resize(kMostCopyBytes + 1);
    if (std::fseek(file, 0, SEEK_SET) != 0) return false;
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    return std::ferror(file) == 0 && bytes.size() <= kMostCopyBytes;
}

}  // namespace

CityFile locate_city_file(const std::string& program_dir) {
    const std::string working = kCityFileName;
    CityFile city{};
    city.source = exists(working) ? working : program_dir + kCityFileName;
    city.refusal = core::replace_refusal(city.source);
    if (city.refusal == 0) {
        city.target = city.source;
    } else if (city.source != working) {
        // This overwrites the first refusal, so when neither place can be written, the errno
        // reported is the working folder's.
        city.refusal = core::replace_refusal(working);
        if (city.refusal == 0) city.target = working;
    }
    return city;
}

VirtualArray* open_city_copy(const CityFile& city) {
    std::FILE* copy = core::open_scratch_file();
    if (copy == nullptr) {
        show_reason("Cannot copy", errno);
        return nullptr;
    }
    // The flush makes a write that fails late, as on a full disk, show up here, while the copy can
    // still be closed and refused.
    const bool copied =
        city.original.empty() ||
        (std::fwrite(city.original.data(), 1, city.original.size(), copy) == city.original.size() &&
         std::fflush(copy) == 0);
    if (!copied) {
        show_reason("Cannot copy", errno);
        std::fclose(copy);
        return nullptr;
    }
    return varray_open_file(copy, !city.original.empty(), kCityElementSize, kCitySlots);
}

namespace {

// The bytes of a list array, which is let go: false (said on the message
// line) when they cannot be had.
bool take_copy(VirtualArray* array, std::vector<uint8_t>& bytes) {
    if (varray_flush(array) != 0) {
        varray_discard(array);
        screen::error_message("Array close error");
        return false;
    }
    const bool read = read_copy(array->file, bytes);
    const bool closed = varray_discard(array) == 0;
    if (!read || !closed) {
        screen::error_message("Array close error");
        return false;
    }
    return true;
}

// The target is still the file the list was read from (or, as then, none).
bool target_as_read(const CityFile& city) {
    core::FileIdentity now{};
    const bool exists = core::file_identity(city.target, now);
    const bool expected = city.target == city.source && city.read_existed;
    return exists == expected && (!exists || now == city.read_identity);
}

// The target read again, with the session's changes made on it, into bytes.
bool changes_on_target(CityFile& city, std::vector<uint8_t>& bytes) {
    CityFileCheck fresh = check_city_file(city.target.c_str());
    if (fresh.state == CityFileState::kDamaged || fresh.state == CityFileState::kNotAFile) {
        char text[72];
        std::snprintf(text, sizeof text, "%s changed meanwhile and cannot be read - not saved",
                      kCityFileName);
        screen::error_message(text);
        return false;
    }
    city.source = city.target;
    city.original = std::move(fresh.bytes);
    city.read_existed = fresh.existed;
    city.read_identity = fresh.identity;
    VirtualArray* copy = open_city_copy(city);
    if (copy == nullptr) return false;
    if (!apply_city_changes(copy, city.changes)) {
        varray_discard(copy);
        screen::error_message("Array close error");
        return false;
    }
    return take_copy(copy, bytes);
}

}  // namespace

bool save_city_copy(CityFile& city, VirtualArray* array) {
    std::vector<uint8_t> bytes;
    if (!take_copy(array, bytes)) return false;
    // A list that can be written nowhere was only browsed: a brand-new empty
    // one is simply not kept.
    if (same_list(bytes, city.original) || city.target.empty()) return true;
    // Another copy may save between the look and the rename; a few more
    // rounds catch all but a list that never stops changing.
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        if (!target_as_read(city)) {
            if (!changes_on_target(city, bytes)) return false;
            continue;
        }
        if (!core::write_file_atomically(city.target, bytes.data(), bytes.size())) {
            show_reason("Cannot save", errno);
            return false;
        }
        city.source = city.target;
        city.original = std::move(bytes);
        city.read_existed = core::file_identity(city.target, city.read_identity);
        city.changes.clear();
        return true;
    }
    show_reason("Cannot save", EBUSY);
    return false;
}

void refuse_city_change(const CityFile& city) {
    show_reason("Cannot change", city.refusal);
    screen::sound_alarm(0);
}

}  // namespace input
