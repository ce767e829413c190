// Module virtual3: the virtual array store. The location numbers in the
// messages identify each failure point; callers and users quote them.
#include "input/virtual_array.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/files.h"
#include "screen/windows.h"

namespace input {

namespace {

constexpr const char* kModule = "virtual3";
// One slot table must fit in one 64 KB segment, as it had to when the
// format was made; a header asking for more is damaged.
constexpr long kSlotTableLimit = 65535;

// On the message line, where the screen's next redraw cannot leave pieces of
// it behind.
int report(const char* text, int location) {
    char line[96];
    std::snprintf(line, sizeof line, "%s in line %d of %s", text, location, kModule);
    screen::error_message(line);
    return -1;
}

// Slots start on even addresses whatever the element size, so that their
// 16-bit header fields stay aligned.
long slot_stride(long element_size) {
    // Adding 1 and clearing the lowest bit rounds up to even: an element of 5 bytes gives 8 + 5 =
    // 13, stored as 14, while one of 4 bytes stays at 12.
    return (kSlotHeaderSize + element_size + 1) & ~1L;
}

}  // namespace

// Passing this also makes both numbers fit the 16-bit fields they are stored in. The smallest
// stride is 10 bytes, so at most 6553 slots pass; an element of 32767 bytes has a stride of 32776,
// so only a single slot does.
bool varray_geometry_valid(long element_size, long slot_count) {
    if (element_size <= 0 || element_size > kArrayDataLimit) return false;
    if (slot_count <= 0) return false;
    return slot_count * slot_stride(element_size) <= kSlotTableLimit;
}

namespace {

bool length_valid(int32_t logical_length) {
    // A length of exactly the header size is valid and means an array without elements.
    return logical_length >= kArrayHeaderSize &&
           logical_length - kArrayHeaderSize <= kArrayDataLimit;
}

// Puts stop here, so the stored elements never pass the limit either and
// every get beyond it finds no such element.
bool index_addressable(const VirtualArray* array, int index) {
    // With elements of 100 bytes, index 326 ends at 32700 and passes; index 327 would end at 32800
    // and is refused.
    return (static_cast<long>(index) + 1) * array->element_size <= kArrayDataLimit;
}

VirtualSlot& slot_header(VirtualArray* array, int slot) {
    return *reinterpret_cast<VirtualSlot*>(array->slots + slot * slot_stride(array->element_size));
}

uint8_t* slot_bytes(VirtualArray* array, int slot) {
    return array->slots + slot * slot_stride(array->element_size) + kSlotHeaderSize;
}

// Position in the file, not in memory: element 3 of an array of 10-byte elements starts at 16 + 30
// = 46.
long element_offset(const VirtualArray* array, int index) {
    return kArrayHeaderSize + static_cast<long>(index) * array->element_size;
}

// Low byte first whatever the machine's own order, so 0x1234 is stored as 34 12. get_int16 must
// mirror this.
void put_int16(uint8_t* at, int16_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

int16_t get_int16(const uint8_t* at) {
    return static_cast<int16_t>(at[0] | (at[1] << 8));
}

// The first four bytes stay zero, and the length follows at offset 4, low byte first. The offsets
// must agree with decode_array_header. The two list ends are written too, but reading ignores
// them.
void encode_header(const VirtualArray* array, uint8_t* header) {
    std::memset(header, 0, kArrayHeaderSize);
    uint32_t length = static_cast<uint32_t>(array->logical_length);
    for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<uint8_t>((length >> (8 * i)) & 0xFF);
    put_int16(header + 8, array->element_size);
    put_int16(header + 10, array->slot_count);
    put_int16(header + 12, array->most_recent);
    put_int16(header + 14, array->least_recent);
}

// The two locations come from the caller, so that a message tells the header written at opening
// from the one written by a flush.
int write_header(VirtualArray* array, int seek_location, int write_location) {
    uint8_t header[kArrayHeaderSize];
    encode_header(array, header);
    // On a stream open for both reading and writing, C requires a positioning call between a read
    // and a following write, which this seek also provides after read_header.
    if (std::fseek(array->file, 0, SEEK_SET) != 0)
        return report("Error seeking ACB", seek_location);
    if (std::fwrite(header, 1, kArrayHeaderSize, array->file) != kArrayHeaderSize)
        return report("Error writing the ACB", write_location);
    if (std::fflush(array->file) != 0) return report("Error writing the ACB", write_location);
    return 0;
}

// Links the empty slots into one list in table order, slot 0 most recent. An old array starts this
// way too, since its slots hold nothing yet. With three slots the older links run 0, 1, 2, -1.
void build_slot_list(VirtualArray* array) {
    for (int slot = 0; slot < array->slot_count; ++slot) {
        VirtualSlot& header = slot_header(array, slot);
        header.occupied = 0;
        header.element = -1;
        header.newer = static_cast<int16_t>(slot - 1);
        header.older = static_cast<int16_t>(slot + 1 < array->slot_count ? slot + 1 : -1);
    }
    array->most_recent = 0;
    array->least_recent = static_cast<int16_t>(array->slot_count - 1);
}

// Unlinks the slot and puts it at the head. Past the first test the slot is not the head, so its
// newer link names a real slot. For the order 0, 1, 2 and slot 2: slot 1 becomes the least recent,
// slot 2 points to 0 as its older neighbour, and the order is 2, 0, 1.
void make_most_recent(VirtualArray* array, int slot) {
    if (array->most_recent == slot) return;
    VirtualSlot& header = slot_header(array, slot);
    slot_header(array, header.newer).older = header.older;
    if (header.older >= 0)
        slot_header(array, header.older).newer = header.newer;
    else
        array->least_recent = header.newer;
    header.newer = -1;
    header.older = array->most_recent;
    slot_header(array, array->most_recent).newer = static_cast<int16_t>(slot);
    array->most_recent = static_cast<int16_t>(slot);
}

// Walks from the most recent slot, so repeated use of the same elements is found early. Empty
// slots hold element -1, which no caller's index matches because negative ones are refused first.
int find_slot(VirtualArray* array, int index) {
    for (int slot = array->most_recent; slot >= 0; slot = slot_header(array, slot).older)
        if (slot_header(array, slot).element == index) return slot;
    return -1;
}

int write_back(VirtualArray* array, int slot) {
    const int size = array->element_size;
    const int index = slot_header(array, slot).element;
    const uint8_t* bytes = slot_bytes(array, slot);
    // Elements between the old end and this one come into being as copies
    // of it until they are written themselves.
    while (element_offset(array, index) + size > array->logical_length) {
        if (std::fseek(array->file, 0, SEEK_END) != 0) return report("Error seeking EOF", 594);
        if (std::fwrite(bytes, 1, size, array->file) != static_cast<std::size_t>(size))
            return report("Error padding file", 603);
        // Raised after each appended element, so a failure part way still leaves the length
        // counting what was written.
        array->logical_length += size;
    }
    if (std::fseek(array->file, element_offset(array, index), SEEK_SET) != 0)
        return report("Error seeking target", 611);
    if (std::fwrite(bytes, 1, size, array->file) != static_cast<std::size_t>(size))
        return report("Error writing file", 617);
    if (std::fflush(array->file) != 0) return report("Error writing file", 617);
    return 0;
}

// Prefers an empty slot and otherwise writes back the least recently used element. The evicted
// slot still carries its old element number and occupied mark; the caller must replace both. When
// the write fails the slot is left as it was, so its element is not lost.
int reusable_slot(VirtualArray* array) {
    for (int slot = array->most_recent; slot >= 0; slot = slot_header(array, slot).older)
        if (slot_header(array, slot).occupied == 0) return slot;
    const int slot = array->least_recent;
    if (write_back(array, slot) != 0) return report("Error swapping out", 520);
    return slot;
}

int load_element(VirtualArray* array, int slot, int index) {
    const int size = array->element_size;
    VirtualSlot& header = slot_header(array, slot);
    // The slot's old element is on disk by now: freeing it first keeps a
    // short read from passing for that element later.
    header.occupied = 0;
    header.element = -1;
    // Tested before reading, so a get never extends the file. The slot stays empty and the next
    // request for one can take it.
    if (element_offset(array, index) + size > array->logical_length)
        return report("No such element in file", 546);
    if (std::fseek(array->file, element_offset(array, index), SEEK_SET) != 0)
        return report("Error seeking target", 554);
    if (std::fread(slot_bytes(array, slot), 1, size, array->file) != static_cast<std::size_t>(size))
        return report("Error reading file", 562);
    // Set only after the whole element has arrived, so find_slot cannot match a partly filled
    // slot.
    header.occupied = 1;
    header.element = static_cast<int16_t>(index);
    return 0;
}

// An old array's geometry comes from its header; 0 when it is read, -1 when
// the header cannot be read (the array is then made anew), -2 when damaged.
int read_header(VirtualArray* array) {
    uint8_t header[kArrayHeaderSize];
    if (std::fseek(array->file, 0, SEEK_SET) != 0) return report("Error seeking ACB", 408);
    if (std::fread(header, 1, kArrayHeaderSize, array->file) != kArrayHeaderSize)
        return report("Error reading the ACB", 414);
    // The stored geometry passes the same limits as a new array's before it is used to size the
    // slot table. On success it replaces what the caller asked for, so buffers must suit the size
    // in the file.
    const ArrayGeometry geometry = decode_array_header(header);
    if (!varray_geometry_valid(geometry.element_size, geometry.slot_count) ||
        !length_valid(geometry.logical_length)) {
        report("Damaged array header", 418);
        return -2;
    }
    array->element_size = geometry.element_size;
    array->slot_count = geometry.slot_count;
    array->logical_length = geometry.logical_length;
    return 0;
}

}  // namespace

// Only decodes: the caller must supply all 16 bytes and check the result, as read_header does.
// Length bytes 24 00 00 00 in hexadecimal give 36.
ArrayGeometry decode_array_header(const uint8_t* header) {
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(header[4 + i]) << (8 * i);
    return {static_cast<int32_t>(length), get_int16(header + 8), get_int16(header + 10)};
}

VirtualArray* varray_open(const char* file_name, int element_size, int slot_count) {
    // Checked before any file is touched, so a refused geometry creates no file.
    if (!varray_geometry_valid(element_size, slot_count)) {
        report("Invalid array geometry", 120);
        return nullptr;
    }
    // Looked up once: the three opens below use the name found.
    const std::string actual_name = core::resolve_file_name(file_name);
    bool old_array = true;
    // The probe decides whether there is a header to read. A missing file is created first,
    // because the mode r+b used below opens only existing files and keeps their contents.
    if (std::FILE* probe = core::open_exact_file(actual_name, "rb")) {
        std::fclose(probe);
    } else {
        old_array = false;
        std::FILE* created = core::open_exact_file(actual_name, "wb");
        if (created == nullptr) {
            report("Error creating overflow file", 146);
            return nullptr;
        }
        std::fclose(created);
    }
    std::FILE* file = core::open_exact_file(actual_name, "r+b");
    if (file == nullptr) {
        report("Error opening overflow file", 157);
        return nullptr;
    }
    return varray_open_file(file, old_array, element_size, slot_count);
}

VirtualArray* varray_create(const char* file_name, int element_size, int slot_count) {
    // Must precede the open, since w+b empties an existing file at once.
    if (!varray_geometry_valid(element_size, slot_count)) {
        report("Invalid array geometry", 120);
        return nullptr;
    }
    std::FILE* file = core::open_exact_file(file_name, "w+b");
    if (file == nullptr) {
        report("Error creating overflow file", 146);
        return nullptr;
    }
    return varray_open_file(file, false, element_size, slot_count);
}

VirtualArray* varray_open_file(std::FILE* file, bool old_array, int element_size, int slot_count) {
    // Checked here as well because callers may come with a file of their own. The file already
    // belongs to this function, so every failure path closes it, directly or through
    // varray_discard.
    if (!varray_geometry_valid(element_size, slot_count)) {
        std::fclose(file);
        report("Invalid array geometry", 120);
        return nullptr;
    }
    // Zeroed memory leaves slots null, so varray_discard can release the array before the table
    // exists.
    auto* array = static_cast<VirtualArray*>(std::calloc(1, sizeof(VirtualArray)));
    if (array == nullptr) {
        std::fclose(file);
        report("Error allocating ACB memory", 125);
        return nullptr;
    }
    array->file = file;
    array->element_size = static_cast<int16_t>(element_size);
    array->slot_count = static_cast<int16_t>(slot_count);
    array->logical_length = kArrayHeaderSize;
    if (old_array) {
        const int read = read_header(array);
        if (read == -2) {
            varray_discard(array);
            return nullptr;
        }
        // A file too short to hold a header becomes a new array with the caller's geometry, and
        // its header is written below.
        if (read != 0) {
            array->element_size = static_cast<int16_t>(element_size);
            array->slot_count = static_cast<int16_t>(slot_count);
            array->logical_length = kArrayHeaderSize;
            old_array = false;
        }
    }
    // Sized from the array's own fields, not the arguments, because an old file's header may have
    // changed them.
    const std::size_t table_bytes =
        static_cast<std::size_t>(array->slot_count) * slot_stride(array->element_size);
    array->slots = static_cast<uint8_t*>(std::calloc(1, table_bytes));
    if (array->slots == nullptr) {
        varray_discard(array);
        report("Error allocating array memory", 136);
        return nullptr;
    }
    build_slot_list(array);
    // An old array's header stays as read until the next flush.
    if (!old_array) write_header(array, 427, 433);
    return array;
}

// Counts what the file holds: an element put past the end is included only once its slot has been
// written back. With a length of 66 and 10-byte elements the answer is 5.
int32_t varray_count(const VirtualArray* array) {
    if (array == nullptr) return -1;
    return (array->logical_length - kArrayHeaderSize) / array->element_size;
}

// Answers the element size on success, and the buffer must have room for that much. On failure the
// buffer is untouched. Even a get can write to disk, when it has to evict a slot.
int varray_get(VirtualArray* array, int index, void* buffer) {
    if (index < 0) return report("Negative element", 253);
    int slot = find_slot(array, index);
    if (slot < 0) {
        slot = reusable_slot(array);
        if (slot < 0) return report("No empty element", 265);
        if (load_element(array, slot, index) != 0) return report("Error swapping in", 273);
    }
    std::memcpy(buffer, slot_bytes(array, slot), array->element_size);
    make_most_recent(array, slot);
    slot_header(array, slot).occupied = 1;
    return array->element_size;
}

int varray_put(VirtualArray* array, int index, const void* buffer) {
    if (index < 0) return report("Negative element", 310);
    if (!index_addressable(array, index)) return report("Element beyond the array's reach", 316);
    int slot = find_slot(array, index);
    if (slot < 0) {
        // Nothing is read from disk here, as the whole element is about to be replaced. It reaches
        // the file only on eviction, flush or close.
        slot = reusable_slot(array);
        if (slot < 0) return report("No empty element", 322);
    }
    std::memcpy(slot_bytes(array, slot), buffer, array->element_size);
    VirtualSlot& header = slot_header(array, slot);
    header.element = static_cast<int16_t>(index);
    make_most_recent(array, slot);
    header.occupied = 1;
    return array->element_size;
}

int varray_flush(VirtualArray* array) {
    if (array == nullptr) return -1;
    // Slots go in table order, not by index. If element 5 extends the file before element 3 is
    // written, the copy standing in for 3 is overwritten in its turn. The slots stay occupied and
    // can still be read.
    for (int slot = 0; slot < array->slot_count; ++slot)
        if (slot_header(array, slot).occupied != 0 && write_back(array, slot) != 0)
            return report("Cannot purge", 455);
    // Last, because writing the slots back can raise the length that the header records.
    return write_header(array, 465, 471);
}

int varray_close(VirtualArray* array) {
    // A null array stops here too, as the flush answers -1 for it, so varray_discard gets a real
    // one.
    if (varray_flush(array) != 0) return -1;
    return varray_discard(array);
}

// The array is freed even when closing the file fails, so the pointer must not be used again
// whatever the answer.
int varray_discard(VirtualArray* array) {
    const int closed = std::fclose(array->file);
    std::free(array->slots);
    std::free(array);
    return closed == 0 ? 0 : -1;
}

}  // namespace input
