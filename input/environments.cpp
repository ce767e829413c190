/*
 * Builds the file selector's list from the command line and edits it as a ring of numbered
 * elements in a virtual array. environment_arguments picks and expands the names, and
 * build_file_list adds them one by one directly after the anchor, so that a walk along prev meets
 * them in the order given. Links are indexes, with 0 both the anchor and the end of a walk.
 * Elements are handled as copies, so a changed one must be put back before the same element is
 * read again. The list operations need the store that build_file_list opens and report an array
 * error without it.
 */
#include "input/environments.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/files.h"
#include "input/virtual_array.h"
#include "screen/windows.h"

namespace input {

VirtualArray* file_list = nullptr;

namespace {

// Always returns false, so that a caller can show the message and give up in one statement.
bool array_error(int step) {
    char text[40];
    std::snprintf(text, sizeof text, "Array error number %d", step);
    screen::error_message(text);
    return false;
}

bool get(int index, FileEntry& entry, int step) {
    if (file_list == nullptr || varray_get(file_list, index, &entry) < 0) return array_error(step);
    return true;
}

bool put(int index, const FileEntry& entry, int step) {
    if (file_list == nullptr || varray_put(file_list, index, &entry) < 0) return array_error(step);
    return true;
}

void set_next_index(FileEntry& anchor, int16_t index) {
    std::memcpy(anchor.name, &index, sizeof index);
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool same_ignoring_case(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (upper(*a) != upper(*b)) return false;
    // The loop stops at the end of the shorter string, so "ABC" and "ABCD" reach this line with
    // different characters and do not match.
    return *a == *b;
}

// The file's name without directory and extension, upper case. Only the
// last dot starts the extension, so that a name with a dot of its own is no
// name of the file-name set.
std::string entry_name_of(const std::string& file_name) {
    // "C:\DIR\chart.cor" becomes "chart.cor", then "chart", then "CHART"; "A.B.COR" becomes "A.B",
    // which environment_name_valid refuses because of its dot.
    const std::size_t cut = file_name.find_last_of("\\:/");
    std::string name = cut == std::string::npos ? file_name : file_name.substr(cut + 1);
    name = name.substr(0, name.rfind('.'));
    std::transform(name.begin(), name.end(), name.begin(), upper);
    return name;
}

// Backtracks only to the last "*", so no pattern can take exponential time.
bool wildcard_match(const char* pattern, const char* text) {
    // star is the last "*" met and resume the place in text where its match ends. With "*AB" and
    // "AAB", the first A matches but B does not, so resume moves on one character and "AB" is
    // tried there with success.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = text;
        } else if (*pattern == '?' || (*pattern != '\0' && upper(*pattern) == upper(*text))) {
            ++pattern;
            ++text;
        } else if (star != nullptr) {
            pattern = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

// The matching files of the current directory in name order; none when the
// extension itself is a pattern, so that the argument stays as it is.
std::vector<std::string> expand_pattern(const std::string& pattern) {
    const std::size_t dot = pattern.rfind('.');
    // For "A*.COR" the search is by ".COR" alone, and the whole pattern then filters the names
    // found.
    if (dot == std::string::npos || pattern.find_first_of("*?", dot) != std::string::npos)
        return {};
    std::vector<std::string> found;
    for (const std::string& name : core::files_with_extension(pattern.substr(dot)))
        if (wildcard_match(pattern.c_str(), name.c_str())) found.push_back(name);
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return upper(x) < upper(y); });
    });
    return found;
}

std::vector<std::string> environment_arguments(int argc, char** argv) {
    std::vector<std::string> names;
    int first = 1;
    while (first < argc && std::strcmp(argv[first], "-F") != 0) ++first;
    // Without "-F" first has reached argc, so the loop does not run and the list stays empty.
    for (int i = first + 1; i < argc && argv[i][0] != '-'; ++i) {
        const std::string argument = argv[i];
        std::vector<std::string> expanded;
        if (argument.find_first_of("*?") != std::string::npos) expanded = expand_pattern(argument);
        // A pattern without matches is kept as typed; a "*" or "?" in its name part then fails the
        // name check below.
        if (expanded.empty()) expanded.push_back(argument);
        for (const std::string& name : expanded) {
            // This tests the argument as given, directory included: "DIR\A.COR" passes, while
            // "\DIR\A.COR" and "_A.COR" are left out.
            const char lead = name[0];
            const bool letter_or_digit = (lead >= 'A' && lead <= 'Z') ||
                                         (lead >= 'a' && lead <= 'z') ||
                                         (lead >= '0' && lead <= '9');
            if (letter_or_digit && environment_name_valid(entry_name_of(name).c_str()))
                names.push_back(name);
        }
    }
    return names;
}

}  // namespace

