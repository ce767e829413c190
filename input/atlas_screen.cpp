/*
 * Runs a list picker over an open atlas: a typed prefix becomes a half-open range of place
 * indexes, and the highlight moves inside that range. One AtlasBrowser, local to atlas_select,
 * carries the state through the helpers. Each pass of the loop paints the list and the search line
 * from that state, waits for a key and lets take_key change the state or end the loop. The chart
 * itself is not written here; the caller gets an index and does the filling.
 */
#include "input/atlas_screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/core_record.h"
#include "input/editor_state.h"
#include "input/help_contexts.h"
#include "input/help_viewer.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

constexpr int kFirstRow = 7;
constexpr int kRows = 13;
constexpr int kMarkerColumn = 6;
constexpr int kSearchRow = 20;
constexpr int kSearchColumn = 26;
constexpr int kCountColumn = 67;
constexpr int kLongestPrefix = 40;

// One list line's columns: text, its column and its width.
struct Column {
    int column;
    int width;
};
constexpr Column kPlaceColumn = {10, 20};
constexpr Column kRegionColumn = {31, 16};
constexpr Column kCountryColumn = {48, 13};
constexpr Column kLatitudeColumn = {62, 6};
constexpr Column kLongitudeColumn = {69, 7};

// matches runs from first up to, not including, end; equal bounds mean no places. current and top
// are indexes into the whole atlas, not into the matches. While there are matches, first <= top <=
// current < end and current < top + kRows. The atlas is borrowed and must outlive the browser.
struct AtlasBrowser {
    const core::Atlas* atlas;
    char prefix[kLongestPrefix + 1];
    core::AtlasRange matches;
    uint32_t current;
    uint32_t top;  // the place on the first list row
};

// The text cut or padded to the column's width.
void show_in_column(int row, Column column, const char* text, int length) {
    // Room for 40 characters, twice the widest column, so the padded cell and its terminator fit.
    // The text itself needs no terminator, since at most length bytes are copied.
    char cell[kLongestPrefix + 1];
    const int shown = length < column.width ? length : column.width;
    std::memset(cell, ' ', static_cast<std::size_t>(column.width));
    std::memcpy(cell, text, static_cast<std::size_t>(shown));
    cell[column.width] = 0;
    screen::print_at(row, column.column, cell);
}

void show_text_in_column(int row, Column column, const char* text) {
    // The 40-byte bound exceeds each column's width, so it limits how far the text is read, not
    // what is shown.
    show_in_column(row, column, text, static_cast<int>(strnlen(text, kLongestPrefix)));
}

void show_place(int row, const core::AtlasPlace& place) {
    char latitude[8];
    char longitude[8];
    // Coordinates are in minutes of arc, north and west positive. The sign goes into the letter
    // and the digits come from the absolute value: latitude -2030 gives 33:50S, longitude -150
    // gives 002:30E.
    std::snprintf(latitude, sizeof latitude, "%02d:%02d%c", std::abs(place.latitude) / 60,
                  std::abs(place.latitude) % 60, place.latitude < 0 ? 'S' : 'N');
    std::snprintf(longitude, sizeof longitude, "%03d:%02d%c", std::abs(place.longitude) / 60,
                  std::abs(place.longitude) % 60, place.longitude < 0 ? 'E' : 'W');
    show_in_column(row, kPlaceColumn, place.name, place.name_length);
    show_text_in_column(row, kRegionColumn, place.region);
    show_text_in_column(row, kCountryColumn, place.country);
    show_text_in_column(row, kLatitudeColumn, latitude);
    show_text_in_column(row, kLongitudeColumn, longitude);
}

void draw_screen() {
    screen::draw_work_window();
    screen::draw_chart_banner();
    screen::print_at(5, kPlaceColumn.column, "PLACE");
    screen::print_at(5, kRegionColumn.column, "REGION");
    screen::print_at(5, kCountryColumn.column, "COUNTRY");
    screen::print_at(5, kLatitudeColumn.column, "LAT");
    screen::print_at(5, kLongitudeColumn.column, "LONG");
    screen::print_at(kSearchRow, 8, "Name begins with:");
    screen::print_at(21, 8, "<Arrows><PgUp><PgDn>Move  <CR>Select  <ESC>Quit  <F2>Help");
    screen::print_at(22, 8, "Places: GeoNames (geonames.org), CC BY 4.0");
}

void draw_list(const AtlasBrowser& browser) {
    // Wipes rows 7 to 19 from the marker column on, so the old arrow and the rows of a longer list
    // vanish first.
    screen::clear_area(kFirstRow, kMarkerColumn, kFirstRow + kRows - 1, 75);
    if (browser.matches.first == browser.matches.end) {
        screen::print_coloured(kFirstRow, kPlaceColumn.column, core::kHighlightedText, "NO PLACES");
        return;
    }
    for (int line = 0; line < kRows; ++line) {
        const uint32_t index = browser.top + static_cast<uint32_t>(line);
        // The last page may hold fewer places than rows; the remaining rows stay blank.
        if (index >= browser.matches.end) break;
        show_place(kFirstRow + line, atlas_place(*browser.atlas, index));
    }
    // Relies on narrow and move_by keeping current within 13 places of top; otherwise the arrow
    // would land outside the list.
    screen::print_coloured(kFirstRow + static_cast<int>(browser.current - browser.top),
                           kMarkerColumn, core::kHighlightedText, "-->");
}

