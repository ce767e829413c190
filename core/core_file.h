// Core files: the record bytes followed by a 4-byte little-endian sum of the
// bytes taken as signed 8-bit values. None of these print or end the program.
#pragma once

#include <cstddef>
#include <string>

namespace core {

// The main core file, in the current directory.
constexpr const char* kCoreFileName = "VORNEL.COR";

// A core file of a length-byte record is that long and 4 more.
constexpr std::size_t kCoreTrailerBytes = 4;

// A regular file of that name can be opened for reading (a FIFO is none).
bool core_file_exists(const char* name);
// The destination changes only when the whole read succeeds.
bool read_core_file(const char* name, std::size_t length, void* destination);
// Atomic: a failed write leaves an old file of that name whole; errno then
// says why.
bool write_core_file(const char* name, std::size_t length, const void* source);
// The file's bytes for a record: length + kCoreTrailerBytes into image.
void make_core_file_image(const void* source, std::size_t length, void* image);
// "Cannot save VORNEL.COR: No space left on device - free some space": what
// the user is told when a write_core_file failed with error.
std::string save_failure_text(const char* name, int error);

// The record a fresh installation starts with (everything zero but the
// defaults), dated now.
struct CoreRecord;
void build_default_record(CoreRecord& record);

}  // namespace core
