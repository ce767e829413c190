// A file-backed array of fixed-size elements of which only a few are held in
// memory slots at a time, reused least recently used first. The file starts
// with a 16-byte header (the array control block), so an array survives from
// one run to the next. Failures show one line on the message line and answer
// -1 (none for varray_open).
#pragma once

#include <cstdint>
#include <cstdio>

namespace input {

constexpr int kArrayHeaderSize = 16;
constexpr int kSlotHeaderSize = 8;
// Element positions are 16-bit signed: element i exists only while
// (i + 1) x size stays within this.
constexpr int kArrayDataLimit = 32767;

struct VirtualSlot {
    int16_t occupied;  // 1: written back when reused, flushed or closed
    int16_t element;   // -1 when none
    int16_t newer;     // -1 for the most recent
    int16_t older;     // -1 for the least recent
};
static_assert(sizeof(VirtualSlot) == kSlotHeaderSize);

struct VirtualArray {
    std::FILE* file;
    uint8_t* slots;          // slot_count entries of header + element bytes
    int32_t logical_length;  // header plus the elements that exist
    int16_t element_size;
    int16_t slot_count;
    int16_t most_recent;
    int16_t least_recent;
};

// The geometry that the first kArrayHeaderSize bytes of an array file record.
struct ArrayGeometry {
    int32_t logical_length;
    int16_t element_size;
    int16_t slot_count;
};
ArrayGeometry decode_array_header(const uint8_t* header);
// Whether an array of this geometry can be opened: one slot table must fit
// in 64 KB, as it had to when the format was made.
bool varray_geometry_valid(long element_size, long slot_count);

VirtualArray* varray_open(const char* file_name, int element_size, int slot_count);
// A new array in a file of exactly this name, emptied when it exists: for
// the program's own temporary arrays, which no earlier run hands on.
VirtualArray* varray_create(const char* file_name, int element_size, int slot_count);
// The same over a file already open for reading and writing, which the array
// then owns (closed on failure too); old_array says whether it holds an array
// whose header is to be read.
VirtualArray* varray_open_file(std::FILE* file, bool old_array, int element_size, int slot_count);
int32_t varray_count(const VirtualArray* array);
int varray_get(VirtualArray* array, int index, void* buffer);
int varray_put(VirtualArray* array, int index, const void* buffer);
int varray_flush(VirtualArray* array);
// A failed close (its flush failed) leaves the array open, so that the
// caller can still read it or let it go.
int varray_close(VirtualArray* array);
// Closes the file and releases the array without writing anything back.
int varray_discard(VirtualArray* array);

}  // namespace input
