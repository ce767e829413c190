#include "core/aspect_command_lines.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/command_file.h"
#include "core/core_record.h"

namespace core {

namespace {

constexpr int kMostOrb = 15;
constexpr int kOrbColumns = 3;  // natal, transit or progressed, comparison
constexpr const char* kOrbsForm = "expected ORBS=KIND,NATAL[,TRANSIT/PROGRESSED[,COMPARISON]]";
constexpr const char* kFortuneForm = "expected FORTUNE=DAY or FORTUNE=SECT";

bool all_digits(const std::string& token) {
    if (token.empty()) return false;
    for (char c : token)
        if (c < '0' || c > '9') return false;
    return true;
}

// The aspect kind of the record's table with this name, or -1.
int kind_named(const CoreRecord& record, const std::string& name) {
    const int16_t count = std::clamp<int16_t>(record.aspect_count, 0, kAspectKindSlots);
    for (int16_t k = 0; k < count; ++k) {
        const char* kind = record.aspect_kinds[k].name;
        if (name == std::string(kind, strnlen(kind, sizeof record.aspect_kinds[k].name)))
            return k;
    }
    return -1;
}

struct OrbLine {
    int kind;
    int orbs[kOrbColumns];
};

// Why the line cannot be taken, or nullptr with the line's values in out.
const char* read_orb_line(const CoreRecord& record, const char* line, std::size_t position,
                          OrbLine& out) {
    if (line[position] != '=') return kOrbsForm;
    std::string token;
    position += 1 + scan_token(line, position + 1, token);
    out.kind = kind_named(record, token);
    if (out.kind < 0) return "unknown aspect kind";
    int count = 0;
    while (line[position] == ',' && count < kOrbColumns) {
        position += 1 + scan_token(line, position + 1, token);
        if (!all_digits(token)) return kOrbsForm;
        const int orb = token_number(token);
        if (orb > kMostOrb) return "orb outside 0-15";
        out.orbs[count++] = orb;
    }
    if (count == 0 || line[position] != '\0') return kOrbsForm;
    // An orb not given is the natal one.
    for (int i = count; i < kOrbColumns; ++i) out.orbs[i] = out.orbs[0];
    return nullptr;
}

}  // namespace

// The first ORBS line a record takes gives every kind its natal orb for all
// pairs, so that a kind without a line of its own keeps orb_1 everywhere.
void set_orbs(CoreRecord& record, const char* line, std::size_t position) {
    OrbLine orbs{};
    if (const char* why = read_orb_line(record, line, position, orbs)) {
        refuse_command_line(why);
        return;
    }
    const CoreRecord before = record;
    if (record.orb_mode != kOrbsByPair) {
        for (AspectKind& kind : record.aspect_kinds) {
            kind.orb_2 = kind.orb_1;
            kind.orb_3 = kind.orb_1;
        }
        record.orb_mode = kOrbsByPair;
    }
    AspectKind& kind = record.aspect_kinds[orbs.kind];
    kind.orb_1 = static_cast<int16_t>(orbs.orbs[0]);
    kind.orb_2 = static_cast<int16_t>(orbs.orbs[1]);
    kind.orb_3 = static_cast<int16_t>(orbs.orbs[2]);
    if (std::memcmp(&before, &record, sizeof record) != 0) drop_cached_charts(record);
}

void set_fortune(CoreRecord& record, const char* line, std::size_t position) {
    std::string token;
    if (line[position] == '=') position += 1 + scan_token(line, position + 1, token);
    const int16_t mode = token == "DAY"    ? kFortuneByDay
                         : token == "SECT" ? kFortuneBySect
                                           : -1;
    if (mode < 0 || line[position] != '\0') {
        refuse_command_line(kFortuneForm);
        return;
    }
    if (record.fortune_mode == mode) return;
    record.fortune_mode = mode;
    drop_cached_charts(record);
}

}  // namespace core
