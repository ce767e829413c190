/*
 * Runs a full-screen browser over a scratch copy of the city file, whose places form a doubly
 * linked list in a virtual array with the list header as element 0. city_select checks and opens
 * the list, draws it, then handles one key at a time until the user picks an entry, leaves or an
 * array call fails. CityBrowser is the shared state: the header and the index, record and screen
 * row of the current entry, which must move together. A change goes to the array and into
 * city.changes, from which saving can repeat it on a list rewritten meanwhile.
 */
#include "input/city_database.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "input/city_chains.h"
#include "input/city_file.h"
#include "input/city_file_check.h"
#include "input/date_time_fields.h"
#include "input/editor_state.h"
#include "input/help_contexts.h"
#include "input/help_viewer.h"
#include "input/input_program.h"
#include "input/place_fields.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

constexpr int kListLeft = 6;
constexpr int kListRight = 75;
// The three-cell arrow fills columns 6 to 8, clear of the place text that starts at column 10.
constexpr int kMarkerColumn = 6;
constexpr int kPlaceWidth = 40;

screen::KeyCode edit_place_text(int row, int column, PlaceGroup& place) {
    return text_field(row, column, kPlaceWidth, place.place);
}

void show_place_text(int row, int column, const PlaceGroup& place) {
    show_text_field(row, column, kPlaceWidth, place.place);
}

// One entry's fields on its row, in editing order.
struct EntryField {
    int column;
    int16_t help;
    screen::KeyCode (*edit)(int row, int column, PlaceGroup& place);
    void (*show)(int row, int column, const PlaceGroup& place);
};
constexpr EntryField kEntryFields[] = {
    {10, kHelpCityPlace, edit_place_text, show_place_text},
    {54, kHelpCityLatitude, latitude_field, show_latitude_field},
    {61, kHelpCityNorthSouth, north_south_field, show_north_south_field},
    {66, kHelpCityLongitude, longitude_field, show_longitude_field},
    {74, kHelpCityEastWest, east_west_field, show_east_west_field},
};

void draw_entry(int row, const PlaceGroup& place) {
    for (const EntryField& field : kEntryFields) field.show(row, field.column, place);
}

// Each field once, whatever key leaves it; F2 shows the field's help first.
void edit_entry(int row, PlaceGroup& place) {
    // The editing happens in the inner loop's condition, so after F2 the same field is edited
    // again before the next one is reached.
    for (const EntryField& field : kEntryFields) {
        set_help_context(field.help);
        while (field.edit(row, field.column, place) == screen::kKeyF2) show_help();
        // Draws the field again from place, so that the row shows what was stored rather than what
        // was typed.
        field.show(row, field.column, place);
    }
    set_help_context(kHelpCityBrowser);
}

// Follows the next links from the given entry, one per row down to kLastListRow, so the rest of a
// long list is not read. Given the current entry and its row, it repaints from there down and
// leaves the rows above alone; given kNoCity, it just clears them.
int draw_list(const CityBrowser& browser, int16_t from, int row) {
    // A separate record, because browser.entry holds the current entry and must survive the
    // drawing.
    CityRecord scratch;
    for (int16_t at = from; at != kNoCity && row <= kLastListRow; ++row) {
        if (varray_get(browser.array, at, &scratch) < 0) return kStepDrawList;
        draw_entry(row, scratch.place);
        at = scratch.next;
    }
    // Wipes rows left over from a longer list, as after a deletion. When the last row was drawn,
    // row is already past it and nothing needs clearing.
    if (row <= kLastListRow) screen::clear_area(row, kListLeft, kLastListRow, kListRight);
    return 0;
}

void draw_browser_screen() {
    screen::draw_work_window();
    screen::draw_chart_banner();
    screen::print_at(5, 10, "CITY");
    screen::print_at(5, 54, "LATITUDE");
    screen::print_at(5, 66, "LONGITUDE");
    screen::print_at(21, 8, "<INS>Insert <F6>Edit    <CR>Select");
    screen::print_at(22, 8, "<DEL>Delete <+>Undelete <ESC>Quit");
}

// An empty list gets a notice instead of the arrow. hide_marker decides by the same fields, so it
// must run before a key changes current or row, or it would blank the wrong cells.
void show_marker(const CityBrowser& browser) {
    if (browser.current == kNoCity)
        screen::print_coloured(kFirstListRow, 10, core::kHighlightedText, "NO ENTRIES");
    else
        screen::print_coloured(browser.row, kMarkerColumn, core::kHighlightedText, "-->");
}

void hide_marker(const CityBrowser& browser) {
    if (browser.current == kNoCity)
        screen::print_at(kFirstListRow, 10, "          ");
    else
        screen::print_at(browser.row, kMarkerColumn, "   ");
}

