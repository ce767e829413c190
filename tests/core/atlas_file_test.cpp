/*
 * Checks the shipped atlas file and the search over it, then damages copies of it to see that each
 * is refused. The search tests share one atlas that is loaded on first use. The damage tests work
 * on the raw bytes instead: small helpers find the parts of the file from its header, change a
 * field and usually put the checksum right again, so that the refusal comes from the check meant
 * and not from the sum. The last tests cover a path that cannot be read and one that is not a
 * regular file.
 */
#include "core/atlas_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/zone_offset.h"

namespace {

const std::string kShippedAtlas = std::string(VORNEL_SOURCE_DIR) + "/data/VORNEL.ATL";
// Each kind of damage must give this same message, whatever check found it.
constexpr const char* kDamaged = "The atlas file VORNEL.ATL is damaged";

// A file that cannot be opened gives an empty vector, which the damage test catches by its size.
std::vector<uint8_t> shipped_bytes() {
    std::ifstream file(kShippedAtlas, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The static is filled on the first call, so the file is read once however many tests use it. It
// is const because the tests share it. A load that fails is reported here, and the tests go on
// with what was loaded.
const core::Atlas& shipped() {
    static const core::Atlas atlas = [] {
        core::Atlas loaded;
        std::string error;
        EXPECT_TRUE(core::atlas_load(kShippedAtlas, loaded, error)) << error;
        return loaded;
    }();
    return atlas;
}

std::string name_of(const core::AtlasPlace& place) {
    // Built from pointer and length, without relying on a terminator after the name.
    return std::string(place.name, static_cast<std::size_t>(place.name_length));
}

// The name as the search compares it, by the atlas's own fold table.
std::string folded(const core::Atlas& atlas, const core::AtlasPlace& place) {
    std::string text;
    for (int i = 0; i < place.name_length; ++i) {
        // Two bytes for each character code, the second 0 when the character folds to a single
        // one. The cast matters for codes above 127: 0x81 must lead to entry 258, and as a signed
        // char it would point before the table.
        const uint8_t* entry = atlas.fold_table + 2 * static_cast<uint8_t>(place.name[i]);
        text += static_cast<char>(entry[0]);
        if (entry[1] != 0) text += static_cast<char>(entry[1]);
    }
    return text;
}

TEST(AtlasFile, ShippedAtlasHoldsEveryPlaceWithItsZone) {
    const core::Atlas& atlas = shipped();
    // The exact count belongs to the shipped file, so an atlas with other places needs this number
    // changed with it.
    ASSERT_EQ(core::atlas_place_count(atlas), 135233u);
    const core::AtlasRange zurich = atlas_find(atlas, "zurich");
    // The range runs from first up to but not including end, so it must not be empty before its
    // first place is read.
    ASSERT_LT(zurich.first, zurich.end);
    const core::AtlasPlace place = atlas_place(atlas, zurich.first);
    EXPECT_EQ(name_of(place), "Z\x81rich");  // the u with umlaut of code page 437
    EXPECT_STREQ(place.region, "Zurich");
    EXPECT_STREQ(place.country, "Switzerland");
    EXPECT_STREQ(core::atlas_zone_name(atlas, place.zone), "Europe/Zurich");
    EXPECT_EQ(place.latitude, 47 * 60 + 22);
    // East is negative in the atlas, so 8 degrees 33 minutes east is stored as -513. The charts
    // read from AAF and CSV count the other way.
    EXPECT_EQ(place.longitude, -(8 * 60 + 33));
}

TEST(AtlasFile, NearestPlaceAndItsDistance) {
    const core::Atlas& atlas = shipped();
    // Zurich itself.
    const core::AtlasNearest zurich = core::atlas_nearest(atlas, 47 * 60 + 22, -(8 * 60 + 33));
    EXPECT_LT(zurich.kilometres, 1.0);
    EXPECT_STREQ(atlas_place(atlas, zurich.place).country, "Switzerland");
    // Out in the Pacific at 0N 150W the nearest land with a town lies far
    // away; the distance is a great circle's: a degree of it is 111.19 km.
    const core::AtlasNearest ocean = core::atlas_nearest(atlas, 0, 150 * 60);
    EXPECT_GT(ocean.kilometres, 500.0);
    const core::AtlasPlace found = atlas_place(atlas, ocean.place);
    const double dlat = (found.latitude / 60.0) * 3.141592653589793 / 180.0;
    const double dlon = (found.longitude / 60.0 - 150.0) * 3.141592653589793 / 180.0;
    // The distance is worked out again from the place found. The starting point lies on the
    // equator, where the cosine of the latitude is 1, so only the other cosine appears.
    const double haversine = std::sin(dlat / 2) * std::sin(dlat / 2) +
                             std::cos(dlat) * std::sin(dlon / 2) * std::sin(dlon / 2);
    EXPECT_NEAR(ocean.kilometres, 2 * 6371.0 * std::asin(std::sqrt(haversine)), 1e-6);
    // No place at all: no distance either.
    EXPECT_TRUE(std::isinf(core::atlas_nearest(core::Atlas{}, 0, 0).kilometres));
}

TEST(AtlasFile, FindIgnoresCaseAndAccents) {
    const core::Atlas& atlas = shipped();
    const core::AtlasRange lower = atlas_find(atlas, "zurich");
    for (const char* typed : {"ZURICH", "Zurich", "zUrIcH"}) {
        const core::AtlasRange range = atlas_find(atlas, typed);
        EXPECT_EQ(range.first, lower.first) << typed;
        EXPECT_EQ(range.end, lower.end) << typed;
    }
}

TEST(AtlasFile, LargerPlacesComeFirstAmongEqualNames) {
    const core::Atlas& atlas = shipped();
    // Only the first place of the range is looked at; the other places of that name come after it.
    const core::AtlasPlace london = atlas_place(atlas, atlas_find(atlas, "london").first);
    EXPECT_STREQ(london.country, "Britain (UK)");
    EXPECT_STREQ(core::atlas_zone_name(atlas, london.zone), "Europe/London");
}

TEST(AtlasFile, NarrowingKeepsExactlyThePlacesThatBeginSo) {
    const core::Atlas& atlas = shipped();
    // The empty prefix must give the whole atlas, and "zzzz" an empty range; both are checked
    // again after the loop.
    for (const std::string prefix : {"", "l", "lo", "lon", "london", "saint-e", "x", "zzzz", "s"}) {
        const core::AtlasRange range = atlas_find(atlas, prefix.c_str());
        for (uint32_t i = range.first; i < range.end; ++i)
            ASSERT_EQ(folded(atlas, core::atlas_place(atlas, i)).compare(0, prefix.size(), prefix),
                      0)
                << prefix << " " << i;
        // Places are stored in the order of their folded names, so those sharing a prefix stand
        // together. If the neighbour on each side does not begin with it, no match was left out. A
        // range at either end of the atlas has no neighbour there to check.
        if (range.first > 0) {
            EXPECT_NE(folded(atlas, core::atlas_place(atlas, range.first - 1)).rfind(prefix, 0),
                      0u)
                << prefix;
        }
        if (range.end < core::atlas_place_count(atlas)) {
            EXPECT_NE(folded(atlas, core::atlas_place(atlas, range.end)).rfind(prefix, 0), 0u)
                << prefix;
        }
    }
    EXPECT_EQ(core::atlas_find(atlas, "").end, core::atlas_place_count(atlas));
    EXPECT_EQ(core::atlas_find(atlas, "zzzz").first, atlas_find(atlas, "zzzz").end);
}

TEST(AtlasFile, ZonesAreCanonicalZonesOfTheSystemDatabase) {
    const core::Atlas& atlas = shipped();
    std::set<std::string> links;
    std::ifstream source("/usr/share/zoneinfo/tzdata.zi");
    for (std::string line; std::getline(source, line);) {
        std::istringstream fields(line);
        std::string kind, target, link;
        // A link line holds L, the target and then the other name, so the third field is the name
        // that is not canonical.
        if (fields >> kind >> target >> link && kind == "L") links.insert(link);
    }
    // Without this, a missing or unreadable tzdata.zi would leave the set empty, and each zone
    // would pass as canonical.
    ASSERT_FALSE(links.empty());
    ASSERT_GT(atlas.zone_count, 300);
    // Zones are numbered from 1, so 0 and the number after the last are the nearest ones outside.
    EXPECT_EQ(core::atlas_zone_name(atlas, 0), nullptr);
    EXPECT_EQ(core::atlas_zone_name(atlas, atlas.zone_count + 1), nullptr);
    for (int zone = 1; zone <= atlas.zone_count; ++zone) {
        const char* name = core::atlas_zone_name(atlas, zone);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(links.count(name), 0u) << name << " is a link";
        EXPECT_NE(core::read_zone_offset(name, {2000, 1, 1, 12, 0, 0}).fit,
                  core::ZoneFit::kUnknownZone)
            << name;
    }
}

// ---- Damaged files ------------------------------------------------------------

uint32_t read32(const std::vector<uint8_t>& bytes, std::size_t at) {
    uint32_t value = 0;
    // The lowest byte is stored first, so the reading starts from the last: 78 56 34 12 gives
    // 0x12345678.
    for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}
uint16_t read16(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
void write32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = (value >> (8 * i)) & 0xFF;
}
void write16(std::vector<uint8_t>& bytes, std::size_t at, uint16_t value) {
    bytes[at] = value & 0xFF;
    bytes[at + 1] = value >> 8;
}

// Where the parts of the file stand, read from its header.
struct Layout {
    // Offsets are counted in bytes from the start of the file.
    std::size_t zone_table;
    std::size_t pool;
    std::size_t first_place;
    uint16_t zones;
    uint16_t countries;
    uint16_t regions;
};

Layout layout_of(const std::vector<uint8_t>& bytes) {
    Layout layout{};
    layout.zones = read16(bytes, 12);
    layout.countries = read16(bytes, 14);
    layout.regions = read16(bytes, 16);
    // The header takes 32 bytes and the fold table 512, two for each of 256 character codes.
    layout.zone_table = 32 + 512;
    layout.pool =
        layout.zone_table + 4 * (std::size_t{layout.zones} + layout.countries + layout.regions);
    // The header holds the pool's length at byte 20, and the first place follows the pool
    // directly.
    layout.first_place = layout.pool + read32(bytes, 20);
    return layout;
}

void fix_checksum(std::vector<uint8_t>& bytes) {
    // The sum covers the bytes after the header and wraps at 32 bits. It is stored inside the
    // header at byte 28, so writing it does not change what it counts.
    uint32_t sum = 0;
    for (std::size_t i = 32; i < bytes.size(); ++i) sum += bytes[i];
    write32(bytes, 28, sum);
}

// Offsets of the first place's fields.
std::size_t tail_of_first(const std::vector<uint8_t>& bytes) {
    const std::size_t first = layout_of(bytes).first_place;
    // A place begins with the length of its name, so a name of six letters puts the tail 7 bytes
    // on. From the tail the region is at 0, the country at 2, the zone at 3, the latitude at 5 and
    // the longitude at 7.
    return first + 1 + bytes[first];
}

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
    // True when the checksum is to be made right after the damage, so that it cannot be what
    // refuses the file.
    bool checksum_fixed;
};

// Most values lie just past a limit: 5401 is 90 * 60 + 1 minutes and -10801 is -(180 * 60 + 1).
// Countries count from 0, so their number is itself the first one outside, while zones count from
// 1 and are tried at 0 and at one past the last.
const Damage kDamages[] = {
    {"cut short", [](auto& b) { b.pop_back(); }, false},
    {"header only", [](auto& b) { b.resize(32); }, false},
    {"empty", [](auto& b) { b.clear(); }, false},
    {"other magic", [](auto& b) { b[7] = '2'; }, true},
    {"a changed byte", [](auto& b) { b[b.size() - 3] ^= 0x10; }, false},
    {"zone beyond the table",
     [](auto& b) { write16(b, tail_of_first(b) + 3, layout_of(b).zones + 1); }, true},
    {"zone 0", [](auto& b) { write16(b, tail_of_first(b) + 3, 0); }, true},
    {"country beyond the table",
     [](auto& b) { b[tail_of_first(b) + 2] = static_cast<uint8_t>(layout_of(b).countries); }, true},
    {"region beyond the table",
     [](auto& b) { write16(b, tail_of_first(b), layout_of(b).regions + 1); }, true},
    {"latitude past the pole", [](auto& b) { write16(b, tail_of_first(b) + 5, 5401); }, true},
    {"longitude past 180",
     [](auto& b) { write16(b, tail_of_first(b) + 7, static_cast<uint16_t>(-10801)); }, true},
    {"empty name", [](auto& b) { b[layout_of(b).first_place] = 0; }, true},
    {"control character in a name", [](auto& b) { b[layout_of(b).first_place + 1] = 1; }, true},
    {"name out of order", [](auto& b) { b[layout_of(b).first_place + 1] = '~'; }, true},
    {"one place more than stored", [](auto& b) { write32(b, 8, read32(b, 8) + 1); }, true},
    {"one place fewer than stored", [](auto& b) { write32(b, 8, read32(b, 8) - 1); }, true},
    {"huge place count", [](auto& b) { write32(b, 8, 0xFFFFFFFF); }, true},
    {"too many countries", [](auto& b) { write16(b, 14, 300); }, true},
    {"huge pool", [](auto& b) { write32(b, 20, 0xFFFFFFF0); }, true},
    {"zone name outside the pool",
     [](auto& b) { write32(b, layout_of(b).zone_table, read32(b, 20)); }, true},
    {"pool without its last terminator", [](auto& b) { b[layout_of(b).first_place - 1] = 'x'; },
     true},
    {"last place cut short",
     [](auto& b) {
         b.resize(b.size() - 5);
         // The size at byte 24 shrinks by the same 5 bytes, so the file's length still agrees and
         // the refusal has to come from the broken last place.
         write32(b, 24, read32(b, 24) - 5);
     },
     true},
};

TEST(AtlasFile, DamagedFileIsRefusedWithAClearError) {
    const std::vector<uint8_t> good = shipped_bytes();
    ASSERT_GT(good.size(), 1000u);
    {
        core::Atlas atlas;
        std::string error;
        // If the untouched bytes were refused too, the refusals below would prove nothing.
        EXPECT_TRUE(core::atlas_adopt(good, atlas, error)) << "the untouched copy";
    }
    for (const Damage& damage : kDamages) {
        std::vector<uint8_t> bytes = good;
        damage.apply(bytes);
        // The checksum is written at bytes 28 to 31, so a file shorter than its header must be
        // left alone.
        if (damage.checksum_fixed && bytes.size() >= 32) fix_checksum(bytes);
        core::Atlas atlas;
        std::string error;
        EXPECT_FALSE(core::atlas_adopt(bytes, atlas, error)) << damage.what;
        EXPECT_EQ(error, kDamaged) << damage.what;
        // A refused atlas must be left empty and still answer a search, with an empty range.
        EXPECT_EQ(core::atlas_place_count(atlas), 0u) << damage.what;
        EXPECT_EQ(core::atlas_find(atlas, "a").first, atlas_find(atlas, "a").end) << damage.what;
    }
}

TEST(AtlasFile, MissingFileCannotBeRead) {
    core::Atlas atlas;
    std::string error;
    EXPECT_FALSE(core::atlas_load("/nonexistent/VORNEL.ATL", atlas, error));
    // The message gives the file's name without the directory it was looked for in.
    EXPECT_EQ(error, "Cannot read the atlas file VORNEL.ATL");
}


// A FIFO in the atlas's place would hold its opening until a writer came:
// it is refused at once, by what it is.
TEST(AtlasFile, AFifoIsRefusedWithoutWaiting) {
    // The process number keeps runs side by side apart, since mkfifo fails when the path already
    // exists.
    const std::string fifo = ::testing::TempDir() + "VORNEL.ATL." + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    core::Atlas atlas;
    std::string error;
    EXPECT_FALSE(core::atlas_load(fifo, atlas, error));
    EXPECT_EQ(error, "VORNEL.ATL is a FIFO, not a regular file");
    unlink(fifo.c_str());
}

}  // namespace
