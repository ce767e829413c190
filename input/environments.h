// The list of environment files for the file selector: a circular doubly
// linked list in the virtual array "VORNEL1.$$$", element 0 its anchor.
#pragma once

#include <cstdint>

namespace input {

struct VirtualArray;

constexpr const char* kFileListName = "VORNEL1.$$$";
constexpr int kFileEntrySize = 16;
constexpr int kFileListSlots = 30;
constexpr int kEnvironmentNameLength = 8;  // longer names are not listed
constexpr int kFileEntryNameSize = 12;

// Entries 1 and up hold a file name; the anchor (element 0) keeps its
// last entry in prev, its first in next and the index the next new entry
// gets in the first two name bytes.
#pragma pack(push, 1)
struct FileEntry {
    int16_t prev;
    int16_t next;
    char name[kFileEntryNameSize];
};
#pragma pack(pop)
static_assert(sizeof(FileEntry) == kFileEntrySize);

// The open list store, null when it could not be made.
extern VirtualArray* file_list;

// Rebuild the list from the names after "-F" up to the next "-" argument,
// patterns ("*", "?") expanded over the current directory. True when the
// store exists.
bool build_file_list(int argc, char** argv);
void close_file_list();

// The steps of the list operations, as "Array error number N" shows them.
enum ListStep : int {
    kStepWriteAnchor = 42,
    kStepSelectorAnchor = 102,
    kStepSelectorName = 118,
    kStepSelectorCurrent = 135,
    kStepFindAnchor = 236,
    kStepFindEntry = 245,
    kStepAddReadAnchor = 268,
    kStepAddWriteAnchor = 275,
    kStepAddReadBefore = 285,
    kStepAddWriteBefore = 294,
    kStepAddReadBehind = 304,
    kStepAddWriteBehind = 312,
    kStepAddWriteEntry = 327,
    kStepRemoveReadEntry = 348,
    kStepRemoveWriteEntry = 360,
    kStepRemoveReadNext = 370,
    kStepRemoveWriteNext = 378,
    kStepRemoveReadPrevious = 388,
    kStepRemoveWritePrevious = 396,
};

// List operations on the open store. Each failure shows "Array error
// number N" (N names the step) and gives up (false, or 0 for find_entry).
bool read_entry(int index, FileEntry& entry, int step);
bool add_entry_after(int16_t after, const char* name);
bool remove_entry(int16_t index);
int16_t find_entry(const char* name);  // 0 when not listed
int16_t entry_next_index(const FileEntry& anchor);

// One to eight characters of the file-name set (letters, digits, "_").
bool environment_name_valid(const char* name);

}  // namespace input