// The header, the first entry and the list as they stand in the file.
int start_list(CityBrowser& browser) {
    // No elements means a new list without even a header. Both chains start empty, and next_free
    // is 1 because element 0 is the header itself.
    if (varray_count(browser.array) == 0) {
        browser.header = CityHeader{kNoCity, kNoCity, 1, {}};
        if (varray_put(browser.array, kCityHeaderIndex, &browser.header) < 0)
            return kStepWriteNewHeader;
    } else if (varray_get(browser.array, kCityHeaderIndex, &browser.header) < 0) {
        return kStepReadHeader;
    }
    browser.current = browser.header.first;
    browser.row = kFirstListRow;
    // Blank links first, so that on an empty list Up and Down find kNoCity on both sides.
    browser.entry = CityRecord{kNoCity, kNoCity, {}};
    if (int error = draw_list(browser, browser.current, browser.row)) return error;
    if (browser.current != kNoCity &&
        varray_get(browser.array, browser.current, &browser.entry) < 0)
        return kStepReadFirstEntry;
    return 0;
}

// The header goes back as element 0 and a changed list to its file; a
// failure has said so on the message line by then.
// A copy whose header cannot be put back is not saved: its entries would not
// match the header on disk.
void close_browser(CityBrowser& browser, CityFile& city) {
    // The pointer is cleared first so that the session's destructor does not close the same array
    // again. The array is then let go either by varray_discard or by save_city_copy, which takes
    // it over whether or not the save succeeds.
    VirtualArray* array = browser.array;
    browser.array = nullptr;
    if (varray_put(array, kCityHeaderIndex, &browser.header) < 0) {
        varray_discard(array);
        screen::error_message("Array close error");
        screen::sound_alarm(0);
    } else if (!save_city_copy(city, array)) {
        screen::sound_alarm(0);
    }
}

// The list as it stands in its file, checked; none when it is damaged or
// cannot be copied (the reason is on the message line).
VirtualArray* open_city_list(CityFile& city) {
    // Checked before it is copied, so that a damaged list is not opened as an array. A missing or
    // too short file is no failure: it gives empty bytes, and start_list writes a fresh header.
    CityFileCheck check = check_city_file(city.source.c_str());
    if (check.state == CityFileState::kDamaged || check.state == CityFileState::kNotAFile) {
        char text[72];
        std::snprintf(text, sizeof text,
                      check.state == CityFileState::kDamaged ? "%s is damaged (%s) - left unchanged"
                                                             : "%s is %s",
                      kCityFileName, check.fault);
        screen::error_message(text);
        screen::sound_alarm(0);
        return nullptr;
    }
    city.original = std::move(check.bytes);
    city.read_existed = check.existed;
    city.read_identity = check.identity;
    VirtualArray* array = open_city_copy(city);
    if (array == nullptr) screen::error_message("Cannot open the city database");
    return array;
}

// Keys that change the list, refused when it can be written nowhere.
bool changes_the_list(screen::KeyCode key) {
    // A new key that alters the list must be added here, or it would be accepted with no file to
    // save to.
    constexpr screen::KeyCode kChangingKeys[] = {screen::kKeyF6, screen::kKeyIns, '~',
                                                 screen::kKeyDel, '+'};
    for (screen::KeyCode changing : kChangingKeys)
        if (key == changing) return true;
    return false;
}

// Ins and "~": the new entry is drawn in place of the current one and edited
// there.
// A change as the session's log keeps it: by places, with the entry now
// current as the anchor of what goes before it.
CityChange change_here(const CityBrowser& browser, CityChangeKind kind) {
    // Call this before the list is changed, while browser.entry is still the entry the change is
    // made at. On an empty list the anchor stays blank.
    CityChange change{kind, browser.current != kNoCity, {}, {}, {}};
    if (change.anchored) change.anchor = browser.entry.place;
    return change;
}

int add_city(CityBrowser& browser, CityFile& city, const PlaceGroup& data) {
    CityChange change = change_here(browser, CityChangeKind::kInsert);
    int error = insert_city(browser, data);
    // A full list counts as handled: returning 0 keeps the browser open, with nothing redrawn or
    // logged.
    if (error == kCityListFull) {
        screen::error_message("The city list is full");
        screen::sound_alarm(0);
        return 0;
    }
    if (error != 0) return error;
    if ((error = draw_list(browser, browser.current, browser.row)) != 0) return error;
    edit_entry(browser.row, browser.entry.place);
    if (varray_put(browser.array, browser.current, &browser.entry) < 0)
        return kStepInsertWriteTyped;
    // Logged last and with the text as edited, so an insertion that failed on the way leaves
    // nothing in the log.
    change.after = browser.entry.place;
    city.changes.push_back(change);
    return 0;
}

// Within the window the marker climbs one row; on the first row the list scrolls down instead and
// the new current entry is drawn in the freed line. When move_to_city gives false the row stays,
// and its error, if there is one, is passed on.
int move_up(CityBrowser& browser) {
    int error = 0;
    if (!move_to_city(browser, browser.entry.prev, kStepMoveUp, error)) return error;
    if (browser.row == kFirstListRow) {
        screen::scroll_area_down(kFirstListRow, kListLeft, kLastListRow, kListRight);
        draw_entry(browser.row, browser.entry.place);
    } else {
        --browser.row;
    }
    return 0;
}