void draw_search(const AtlasBrowser& browser) {
    char field[kLongestPrefix + 1];
    // Padding to 40 characters overwrites what Backspace has removed.
    std::snprintf(field, sizeof field, "%-*s", kLongestPrefix, browser.prefix);
    screen::set_cursor(kSearchRow, kSearchColumn);
    screen::put_string(editor.edit_attribute, field);
    char count[10];
    std::snprintf(count, sizeof count, "%7u", browser.matches.end - browser.matches.first);
    screen::print_at(kSearchRow, kCountColumn, count);
    // Comes last, so that the cursor waits behind the prefix: at column 29 for "Ulm".
    screen::set_cursor(kSearchRow, kSearchColumn + static_cast<int>(std::strlen(browser.prefix)));
}

// Must follow each change of the prefix, because the old current and top may lie outside the new
// range.
void narrow(AtlasBrowser& browser) {
    browser.matches = atlas_find(*browser.atlas, browser.prefix);
    browser.current = browser.matches.first;
    browser.top = browser.matches.first;
}

// Moves the highlight by a number of places, within the matches, keeping it
// on the list's rows.
void move_by(AtlasBrowser& browser, int64_t places) {
    if (browser.matches.first == browser.matches.end) return;
    // Signed 64-bit arithmetic lets a step go below zero before it is clamped; in uint32_t, 5 - 13
    // would wrap to a huge index.
    const int64_t last = int64_t{browser.matches.end} - 1;
    int64_t target = int64_t{browser.current} + places;
    if (target < browser.matches.first) target = browser.matches.first;
    if (target > last) target = last;
    browser.current = static_cast<uint32_t>(target);
    if (browser.current < browser.top) browser.top = browser.current;
    // Scrolls just far enough. With top 100 and current 105, Page Down gives 118, below the last
    // row's 112, so top becomes 118 - 12 = 106 and the highlight sits on the bottom row.
    if (browser.current >= browser.top + kRows) browser.top = browser.current - (kRows - 1);
}

struct MoveKey {
    screen::KeyCode key;
    int places;
};
constexpr MoveKey kMoveKeys[] = {
    {screen::kKeyUp, -1},
    {screen::kKeyDown, 1},
    {screen::kKeyPgUp, -kRows},
    {screen::kKeyPgDn, kRows},
};

// Tells whether the key is a movement key, not whether the highlight moved: at either end of the
// list the key is still taken, without an alarm.
bool move_key(AtlasBrowser& browser, screen::KeyCode key) {
    for (const MoveKey& move : kMoveKeys) {
        if (move.key == key) {
            move_by(browser, move.places);
            return true;
        }
    }
    return false;
}

bool is_prefix_key(screen::KeyCode key) {
    return key == screen::kKeyBackspace || (key >= 0x20 && key < 0x7F);
}

// A typed character or Backspace; false when the prefix cannot take it.
bool edit_prefix(AtlasBrowser& browser, screen::KeyCode key) {
    const std::size_t length = std::strlen(browser.prefix);
    if (key == screen::kKeyBackspace) {
        if (length == 0) return false;
        browser.prefix[length - 1] = 0;
        return true;
    }
    // At 40 characters the buffer has room for the terminator only.
    if (length == kLongestPrefix) return false;
    browser.prefix[length] = static_cast<char>(key);
    browser.prefix[length + 1] = 0;
    return true;
}

enum class Outcome : uint8_t { kStay, kChoose, kLeave };

Outcome take_key(AtlasBrowser& browser, screen::KeyCode key) {
    // Printable characters are tested first and go to the prefix, so no letter can serve as a
    // command here. A prefix that matches nothing is kept as well, and Backspace can undo it.
    if (is_prefix_key(key)) {
        if (edit_prefix(browser, key))
            narrow(browser);
        else
            screen::sound_alarm(0);
        return Outcome::kStay;
    }
    if (move_key(browser, key)) return Outcome::kStay;
    // With no matches Enter falls through to the alarm, so kChoose implies that current is a real
    // match.
    if (key == screen::kKeyEnter && browser.matches.first != browser.matches.end)
        return Outcome::kChoose;
    if (key == screen::kKeyEsc || key == screen::kKeyF1) return Outcome::kLeave;
    if (key == screen::kKeyF2)
        show_help();
    else
        screen::sound_alarm(0);
    return Outcome::kStay;
}

// "Ulm" of "Ulm, Baden-Wurttemberg": the name, without the region the
// atlas adds or the blanks after it.
void start_prefix(AtlasBrowser& browser, const char* place, std::size_t size) {
    std::size_t length = 0;
    while (length < size && length < kLongestPrefix && place[length] != '\0' &&
           place[length] != ',')
        ++length;
    while (length > 0 && place[length - 1] == ' ') --length;
    // length is at most 40 here, so the terminator fits. An empty place text, or one that starts
    // with a comma, gives an empty prefix.
    std::memcpy(browser.prefix, place, length);
    browser.prefix[length] = '\0';
}

}  // namespace

int32_t atlas_select(const core::Atlas& atlas, const char* place, std::size_t size) {
    const int16_t caller_context = set_help_context(kHelpAtlas);
    AtlasBrowser browser{&atlas, {}, {}, 0, 0};
    start_prefix(browser, place, size);
    draw_screen();
    // The first search is needed before the loop: matches starts out empty, and the list would
    // open with NO PLACES.
    narrow(browser);
    Outcome outcome = Outcome::kStay;
    while (outcome == Outcome::kStay) {
        draw_list(browser);
        draw_search(browser);
        outcome = take_key(browser, screen::read_key());
    }
    set_help_context(caller_context);
    return outcome == Outcome::kChoose ? static_cast<int32_t>(browser.current) : kNoAtlasPlace;
}

}  // namespace input
