/*
 * Turns a record into its file image and back: the record bytes, then their sum, which a read
 * recomputes before it hands anything over. Reading and writing both go through a buffer that
 * holds the whole image, so a short or damaged file never reaches the caller's memory and the file
 * services get the image in one piece. The file work itself is left to core/files.h.
 */
#include "core/core_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/files.h"

namespace core {

namespace {

constexpr std::size_t kTrailerBytes = kCoreTrailerBytes;
// Keeps length + kTrailerBytes from wrapping round to a tiny buffer.
constexpr std::size_t kLongestRecord = SIZE_MAX - kTrailerBytes;

// Bytes 0x80-0xFF count as -128..-1, summed in 32 bits with wrap-around.
// Taken sixteen bytes at a time in a loop of fixed length, which the
// compiler unrolls; the sum is the same in any order.
uint32_t signed_byte_sum(const uint8_t* bytes, std::size_t length) {
    constexpr std::size_t kChunk = 16;
    uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + kChunk <= length; i += kChunk) {
        // Sixteen signed bytes stay within -2048..2032, so chunk cannot overflow. A negative chunk
        // wraps when added to sum: the single byte 0xFF gives 0xFFFFFFFF, and a following 0x01
        // brings it back to 0.
        int32_t chunk = 0;
        for (std::size_t k = 0; k < kChunk; ++k) chunk += static_cast<int8_t>(bytes[i + k]);
        sum += static_cast<uint32_t>(chunk);
    }
    for (; i < length; ++i)
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(bytes[i])));
    return sum;
}

void store_le32(uint8_t* bytes, uint32_t value) {
    // Shifting fixes the byte order whatever the machine's own: 0x01020304 is stored as 04 03 02
    // 01.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t load_le32(const uint8_t* bytes) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

}  // namespace

bool core_file_exists(const char* name) {
    std::FILE* file = open_regular_file(name);
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

bool read_core_file(const char* name, std::size_t length, void* destination) {
    if (length > kLongestRecord) return false;
    std::vector<uint8_t> buffer(length + kTrailerBytes);
    const long got = read_file_start(name, buffer.data(), buffer.size());
    // A file too short for the record and its sum gives a smaller count and is refused.
    if (got < 0 || static_cast<std::size_t>(got) != buffer.size()) return false;
    if (load_le32(buffer.data() + length) != signed_byte_sum(buffer.data(), length)) return false;
    std::memcpy(destination, buffer.data(), length);
    return true;
}

void make_core_file_image(const void* source, std::size_t length, void* image) {
    auto* bytes = static_cast<uint8_t*>(image);
    // The image needs room for length + kCoreTrailerBytes and must not overlap source.
    std::memcpy(bytes, source, length);
    store_le32(bytes + length, signed_byte_sum(bytes, length));
}

bool write_core_file(const char* name, std::size_t length, const void* source) {
    if (length > kLongestRecord) return false;
    std::vector<uint8_t> buffer(length + kTrailerBytes);
    make_core_file_image(source, length, buffer.data());
    return write_file_atomically(name, buffer.data(), buffer.size());
}

std::string save_failure_text(const char* name, int error) {
    std::string text = std::string("Cannot save ") + name + ": " + std::strerror(error);
    // A full disk the user can help; other failures only name the cause.
    if (error == ENOSPC || error == EDQUOT || error == EFBIG) text += " - free some space";
    return text;
}

}  // namespace core
