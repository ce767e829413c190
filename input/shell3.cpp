// Module shell3: the latitude and longitude handlers and their hemisphere
// letters, with the long (hinted) or short masks of the current mask set.
#include <cstring>

#include "input/editor.h"
#include "input/field_drawing.h"
#include "input/masked_field.h"
#include "input/value_text.h"
#include "input/work_buffer.h"

namespace {

constexpr const char* kModule = "shell3";
constexpr int kLatitudeFieldLocation = 60;
constexpr int kLongitudeFieldLocation = 192;

// Both masks of a pair must have the same number of ? cells, since one value text serves either;
// only the hint in brackets differs.
struct MaskPair {
    const char* long_mask;
    const char* short_mask;
};

// The leading blank stands where longitude has its third degree digit, so the two line up at the
// colon.
constexpr MaskPair kLatitudeMasks = {" ??:?? [ DD:MM]", " ??:??"};
constexpr MaskPair kNorthSouthMasks = {"? [N/S]", "?"};
constexpr MaskPair kLongitudeMasks = {"???:?? [DDD:MM]", "???:??"};
constexpr MaskPair kEastWestMasks = {"? [E/W]", "?"};

// The mask set is read at each call, so a field has to be shown and edited under the same set to
// keep its width.
const char* mask_of(const MaskPair& masks) {
    return editor.mask_set == MaskSet::kLong ? masks.long_mask : masks.short_mask;
}

// Changes just the latitude of the PlaceGroup behind target; the result tells whether the text was
// accepted.
bool store_parsed_latitude(const char* value, void* target) {
    return parse_latitude(value, static_cast<PlaceGroup*>(target)->latitude);
}

bool store_parsed_longitude(const char* value, void* target) {
    return parse_longitude(value, static_cast<PlaceGroup*>(target)->longitude);
}

// Only the sign of the stored angle can change: S turns 2430 into -2430 and N turns it back.
bool store_north_south(const char* value, void* target) {
    return apply_north_south(value[0], static_cast<PlaceGroup*>(target)->latitude);
}

// East is the negative side: E turns 750 into -750.
bool store_east_west(const char* value, void* target) {
    return apply_east_west(value[0], static_cast<PlaceGroup*>(target)->longitude);
}

}  // namespace

uint16_t latitude_field(int row, int column, PlaceGroup& place) {
    WorkBuffer buffer(kModule, kLatitudeFieldLocation);
    std::strcpy(buffer.text, kDigitCharacters);
    // Room for four digits, the hemisphere letter and a terminator. The mask has cells for the
    // digits only; the letter behind them gives parse_latitude the sign, so 3330S is read as
    // south.
    char value[6];
    latitude_to_text(place.latitude, value);
    return edit_masked_field(row, column, buffer.text, mask_of(kLatitudeMasks), value,
                             SidewaysKeys::kLeave, store_parsed_latitude, &place);
}

void show_latitude_field(int row, int column, const PlaceGroup& place) {
    char value[6];
    latitude_to_text(place.latitude, value);
    draw_mask_text(editor.show_attribute, row, column, mask_of(kLatitudeMasks), value);
}

uint16_t north_south_field(int row, int column, PlaceGroup& place) {
    // A one-letter text and its terminator. The allowed letters are a ready constant, so no
    // WorkBuffer is needed to build a set.
    char value[2] = {north_south_letter(place.latitude), 0};
    return edit_masked_field(row, column, kNorthSouthCharacters, mask_of(kNorthSouthMasks), value,
                             SidewaysKeys::kLeave, store_north_south, &place);
}

void show_north_south_field(int row, int column, const PlaceGroup& place) {
    char value[2] = {north_south_letter(place.latitude), 0};
    draw_mask_text(editor.show_attribute, row, column, mask_of(kNorthSouthMasks), value);
}

uint16_t longitude_field(int row, int column, PlaceGroup& place) {
    WorkBuffer buffer(kModule, kLongitudeFieldLocation);
    std::strcpy(buffer.text, kDigitCharacters);
    // One character more than for latitude, for the third degree digit: 12:30 east is 01230E.
    char value[7];
    longitude_to_text(place.longitude, value);
    return edit_masked_field(row, column, buffer.text, mask_of(kLongitudeMasks), value,
                             SidewaysKeys::kLeave, store_parsed_longitude, &place);
}

void show_longitude_field(int row, int column, const PlaceGroup& place) {
    char value[7];
    longitude_to_text(place.longitude, value);
    draw_mask_text(editor.show_attribute, row, column, mask_of(kLongitudeMasks), value);
}

uint16_t east_west_field(int row, int column, PlaceGroup& place) {
    char value[2] = {east_west_letter(place.longitude), 0};
    return edit_masked_field(row, column, kEastWestCharacters, mask_of(kEastWestMasks), value,
                             SidewaysKeys::kLeave, store_east_west, &place);
}

void show_east_west_field(int row, int column, const PlaceGroup& place) {
    char value[2] = {east_west_letter(place.longitude), 0};
    draw_mask_text(editor.show_attribute, row, column, mask_of(kEastWestMasks), value);
}
