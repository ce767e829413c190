// A look at the city file before the browser opens it for writing, so that a
// damaged or foreign file is refused whole instead of being "repaired" over
// the user's places.
#pragma once

#include <cstdint>
#include <vector>

#include "core/files.h"

namespace input {

enum class CityFileState { kNew, kSound, kDamaged, kNotAFile };

struct CityFileCheck {
    CityFileState state;
    const char* fault;           // what is wrong, for kDamaged; what is there, for kNotAFile
    std::vector<uint8_t> bytes;  // for kSound: the file up to its logical length
    bool existed = false;        // a file was read, and this was its identity
    core::FileIdentity identity{};
};

// kNotAFile when a FIFO, a folder or a device has its name (it is not opened,
// which could wait for ever); kNew when there is no file or too little of one to hold a header (the
// store then starts it afresh), kSound when its header has the browser's
// element size, a slot count the store can hold (it only sizes the cache) and
// a length the file has, and both chains stay inside the file without cycles or shared
// entries.
CityFileCheck check_city_file(const char* file_name);

}  // namespace input
