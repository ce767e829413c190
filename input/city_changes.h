// The changes one browsing session made to the city list, kept by their
// places rather than by their entry numbers, so that they can be made again
// on the list as another copy of the system left it on disk meanwhile.
#pragma once

#include <cstdint>
#include <vector>

#include "input/city_records.h"
#include "input/virtual_array.h"

namespace input {

enum class CityChangeKind { kInsert, kEdit, kDelete, kUndelete };

struct CityChange {
    CityChangeKind kind;
    bool anchored;      // kInsert, kUndelete: there was an entry to go before
    PlaceGroup anchor;  // that entry
    PlaceGroup before;  // kEdit, kDelete: the entry as it was
    PlaceGroup after;   // kInsert, kEdit, kUndelete: the entry as it is now
};

// The changes made again, in order, on the list open in array: an entry is
// found by its place, latitude and longitude; a change whose entry is no
// longer there is made as near as it can be (an insert before a vanished
// entry goes first, an edit of one is inserted, a delete of one is dropped),
// so nothing typed is lost. False when the store fails.
bool apply_city_changes(VirtualArray* array, const std::vector<CityChange>& changes);

}  // namespace input