bool environment_name_valid(const char* name) {
    const std::size_t length = std::strlen(name);
    if (length == 0 || length > static_cast<std::size_t>(kEnvironmentNameLength)) return false;
    for (const char* c = name; *c != '\0'; ++c) {
        const bool allowed = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') ||
                             (*c >= '0' && *c <= '9') || *c == '_';
        if (!allowed) return false;
    }
    return true;
}

int16_t entry_next_index(const FileEntry& anchor) {
    int16_t index;
    std::memcpy(&index, anchor.name, sizeof index);
    return index;
}

bool read_entry(int index, FileEntry& entry, int step) {
    return get(index, entry, step);
}

// The result is false only when the store cannot be created. If the anchor or an entry cannot be
// written, the list stays as far as it got and the result is still true.
bool build_file_list(int argc, char** argv) {
    if (file_list != nullptr) close_file_list();
    core::remove_own_file(kFileListName);
    file_list = varray_create(kFileListName, kFileEntrySize, kFileListSlots);
    if (file_list == nullptr) return false;
    // Zero links make the anchor its own neighbour, which is the empty list; new entries count
    // from 1 because 0 is the anchor.
    FileEntry anchor{};
    set_next_index(anchor, 1);
    if (!put(0, anchor, kStepWriteAnchor)) return true;
    for (const std::string& name : environment_arguments(argc, argv))
        if (!add_entry_after(0, name.c_str())) break;
    return true;
}

// The list's file is removed at once, so nothing is written back to it.
void close_file_list() {
    if (file_list != nullptr) varray_discard(file_list);
    file_list = nullptr;
    core::remove_own_file(kFileListName);
}

// Links the new element between after and after's next. Adding A and then B after 0 gives
// anchor.prev = 1 (A), A.prev = 2 (B) and B.prev = 0.
bool add_entry_after(int16_t after, const char* name) {
    FileEntry anchor;
    if (!get(0, anchor, kStepAddReadAnchor)) return false;
    const int16_t added = entry_next_index(anchor);
    // The count must be written back before the links change, because after may be the anchor
    // itself, which is read afresh below. Numbers of removed entries are not used again.
    set_next_index(anchor, static_cast<int16_t>(added + 1));
    if (!put(0, anchor, kStepAddWriteAnchor)) return false;

    FileEntry before;
    if (!get(after, before, kStepAddReadBefore)) return false;
    const int16_t following = before.next;
    before.next = added;
    if (!put(after, before, kStepAddWriteBefore)) return false;

    FileEntry behind;
    // In an empty list following is the anchor just written as before, so reading it only now
    // keeps its new next link.
    if (!get(following, behind, kStepAddReadBehind)) return false;
    behind.prev = added;
    if (!put(following, behind, kStepAddWriteBehind)) return false;

    FileEntry entry{};
    entry.prev = after;
    entry.next = following;
    const std::string entry_name = entry_name_of(name);
    std::snprintf(entry.name, sizeof entry.name, "%s", entry_name.c_str());
    return put(added, entry, kStepAddWriteEntry);
}

// index must be an entry and not 0, because unlinking the anchor would cut off the whole list.
bool remove_entry(int16_t index) {
    FileEntry entry;
    if (!get(index, entry, kStepRemoveReadEntry)) return false;
    const int16_t previous = entry.prev;
    const int16_t following = entry.next;
    entry.prev = index;
    entry.next = index;
    if (!put(index, entry, kStepRemoveWriteEntry)) return false;

    FileEntry neighbour;
    if (!get(following, neighbour, kStepRemoveReadNext)) return false;
    neighbour.prev = previous;
    if (!put(following, neighbour, kStepRemoveWriteNext)) return false;
    // When the last entry goes, both neighbours are the anchor, so it has to be read again after
    // its prev was written.
    if (!get(previous, neighbour, kStepRemoveReadPrevious)) return false;
    neighbour.next = following;
    return put(previous, neighbour, kStepRemoveWritePrevious);
}

// Walks from the anchor along prev, ignoring case; 0 can mean "not found" because no entry has
// that number.
int16_t find_entry(const char* name) {
    FileEntry entry;
    if (!get(0, entry, kStepFindAnchor)) return 0;
    // No list holds more entries than were ever made, so a damaged link
    // cannot keep the walk going for ever.
    for (int steps = entry_next_index(entry); entry.prev != 0 && steps > 0; --steps) {
        const int16_t index = entry.prev;
        if (!get(index, entry, kStepFindEntry)) return 0;
        entry.name[kFileEntryNameSize - 1] = '\0';
        if (same_ignoring_case(entry.name, name)) return index;
    }
    return 0;
}

}  // namespace input
