// The records of the city file "VORNEL.CIT": a virtual array whose element 0
// is the list header and whose other elements are the entries, each in one
// of two doubly linked chains (the list and the deleted chain).
#pragma once

#include <cstdint>

#include "input/record_groups.h"

namespace input {

constexpr const char* kCityFileName = "VORNEL.CIT";
constexpr int kCityElementSize = 48;
constexpr int kCitySlots = 30;
constexpr int16_t kCityHeaderIndex = 0;
constexpr int16_t kNoCity = -1;
// Element positions are 16-bit: (i + 1) x 48 must stay within 32767.
constexpr int16_t kLastCityIndex = 681;

struct CityHeader {
    int16_t deleted;    // most recently deleted entry, head of the deleted chain
    int16_t first;      // first entry of the list
    int16_t next_free;  // index the next brand-new entry gets
    uint8_t reserved[42];
};

struct CityRecord {
    int16_t prev;
    int16_t next;
    PlaceGroup place;  // laid out as the place group of a chart
};

static_assert(sizeof(CityHeader) == kCityElementSize);
static_assert(sizeof(CityRecord) == kCityElementSize);

}  // namespace input
