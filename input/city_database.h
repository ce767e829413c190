// The city database browser: a user-kept list of places in "VORNEL.CIT" of
// the program directory, picked from the chart form by F6.
#pragma once

#include "input/record_groups.h"

namespace input {

// Runs the browser. True when the user chose an entry: its place, latitude
// and longitude have then been copied into place. False for every other way
// out (ESC, F1, F4, an array error, a damaged file). place is also what the
// first "+" after opening adds to the list.
bool city_select(PlaceGroup& place);

}  // namespace input
