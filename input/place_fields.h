// The field handlers of module shell3: latitude and longitude and their
// hemisphere letters, with the long (hinted) or short masks of the current
// mask set. Each returns the key that left the field and sets
// core::record.calc_field_changed on a change; the show_ form draws the field
// without editing.
#pragma once

#include "input/record_groups.h"
#include "screen/video.h"

namespace input {

screen::KeyCode latitude_field(int row, int column, PlaceGroup& place);
void show_latitude_field(int row, int column, const PlaceGroup& place);
screen::KeyCode north_south_field(int row, int column, PlaceGroup& place);
void show_north_south_field(int row, int column, const PlaceGroup& place);
screen::KeyCode longitude_field(int row, int column, PlaceGroup& place);
void show_longitude_field(int row, int column, const PlaceGroup& place);
screen::KeyCode east_west_field(int row, int column, PlaceGroup& place);
void show_east_west_field(int row, int column, const PlaceGroup& place);

}  // namespace input