int move_down(CityBrowser& browser) {
    int error = 0;
    if (!move_to_city(browser, browser.entry.next, kStepMoveDown, error)) return error;
    if (browser.row == kLastListRow) {
        screen::scroll_area_up(kFirstListRow, kListLeft, kLastListRow, kListRight);
        draw_entry(browser.row, browser.entry.place);
    } else {
        ++browser.row;
    }
    return 0;
}

// Del and "+": relink, then redraw from the new current entry.
int relink_and_redraw(CityBrowser& browser, int (*relink)(CityBrowser&)) {
    if (int error = relink(browser)) return error;
    return draw_list(browser, browser.current, browser.row);
}

// Whatever way the browser is left, the file is closed with its header and
// the caller's help context comes back.
struct BrowserSession {
    // References, so that the destructor sees the array and file as they are at the end, even
    // after F3 or F4 has reopened them.
    CityBrowser& browser;
    CityFile& city;
    int16_t caller_help;
    ~BrowserSession() {
        if (browser.array) close_browser(browser, city);
        set_help_context(caller_help);
    }
};

bool array_failed(int error) {
    char text[40];
    std::snprintf(text, sizeof text, "Array error number %d", error);
    screen::error_message(text);
    return false;
}

}  // namespace

bool city_select(PlaceGroup& place) {
    const std::string program_dir(
        core::record.program_dir,
        strnlen(core::record.program_dir, sizeof core::record.program_dir));
    CityFile city = locate_city_file(program_dir);
    CityBrowser browser{};
    browser.array = open_city_list(city);
    if (!browser.array) return false;
    // set_help_context hands back the context it replaces. The session is made after the open has
    // succeeded, so the early return above has no help context to restore.
    BrowserSession session{browser, city, set_help_context(kHelpCityBrowser)};
    draw_browser_screen();
    set_mask_set(MaskSet::kShort);
    if (int error = start_list(browser)) return array_failed(error);

    // The first + adds the caller's place and later ones undelete. Del clears this too, so that a
    // + after it can bring the deleted entry back.
    bool first_plus = true;
    for (;;) {
        show_marker(browser);
        screen::KeyCode key = screen::read_key();
        hide_marker(browser);

        if (key == screen::kKeyF3 || key == screen::kKeyF4) {
            // The list is saved and closed before the function key is handled. That leaves the
            // array null, so the two returns below do not save a second time.
            close_browser(browser, city);
            if (handle_function_key(key) == frame::kPrintPathTaken) return false;
            city = locate_city_file(program_dir);
            browser.array = open_city_list(city);
            if (!browser.array) return false;
            continue;
        }
        // Tested before the first + is turned into ~, so a refused + does not use up that first
        // one.
        if (city.target.empty() && changes_the_list(key)) {
            refuse_city_change(city);
            continue;
        }
        if (key == '+' && first_plus) {
            first_plus = false;
            key = '~';
        }

        int error = 0;
        switch (key) {
            case screen::kKeyUp:
                error = move_up(browser);
                break;
            case screen::kKeyDown:
                error = move_down(browser);
                break;
            case screen::kKeyF6:
                if (browser.current != kNoCity) {
                    CityChange change = change_here(browser, CityChangeKind::kEdit);
                    change.before = browser.entry.place;
                    edit_entry(browser.row, browser.entry.place);
                    if (varray_put(browser.array, browser.current, &browser.entry) < 0)
                        error = kStepWriteEditedEntry;
                    change.after = browser.entry.place;
                    city.changes.push_back(change);
                }
                break;
            case screen::kKeyIns:
                error = add_city(browser, city, PlaceGroup{});
                break;
            case '~':
                error = add_city(browser, city, place);
                break;
            case screen::kKeyDel:
                first_plus = false;
                if (browser.current != kNoCity) {
                    CityChange change = change_here(browser, CityChangeKind::kDelete);
                    // Copied before delete_city runs, because another entry is current afterwards.
                    change.before = browser.entry.place;
                    city.changes.push_back(change);
                }
                error = relink_and_redraw(browser, delete_city);
                break;
            case '+': {
                CityChange change = change_here(browser, CityChangeKind::kUndelete);
                // Read before undelete_city works on the deleted chain: if that chain is empty
                // nothing comes back, and no change may be logged.
                const bool restoring = browser.header.deleted != kNoCity;
                error = relink_and_redraw(browser, undelete_city);
                change.after = browser.entry.place;
                if (restoring && error == 0) city.changes.push_back(change);
                break;
            }
            case screen::kKeyEnter:
                if (browser.current == kNoCity) break;
                place = browser.entry.place;
                // The session's destructor still saves the list on this way out, and the choice
                // stands even if saving fails.
                return true;
            case screen::kKeyEsc:
            case screen::kKeyF1:
                return false;
            case screen::kKeyF2:
                show_help();
                break;
            default:
                break;
        }
        if (error != 0) return array_failed(error);
    }
}

}  // namespace input
