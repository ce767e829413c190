// The world atlas "VORNEL.ATL" of the program directory: a read-only file of
// places with region, country, latitude, longitude and time zone, sorted by
// name with case and accents folded, made by data/make_atlas.py (which
// describes the format). The file is read whole and checked before use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

struct Atlas {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> places;  // offset of each place record in bytes
    const uint8_t* fold_table = nullptr;
    const uint8_t* zone_offsets = nullptr;
    const uint8_t* country_offsets = nullptr;
    const uint8_t* region_offsets = nullptr;
    const char* strings = nullptr;
    uint16_t zone_count = 0;
    uint16_t country_count = 0;
    uint16_t region_count = 0;
};

struct AtlasPlace {
    const char* name;  // CP437, name_length bytes, no terminator
    int name_length;
    const char* region;  // "" when the place has none
    const char* country;
    int16_t zone;       // 1-based index into the zone table
    int16_t latitude;   // minutes of arc, north positive
    int16_t longitude;  // minutes of arc, west positive
};

// The places whose folded names begin with a prefix: [first, end).
struct AtlasRange {
    uint32_t first;
    uint32_t end;
};

// Reads and checks the file; on failure the atlas is left empty and error
// holds a text for the message line.
bool atlas_load(const std::string& file_name, Atlas& atlas, std::string& error);
// The same checks on bytes already in memory (taken over by the atlas).
bool atlas_adopt(std::vector<uint8_t> bytes, Atlas& atlas, std::string& error);
// The atlas of the program directory.
bool atlas_open(Atlas& atlas, std::string& error);

uint32_t atlas_place_count(const Atlas& atlas);
AtlasPlace atlas_place(const Atlas& atlas, uint32_t index);
// The place as a chart's place field holds it: "Name, Region" when that
// fits its 40 characters, else the name, zero-filled.
void atlas_place_text(const AtlasPlace& place, char (&text)[40]);
// Null for 0 and indexes beyond the table.
const char* atlas_zone_name(const Atlas& atlas, int zone);
// The prefix is ASCII as typed; it is folded as the names are.
AtlasRange atlas_find(const Atlas& atlas, const char* prefix);

struct AtlasNearest {
    uint32_t place;
    double kilometres;  // along the great circle; infinite for an empty atlas
};
// The place nearest a point given in minutes of arc, north and west positive.
AtlasNearest atlas_nearest(const Atlas& atlas, double latitude, double longitude);

}  // namespace core
