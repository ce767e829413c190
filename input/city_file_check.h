// A look at the city file before the browser opens it for writing, so that a
// damaged or foreign file is refused whole instead of being "repaired" over
// the user's places.
#pragma once

enum class CityFileState { kNew, kSound, kDamaged };

struct CityFileCheck {
    CityFileState state;
    const char* fault;  // what is wrong, for kDamaged
};

// kNew when there is no file or too little of one to hold a header (the
// store then starts it afresh), kSound when its header has the browser's
// geometry and both chains stay inside the file without cycles or shared
// entries.
CityFileCheck check_city_file(const char* file_name);
