// Where the city list lives and how one browsing session's changes reach it.
// The browser works on a scratch copy of the list; only a changed list is
// written back, whole, by replacing the file, so that a failure at any moment
// leaves the old list or the new one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/files.h"
#include "input/city_changes.h"
#include "input/virtual_array.h"

namespace input {

struct CityFile {
    std::string source;  // the list read, or where a new one starts
    std::string target;  // where changes go; empty when they can go nowhere
    int refusal;         // the errno why not, for an empty target
    std::vector<uint8_t> original;
    // The file the list was read from, so that one written meanwhile by
    // another copy of the system is told from it.
    bool read_existed;
    core::FileIdentity read_identity;
    std::vector<CityChange> changes;  // made since the list was read
};

// VORNEL.CIT of the working folder when there is one, else the program
// folder's. Changes go back to the list read when it can be replaced, else to
// a new VORNEL.CIT in the working folder.
CityFile locate_city_file(const std::string& program_dir);
// A scratch copy of original opened as the browser's array; none on failure
// (its message shown).
VirtualArray* open_city_copy(const CityFile& city);
// Flushes the copy and lets it go; a copy that differs from the list read is
// written to the target. When the target is no longer the file read (another
// copy of the system saved its own changes), the changes are made again on
// the list as it is now and that is written. False, with the reason on the
// message line, when the changes could not be kept: the list on disk is then
// as it was.
bool save_city_copy(CityFile& city, VirtualArray* array);
// "Cannot change VORNEL.CIT: ..." with the alarm, for a list that can be
// written nowhere.
void refuse_city_change(const CityFile& city);

}  // namespace input
