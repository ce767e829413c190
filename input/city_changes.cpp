/*
 * Replays a session's recorded changes on a city list whose entry numbers may have shifted,
 * finding entries by their place data. apply_city_changes loads the header into a CityBrowser,
 * runs apply on each change in order, and writes the header back last. Order matters because a
 * later change may look for a place that an earlier one put in.
 */
#include "input/city_changes.h"

#include <cstring>

#include "input/city_chains.h"

namespace input {

namespace {

// Compares raw bytes, so places match only when the whole group is identical.
bool same_place(const PlaceGroup& a, const PlaceGroup& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The first entry of the list holding place; kNoCity when none does.
int16_t find_city(const CityBrowser& browser, const PlaceGroup& place) {
    CityRecord entry;
    int16_t at = browser.header.first;
    // The chains were checked on opening; the bound only guards the walk.
    for (int steps = 0; at != kNoCity && steps <= kLastCityIndex; ++steps) {
        if (varray_get(browser.array, at, &entry) < 0) return kNoCity;
        if (same_place(entry.place, place)) return at;
        at = entry.next;
    }
    return kNoCity;
}

// The entry the next insert goes before: the anchor when it is still there,
// else the first entry.
bool stand_before(CityBrowser& browser, bool anchored, const PlaceGroup& anchor) {
    const int16_t found = anchored ? find_city(browser, anchor) : kNoCity;
    browser.current = found != kNoCity ? found : browser.header.first;
    browser.entry = CityRecord{kNoCity, kNoCity, {}};
    return browser.current == kNoCity ||
           varray_get(browser.array, browser.current, &browser.entry) >= 0;
}

bool insert_before(CityBrowser& browser, bool anchored, const PlaceGroup& anchor,
                   const PlaceGroup& place) {
    if (!stand_before(browser, anchored, anchor)) return false;
    const int error = insert_city(browser, place);
    // A full file counts as done, so the replay goes on with the next change; other errors stop
    // it.
    return error == 0 || error == kCityListFull;
}

bool apply(CityBrowser& browser, const CityChange& change) {
    switch (change.kind) {
        case CityChangeKind::kInsert:
            return insert_before(browser, change.anchored, change.anchor, change.after);
        case CityChangeKind::kEdit: {
            const int16_t at = find_city(browser, change.before);
            if (at == kNoCity) return insert_before(browser, false, {}, change.after);
            CityRecord entry;
            if (varray_get(browser.array, at, &entry) < 0) return false;
            // Only the place is replaced: the prev and next just read go back unchanged, so the
            // entry keeps its position in the list.
            entry.place = change.after;
            return varray_put(browser.array, at, &entry) >= 0;
        }
        case CityChangeKind::kDelete: {
            const int16_t at = find_city(browser, change.before);
            if (at == kNoCity) return true;
            browser.current = at;
            return varray_get(browser.array, at, &browser.entry) >= 0 && delete_city(browser) == 0;
        }
        case CityChangeKind::kUndelete: {
            CityRecord head;
            // undelete_city brings back the head of the deleted chain, whatever it holds. It is
            // used only if that head is the wanted place; otherwise the place is inserted as a new
            // entry.
            const bool restorable = browser.header.deleted != kNoCity &&
                                    varray_get(browser.array, browser.header.deleted, &head) >= 0 &&
                                    same_place(head.place, change.after);
            if (!restorable)
                return insert_before(browser, change.anchored, change.anchor, change.after);
            return stand_before(browser, change.anchored, change.anchor) &&
                   undelete_city(browser) == 0;
        }
    }
    return false;
}

}  // namespace

bool apply_city_changes(VirtualArray* array, const std::vector<CityChange>& changes) {
    CityBrowser browser{};
    browser.array = array;
    browser.row = kFirstListRow;
    if (varray_count(array) == 0)
        browser.header = CityHeader{kNoCity, kNoCity, 1, {}};
    else if (varray_get(array, kCityHeaderIndex, &browser.header) < 0)
        return false;
    for (const CityChange& change : changes)
        if (!apply(browser, change)) return false;
    // The changes relink the header copy held in browser, so it is stored after the last of them.
    return varray_put(array, kCityHeaderIndex, &browser.header) >= 0;
}

}  // namespace input
