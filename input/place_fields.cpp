// Module shell3: the latitude and longitude handlers and their hemisphere
// letters, with the long (hinted) or short masks of the current mask set.
#include "input/place_fields.h"

#include <cstring>

#include "input/editor_state.h"
#include "input/field_keys.h"
#include "input/masked_field.h"
#include "input/record_groups.h"
#include "input/value_text.h"
#include "input/work_buffer.h"

namespace input {

namespace {

// Passed with an axis's location to form the work buffer in edit_degrees.
constexpr const char* kModule = "shell3";

// The two forms must have the same number of "?" cells, since the same value text fills either
// one.
struct MaskPair {
    const char* long_mask;
    const char* short_mask;
};

// One axis of a place: its degrees-and-minutes field and the hemisphere
// letter that gives the stored value its sign.
struct Axis {
    // A pointer to member lets the same functions work on either coordinate of whichever
    // PlaceGroup they are given.
    int16_t PlaceGroup::*value;
    int location;  // of the degree field's work buffer
    MaskPair degree_masks;
    MaskPair letter_masks;
    const char* letters;
    // The functions from here on are the axis's own conversions: to_text and letter_of turn the
    // stored number into text for the screen, parse and apply_letter take typed text back into it,
    // and refusal explains a text that parse rejects.
    void (*to_text)(int16_t value, AngleText& text);
    bool (*parse)(const char* text, int16_t& value);
    const char* (*refusal)(const char* text);
    char (*letter_of)(int16_t value);
    bool (*apply_letter)(char letter, int16_t& value);
    const char* letter_refusal;
};

// The short degree mask starts with a blank so that it is as wide as the longitude's, six columns.
// Its four cells show the text "4530" as " 45:30".
constexpr Axis kLatitude = {&PlaceGroup::latitude,
                            60,
                            {" ??:?? [ DD:MM]", " ??:??"},
                            {"? [N/S]", "?"},
                            kNorthSouthCharacters,
                            latitude_to_text,
                            parse_latitude,
                            latitude_refusal,
                            north_south_letter,
                            apply_north_south,
                            "Only N or S can be typed here"};
// Five cells here, as degrees of longitude need three digits: the text "10030" appears as
// "100:30".
constexpr Axis kLongitude = {&PlaceGroup::longitude,
                             192,
                             {"???:?? [DDD:MM]", "???:??"},
                             {"? [E/W]", "?"},
                             kEastWestCharacters,
                             longitude_to_text,
                             parse_longitude,
                             longitude_refusal,
                             east_west_letter,
                             apply_east_west,
                             "Only E or W can be typed here"};

// The mask set is looked up at each call, so a field drawn after a change of set takes the new
// form.
const char* mask_of(const MaskPair& masks) {
    return editor.mask_set == MaskSet::kLong ? masks.long_mask : masks.short_mask;
}

// Carries both the axis and the place through the single void* that edit_masked_field passes to
// its parser. It holds references, so it must not outlive the handler call that builds it.
struct AxisTarget {
    const Axis& axis;
    PlaceGroup& place;
};

// The parser writes straight into the place's coordinate through a reference; the refusal function
// sees the same text and is asked only after a failure.
const char* store_degrees(const char* value, void* target) {
    const AxisTarget& at = *static_cast<const AxisTarget*>(target);
    return at.axis.parse(value, at.place.*at.axis.value) ? nullptr : at.axis.refusal(value);
}

// Only the first character counts, since the letter masks have a single cell. The letter changes
// the same number that the degrees field edits.
const char* store_letter(const char* value, void* target) {
    const AxisTarget& at = *static_cast<const AxisTarget*>(target);
    return at.axis.apply_letter(value[0], at.place.*at.axis.value) ? nullptr
                                                                   : at.axis.letter_refusal;
}

screen::KeyCode edit_degrees(int row, int column, PlaceGroup& place, const Axis& axis) {
    // The buffer supplies the allowed characters, which are consulted for every typed key, so it
    // has to live until the editor returns.
    WorkBuffer buffer(kModule, axis.location);
    std::strcpy(buffer.text, kDigitCharacters);
    AngleText value;
    axis.to_text(place.*axis.value, value);
    AxisTarget target{axis, place};
    return edit_masked_field(row, column, buffer.text, mask_of(axis.degree_masks), value,
                             SidewaysKeys::kLeave, store_degrees, &target);
}

void show_degrees(int row, int column, const PlaceGroup& place, const Axis& axis) {
    AngleText value;
    axis.to_text(place.*axis.value, value);
    draw_mask_text(editor.show_attribute, row, column, mask_of(axis.degree_masks), value);
}

// The letter is not stored by itself: it is worked out from the coordinate on entry and goes back
// as a change to that number.
screen::KeyCode edit_letter(int row, int column, PlaceGroup& place, const Axis& axis) {
    char value[2] = {axis.letter_of(place.*axis.value), 0};
    AxisTarget target{axis, place};
    return edit_masked_field(row, column, axis.letters, mask_of(axis.letter_masks), value,
                             SidewaysKeys::kLeave, store_letter, &target);
}

// Must use the same letter_of and masks as edit_letter, so that the field looks alike before and
// after editing.
void show_letter(int row, int column, const PlaceGroup& place, const Axis& axis) {
    char value[2] = {axis.letter_of(place.*axis.value), 0};
    draw_mask_text(editor.show_attribute, row, column, mask_of(axis.letter_masks), value);
}

}  // namespace

// Works on the caller's copy of the group; edit_record_group is what puts the copy back into the
// record.
screen::KeyCode latitude_field(int row, int column, PlaceGroup& place) {
    return edit_degrees(row, column, place, kLatitude);
}

void show_latitude_field(int row, int column, const PlaceGroup& place) {
    show_degrees(row, column, place, kLatitude);
}

// Shares place.latitude with latitude_field, so a change here calls for redrawing whatever shows
// the latitude.
screen::KeyCode north_south_field(int row, int column, PlaceGroup& place) {
    return edit_letter(row, column, place, kLatitude);
}

void show_north_south_field(int row, int column, const PlaceGroup& place) {
    show_letter(row, column, place, kLatitude);
}

screen::KeyCode longitude_field(int row, int column, PlaceGroup& place) {
    return edit_degrees(row, column, place, kLongitude);
}

void show_longitude_field(int row, int column, const PlaceGroup& place) {
    show_degrees(row, column, place, kLongitude);
}

// Shares place.longitude with longitude_field in the same way.
screen::KeyCode east_west_field(int row, int column, PlaceGroup& place) {
    return edit_letter(row, column, place, kLongitude);
}

void show_east_west_field(int row, int column, const PlaceGroup& place) {
    show_letter(row, column, place, kLongitude);
}

}  // namespace input
