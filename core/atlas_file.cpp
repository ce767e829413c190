/*
 * Reads a place atlas whole into memory, checks it, and answers questions straight from its bytes.
 * Opening leads through loading to adopting, which checks the header, sizes, sum, offsets and
 * place records before returning true; a failure leaves an empty atlas and an error text. Strings
 * and tables stay where they lie in the atlas's byte buffer and are reached by pointers, so that
 * buffer must stay unchanged while they are in use. The place records vary in length, so the walk
 * that checks them also notes where each one starts. Prefix search depends on the folded name
 * order which that walk enforces.
 */
#include "core/atlas_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "core/core_record.h"
#include "core/files.h"

namespace core {

namespace {

constexpr char kMagic[8] = {'V', 'O', 'R', 'N', 'A', 'T', 'L', '1'};
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFoldTableSize = 512;
// In bytes 2 + 1 + 2 + 2 + 2, following the name.
constexpr std::size_t kPlaceTail = 9;  // region, country, zone, latitude, longitude
// 64 MiB, which also keeps the offset of a place record within 32 bits.
constexpr long kLargestFile = 64L << 20;
constexpr uint32_t kMostPlaces = 4000000;
// A place names its country in one byte, so an index above 255 could not be stored.
constexpr int kMostCountries = 256;
// Both limits are in minutes of arc: 90 * 60 and, for longitude, 180 * 60.
constexpr int kLargestLatitude = 5400;
constexpr int kLargestLongitude = 10800;

constexpr double kEarthRadiusKilometres = 6371.0;
constexpr double kRadiansPerMinute = 3.141592653589793 / (180.0 * 60.0);

constexpr const char* kAtlasName = "VORNEL.ATL";
constexpr const char* kUnreadable = "Cannot read the atlas file VORNEL.ATL";
constexpr const char* kDamaged = "The atlas file VORNEL.ATL is damaged";

// Low byte first, whatever the machine's order or the address's alignment: the bytes 34 12 (hex)
// give 0x1234.
uint16_t u16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}
int16_t i16(const uint8_t* at) {
    return static_cast<int16_t>(u16(at));
}
uint32_t u32(const uint8_t* at) {
    // Each byte is widened before its shift; as an int, a top byte of 0x80 or more would overflow
    // when shifted by 24.
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// The folded characters of a text, one at a time: each byte folds to one or
// two.
struct FoldedText {
    const uint8_t* fold_table;
    const uint8_t* next;
    const uint8_t* end;
    // The second character of a byte that folded to two, still to be handed out; 0 when there is
    // none.
    uint8_t pending = 0;

    bool done() const { return pending == 0 && next == end; }
    // Call only while done() is false, since it reads the next byte without checking the end.
    uint8_t take() {
        if (pending != 0) {
            const uint8_t character = pending;
            pending = 0;
            return character;
        }
        const uint8_t* folded = fold_table + 2 * *next++;
        pending = folded[1];
        return folded[0];
    }
};

// <0, 0 or >0 as the folded a sorts before, with or after the folded b; with
// prefix_only, a that begins with b counts as equal.
int compare_folded(FoldedText a, FoldedText b, bool prefix_only) {
    // The texts are compared by folded characters, not bytes, so one byte that folds to two can
    // match two bytes that fold to one each.
    while (!b.done()) {
        if (a.done()) return -1;
        const uint8_t x = a.take();
        const uint8_t y = b.take();
        if (x != y) return x < y ? -1 : 1;
    }
    return prefix_only || a.done() ? 0 : 1;
}

// A record opens with its name's length in one byte; the name has no terminating zero, so the end
// pointer alone bounds it.
FoldedText folded_name(const Atlas& atlas, uint32_t index) {
    const uint8_t* record = atlas.bytes.data() + atlas.places[index];
    return {atlas.fold_table, record + 1, record + 1 + record[0]};
}

const char* pool_text(const Atlas& atlas, const uint8_t* table, int index) {
    return atlas.strings + u32(table + 4 * index);
}

// Empties the atlas so that a caller never sees one half filled, and returns false so that a check
// can report and leave in one statement.
bool fail(Atlas& atlas, std::string& error, const std::string& text) {
    atlas = Atlas{};
    error = text;
    return false;
}

// An offset below the pool's size is enough for a terminated string, because atlas_adopt requires
// the pool's last byte to be zero.
bool offsets_in_pool(const uint8_t* table, std::size_t count, uint32_t pool_size) {
    for (std::size_t i = 0; i < count; ++i) {
        if (u32(table + 4 * i) >= pool_size) return false;
    }
    return true;
}

// The whole record must already be known to lie inside the file. Region and zone numbers count
// from 1, with region 0 meaning none, while the country is an index from 0; hence the differing
// comparisons.
bool place_fits(const Atlas& atlas, const uint8_t* record) {
    const uint8_t* name = record + 1;
    for (int i = 0; i < record[0]; ++i) {
        if (name[i] < 0x20) return false;
    }
    const uint8_t* tail = name + record[0];
    const int latitude = i16(tail + 5);
    const int longitude = i16(tail + 7);
    return record[0] > 0 && u16(tail) <= atlas.region_count && tail[2] < atlas.country_count &&
           u16(tail + 3) >= 1 && u16(tail + 3) <= atlas.zone_count &&
           latitude >= -kLargestLatitude && latitude <= kLargestLatitude &&
           longitude >= -kLargestLongitude && longitude <= kLargestLongitude;
}

// Whether the name of place i sorts after that of place i - 1. Neighbours
// share long beginnings, which fold alike, so the fold starts where their
// bytes first differ.
bool out_of_order(const Atlas& atlas, uint32_t i) {
    FoldedText before = folded_name(atlas, i - 1);
    FoldedText after = folded_name(atlas, i);
    while (before.next != before.end && after.next != after.end && *before.next == *after.next) {
        ++before.next;
        ++after.next;
    }
    return compare_folded(before, after, false) > 0;
}

// Walks the place records, each checked whole before it is used, and in
// name order, since searching relies on it.
bool index_places(Atlas& atlas, std::size_t first, uint32_t count) {
    const std::size_t size = atlas.bytes.size();
    atlas.places.reserve(count);
    std::size_t at = first;
    for (uint32_t i = 0; i < count; ++i) {
        // The length byte must itself lie in the file before it is read for the second test. A
        // name of 5 bytes makes a record of 1 + 5 + 9 = 15.
        if (at + 1 > size || at + 1 + atlas.bytes[at] + kPlaceTail > size) return false;
        if (!place_fits(atlas, atlas.bytes.data() + at)) return false;
        // Added before the order check, which finds both neighbours through this index. Equal
        // names may follow one another.
        atlas.places.push_back(static_cast<uint32_t>(at));
        if (i > 0 && out_of_order(atlas, i)) return false;
        at += 1 + atlas.bytes[at] + kPlaceTail;
    }
    // The counted records must end exactly at the file's end; bytes left over mean damage.
    return at == size;
}

// The first index in [low, high) for which before is false; before holds for
// a leading run of the range.
template <typename Before>
uint32_t first_not(uint32_t low, uint32_t high, Before before) {
    // The answer stays within [low, high]. If before holds throughout, the result is the original
    // high; an empty range gives low.
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        if (before(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

bool atlas_adopt(std::vector<uint8_t> bytes, Atlas& atlas, std::string& error) {
    atlas = Atlas{};
    atlas.bytes = std::move(bytes);
    const std::vector<uint8_t>& file = atlas.bytes;
    // The size comes first, so that the magic and the header fields below are read from bytes that
    // exist.
    if (file.size() < kHeaderSize + kFoldTableSize ||
        std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return fail(atlas, error, kDamaged);
    const uint8_t* header = file.data();
    const uint32_t place_count = u32(header + 8);
    atlas.zone_count = u16(header + 12);
    atlas.country_count = u16(header + 14);
    atlas.region_count = u16(header + 16);
    const uint32_t pool_size = u32(header + 20);
    const uint32_t place_bytes = u32(header + 24);
    const uint32_t checksum = u32(header + 28);
    // An empty pool is refused here because the test of its last byte further down would look at
    // the byte before the pool.
    if (place_count > kMostPlaces || atlas.country_count > kMostCountries || pool_size == 0)
        return fail(atlas, error, kDamaged);
    const std::size_t table_entries =
        std::size_t{atlas.zone_count} + atlas.country_count + atlas.region_count;
    const std::size_t pool_start = kHeaderSize + kFoldTableSize + 4 * table_entries;
    // Added in 64 bits, since two large 32-bit sizes could wrap round to the right total. Equality
    // here is what keeps the later reads of tables and pool inside the file.
    if (uint64_t{pool_start} + pool_size + place_bytes != file.size())
        return fail(atlas, error, kDamaged);
    // The sum runs over the bytes after the header, modulo 2^32.
    uint32_t sum = 0;
    for (std::size_t i = kHeaderSize; i < file.size(); ++i) sum += file[i];
    if (sum != checksum || file[pool_start + pool_size - 1] != 0)
        return fail(atlas, error, kDamaged);
    atlas.fold_table = file.data() + kHeaderSize;
    atlas.zone_offsets = atlas.fold_table + kFoldTableSize;
    atlas.country_offsets = atlas.zone_offsets + 4 * atlas.zone_count;
    atlas.region_offsets = atlas.country_offsets + 4 * atlas.country_count;
    atlas.strings = reinterpret_cast<const char*>(file.data() + pool_start);
    // The zone, country and region tables lie end to end, so one pass from the first covers all
    // three. The places come last because their checks use the counts and the fold table.
    if (!offsets_in_pool(atlas.zone_offsets, table_entries, pool_size) ||
        !index_places(atlas, pool_start + pool_size, place_count))
        return fail(atlas, error, kDamaged);
    return true;
}

bool atlas_load(const std::string& file_name, Atlas& atlas, std::string& error) {
    atlas = Atlas{};
    // The file is closed on every return from here on.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(open_regular_file(file_name), std::fclose);
    if (!file) {
        const char* what = not_a_regular_file(file_name);
        return fail(atlas, error,
                    what != nullptr ? kAtlasName + std::string(" is ") + what : kUnreadable);
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return fail(atlas, error, kUnreadable);
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return fail(atlas, error, kUnreadable);
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kLargestFile) return fail(atlas, error, kDamaged);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return fail(atlas, error, kUnreadable);
    return atlas_adopt(std::move(bytes), atlas, error);
}

bool atlas_open(Atlas& atlas, std::string& error) {
    // The directory may fill its field without a terminating zero. The file name is appended
    // directly, so the directory has to end with its own separator.
    const int dir_length = static_cast<int>(strnlen(record.program_dir, sizeof record.program_dir));
    return atlas_load(std::string(record.program_dir, dir_length) + kAtlasName, atlas, error);
}

uint32_t atlas_place_count(const Atlas& atlas) {
    return static_cast<uint32_t>(atlas.places.size());
}

// The index must be below atlas_place_count. The texts point into the atlas, and the name is not
// terminated: use it with its length.
AtlasPlace atlas_place(const Atlas& atlas, uint32_t index) {
    const uint8_t* record = atlas.bytes.data() + atlas.places[index];
    const uint8_t* tail = record + 1 + record[0];
    const uint16_t region = u16(tail);
    return {reinterpret_cast<const char*>(record + 1),
            record[0],
            region == 0 ? "" : pool_text(atlas, atlas.region_offsets, region - 1),
            pool_text(atlas, atlas.country_offsets, tail[2]),
            static_cast<int16_t>(u16(tail + 3)),
            i16(tail + 5),
            i16(tail + 7)};
}

// The region is added only if it fits whole: a name of 30 and a region of 8 make 30 + 2 + 8 = 40
// and fit, while a region of 9 is left out. A longer name is cut at 40. The rest is filled with
// zeros, so a text of 40 characters has no terminator.
void atlas_place_text(const AtlasPlace& place, char (&text)[40]) {
    constexpr int kPlaceLength = sizeof text;
    char joined[kPlaceLength + 1];
    const int name_length = place.name_length < kPlaceLength ? place.name_length : kPlaceLength;
    const int length =
        place.region[0] != 0 &&
                name_length + 2 + static_cast<int>(std::strlen(place.region)) <= kPlaceLength
            ? std::snprintf(joined, sizeof joined, "%.*s, %s", name_length, place.name,
                            place.region)
            : std::snprintf(joined, sizeof joined, "%.*s", name_length, place.name);
    std::memset(text, 0, sizeof text);
    std::memcpy(text, joined, static_cast<std::size_t>(length));
}

const char* atlas_zone_name(const Atlas& atlas, int zone) {
    if (zone < 1 || zone > atlas.zone_count) return nullptr;
    return pool_text(atlas, atlas.zone_offsets, zone - 1);
}

// Returns the first match and the index past the last. With places ordering as -1, -1, 0, 0, 1 the
// range is 2 to 4; without a match both ends are equal, and an empty prefix matches every place.
AtlasRange atlas_find(const Atlas& atlas, const char* prefix) {
    const auto* typed = reinterpret_cast<const uint8_t*>(prefix);
    const FoldedText wanted{atlas.fold_table, typed, typed + std::strlen(prefix)};
    auto order = [&](uint32_t index) {
        return compare_folded(folded_name(atlas, index), wanted, true);
    };
    const uint32_t count = atlas_place_count(atlas);
    const uint32_t first = first_not(0, count, [&](uint32_t index) { return order(index) < 0; });
    // Starts at first, because the places before it would also fail the test and break the leading
    // run.
    return {first, first_not(first, count, [&](uint32_t index) { return order(index) == 0; })};
}

// Takes minutes of arc, as the places store them, and looks at every place. Of equally near places
// the lowest index wins; an empty atlas gives place 0 at an infinite distance.
AtlasNearest atlas_nearest(const Atlas& atlas, double latitude, double longitude) {
    // The haversine of the central angle, which grows with the distance:
    // the nearest place is found on it and only its distance worked out.
    const double phi = latitude * kRadiansPerMinute;
    const double cos_phi = std::cos(phi);
    AtlasNearest nearest{0, std::numeric_limits<double>::infinity()};
    // Above the haversine's greatest value of 1, so the first place replaces it.
    double least = 2.0;
    for (uint32_t i = 0; i < atlas_place_count(atlas); ++i) {
        const AtlasPlace place = atlas_place(atlas, i);
        const double place_phi = place.latitude * kRadiansPerMinute;
        const double north = std::sin(0.5 * (place_phi - phi));
        // The squared sine needs no wrapping at 180 degrees: longitudes 10790 and -10790 differ by
        // 21580 minutes but count as 20 apart.
        const double east = std::sin(0.5 * (place.longitude - longitude) * kRadiansPerMinute);
        const double haversine = north * north + cos_phi * std::cos(place_phi) * east * east;
        if (haversine < least) {
            least = haversine;
            nearest.place = i;
        }
    }
    // For a place 60 minutes due north this gives about 111.2 km.
    if (least <= 1.0)
        nearest.kilometres = 2.0 * kEarthRadiusKilometres * std::asin(std::sqrt(least));
    return nearest;
}

}  // namespace core
