/*
 * Keeps two doubly linked chains in one array of city records: the list, starting at header.first,
 * and the deleted entries, starting at header.deleted. Deleting pushes an entry onto the head of
 * the deleted chain and undeleting pops it from there, while inserting reuses the entry at the
 * tail. Neighbours' links are written to the array at once, but header changes stay in
 * browser.header until the caller writes it. A successful operation leaves browser.entry matching
 * browser.current.
 */
#include "input/city_chains.h"

#include <cstring>

namespace input {

namespace {

// Inserting and undeleting share link_before_current, so each passes its own numbers for the three
// steps that can fail there.
struct LinkErrors {
    int put_current;
    int get_prev;
    int put_prev;
};
constexpr LinkErrors kInsertLinkErrors = {kStepInsertWriteCurrent, kStepInsertReadPrevious,
                                          kStepInsertWritePrevious};
constexpr LinkErrors kUndeleteLinkErrors = {kStepUndeleteWriteCurrent, kStepUndeleteReadPrevious,
                                            kStepUndeleteWritePrevious};

bool get_city(VirtualArray* array, int16_t index, CityRecord& record) {
    return varray_get(array, index, &record) >= 0;
}

bool put_city(VirtualArray* array, int16_t index, const CityRecord& record) {
    return varray_put(array, index, &record) >= 0;
}

// Links n in before the current entry; n's own links are set here, its data
// are left to the caller.
int link_before_current(CityBrowser& browser, int16_t n, CityRecord& record,
                        const LinkErrors& errors) {
    // With list 1, 2, current 2 and n = 3, entry 2 gets prev 3, entry 1 gets next 3, and record
    // gets prev 1 and next 2. In an empty list both c and p are kNoCity, and n becomes the first
    // entry with no neighbours.
    const int16_t c = browser.current;
    const int16_t p = c == kNoCity ? kNoCity : browser.entry.prev;
    if (c != kNoCity) {
        // The cached entry is changed and then written whole, so it must match the array's copy on
        // entry apart from this link.
        browser.entry.prev = n;
        if (!put_city(browser.array, c, browser.entry)) return errors.put_current;
    }
    if (p != kNoCity) {
        CityRecord before;
        if (!get_city(browser.array, p, before)) return errors.get_prev;
        before.next = n;
        if (!put_city(browser.array, p, before)) return errors.put_prev;
    } else {
        browser.header.first = n;
    }
    record.prev = p;
    record.next = c;
    return 0;
}

// The oldest deleted entry, taken off the end of the deleted chain, else a
// brand-new index.
int take_free_index(CityBrowser& browser, int16_t& n) {
    // Taking the tail spends the oldest deletion first, so the entries that undelete_city would
    // bring back next survive longest.
    int16_t last = browser.header.deleted;
    if (last == kNoCity) {
        // Tested before anything is changed, so a full list leaves the header and both chains as
        // they were.
        if (browser.header.next_free > kLastCityIndex) return kCityListFull;
        n = browser.header.next_free++;
        return 0;
    }
    CityRecord record;
    int16_t before_last = kNoCity;
    // The chains were checked on opening; the bound only guards the walk.
    for (int steps = 0; steps <= kLastCityIndex; ++steps) {
        if (!get_city(browser.array, last, record)) return kStepInsertWalkDeleted;
        if (record.next == kNoCity) break;
        before_last = last;
        last = record.next;
    }
    n = last;
    // The chain held a single entry, so there is no predecessor to cut and the header alone
    // changes.
    if (before_last == kNoCity) {
        browser.header.deleted = kNoCity;
        return 0;
    }
    CityRecord new_last;
    if (!get_city(browser.array, before_last, new_last)) return kStepInsertReadBeforeLast;
    new_last.next = kNoCity;
    if (!put_city(browser.array, before_last, new_last)) return kStepInsertWriteBeforeLast;
    return 0;
}

}  // namespace

int insert_city(CityBrowser& browser, const PlaceGroup& data) {
    int16_t n = kNoCity;
    if (int error = take_free_index(browser, n)) return error;
    CityRecord record;
    record.place = data;
    if (int link_error = link_before_current(browser, n, record, kInsertLinkErrors))
        return link_error;
    if (!put_city(browser.array, n, record)) return kStepInsertWriteNew;
    browser.current = n;
    browser.entry = record;
    return 0;
}

int delete_city(CityBrowser& browser) {
    const int16_t c = browser.current;
    if (c == kNoCity) return 0;
    // Both list neighbours are noted first, because the record's links are about to be reused for
    // the deleted chain.
    const int16_t p = browser.entry.prev;
    const int16_t q = browser.entry.next;
    const int16_t old_head = browser.header.deleted;

    CityRecord record = browser.entry;
    record.prev = kNoCity;
    record.next = old_head;
    if (!put_city(browser.array, c, record)) return kStepDeleteWriteEntry;
    if (old_head != kNoCity) {
        CityRecord head;
        if (!get_city(browser.array, old_head, head)) return kStepDeleteReadHead;
        head.prev = c;
        if (!put_city(browser.array, old_head, head)) return kStepDeleteWriteHead;
    }
    browser.header.deleted = c;

    // Closes the gap in the list: deleting 2 from 1, 2, 3 gives entry 1 next 3 and entry 3 prev 1.
    // Without a predecessor, header.first takes the successor, or kNoCity if the list is now
    // empty.
    if (p != kNoCity) {
        CityRecord before;
        if (!get_city(browser.array, p, before)) return kStepDeleteReadPrevious;
        before.next = q;
        if (!put_city(browser.array, p, before)) return kStepDeleteWritePrevious;
    } else {
        browser.header.first = q;
    }
    if (q != kNoCity) {
        CityRecord after;
        if (!get_city(browser.array, q, after)) return kStepDeleteReadNext;
        after.prev = p;
        if (!put_city(browser.array, q, after)) return kStepDeleteWriteNext;
    }

    // A successor moves up into the same screen row. Otherwise the predecessor becomes current one
    // row higher, except on the top row, where it is shown in that same row.
    if (q != kNoCity) {
        browser.current = q;
    } else {
        browser.current = p;
        if (browser.row > kFirstListRow) --browser.row;
    }
    if (browser.current == kNoCity) {
        // Clearing the links makes move_to_city refuse both directions while the list is empty.
        browser.entry.prev = kNoCity;
        browser.entry.next = kNoCity;
        return 0;
    }
    if (!get_city(browser.array, browser.current, browser.entry)) return kStepDeleteReadCurrent;
    return 0;
}

int undelete_city(CityBrowser& browser) {
    const int16_t n = browser.header.deleted;
    if (n == kNoCity) return 0;
    CityRecord record;
    if (!get_city(browser.array, n, record)) return kStepUndeleteReadEntry;
    // Popped from the deleted chain before link_before_current overwrites record's links.
    browser.header.deleted = record.next;
    if (record.next != kNoCity) {
        CityRecord head;
        if (!get_city(browser.array, record.next, head)) return kStepUndeleteReadHead;
        head.prev = kNoCity;
        if (!put_city(browser.array, record.next, head)) return kStepUndeleteWriteHead;
    }
    if (int link_error = link_before_current(browser, n, record, kUndeleteLinkErrors))
        return link_error;
    if (!put_city(browser.array, n, record)) return kStepUndeleteWriteEntry;
    browser.current = n;
    browser.entry = record;
    return 0;
}

bool move_to_city(CityBrowser& browser, int16_t index, int error_number, int& error) {
    // The end of the list also answers false but leaves error alone, so callers set error to 0
    // first to tell it from a failed read.
    if (index == kNoCity) return false;
    CityRecord record;
    if (!get_city(browser.array, index, record)) {
        error = error_number;
        return false;
    }
    // Changed only after the read has succeeded, so a failure leaves the old current entry in
    // place.
    browser.current = index;
    browser.entry = record;
    return true;
}

}  // namespace input
