/*
 * Marks the dignities of the Sun to the Moon and the receptions between two charts, or within one.
 * Both work from each body's sign and fixed tables, and add flag bits to the body records without
 * clearing earlier ones. Receptions may also be noted in the aspect matrix.
 */
#include "core/core_record.h"
#include "ephem/placement.h"

namespace ephem {

namespace {

// The signs count from 0 in zodiac order because they are compared with sign_of and index
// kReceivingBodies; kNone fills unused places and matches no sign.
enum Sign : int8_t {
    kNone = -1,
    kAri,
    kTau,
    kGem,
    kCan,
    kLeo,
    kVir,
    kLib,
    kSco,
    kSag,
    kCap,
    kAqu,
    kPis
};
constexpr int kSignCount = 12;

struct Dignity {
    Sign ruler[2];
    Sign detriment[2];
    Sign exaltation;
    Sign fall;
};

// Rows follow the body numbers, with the Moon last. Each detriment lies opposite a ruled sign and
// each fall opposite the exaltation.
constexpr Dignity kDignities[core::kDignityBodies] = {
    {{kLeo, kNone}, {kAqu, kNone}, kAri, kLib},  // Sun
    {{kGem, kVir}, {kSag, kPis}, kAqu, kLeo},    // Mercury
    {{kTau, kLib}, {kAri, kSco}, kPis, kVir},    // Venus
    {{kAri, kSco}, {kTau, kLib}, kCap, kCan},    // Mars
    {{kSag, kPis}, {kGem, kVir}, kCan, kCap},    // Jupiter
    {{kCap, kAqu}, {kCan, kLeo}, kLib, kAri},    // Saturn
    {{kAqu, kNone}, {kLeo, kNone}, kSco, kTau},  // Uranus
    {{kPis, kNone}, {kVir, kNone}, kCan, kCap},  // Neptune
    {{kSco, kNone}, {kTau, kNone}, kPis, kVir},  // Pluto
    {{kCan, kNone}, {kCap, kNone}, kTau, kSco},  // Moon
};

// The two reception tables below hold the same pairs in both directions, so a change to one needs
// the same change in the other.
constexpr int kReceptionSlots = 3;

// The signs each body receives in.
constexpr Sign kReceptionSigns[core::kDignityBodies][kReceptionSlots] = {
    {kAri, kLeo, kNone}, {kGem, kAqu, kVir},  {kTau, kLib, kPis},  {kAri, kSco, kCap},
    {kCan, kSag, kPis},  {kLib, kCap, kAqu},  {kGem, kAqu, kNone}, {kSag, kPis, kNone},
    {kLeo, kSco, kNone}, {kTau, kCan, kNone},
};

// The inverse: per sign, the bodies that receive there.
constexpr int8_t kReceivingBodies[kSignCount][kReceptionSlots] = {
    {core::kSun, core::kMars, -1},
    {core::kVenus, core::kMoon, -1},
    {core::kMercury, core::kUranus, -1},
    {core::kJupiter, core::kMoon, -1},
    {core::kSun, core::kPluto, -1},
    {core::kMercury, -1, -1},
    {core::kVenus, core::kSaturn, -1},
    {core::kMars, core::kPluto, -1},
    {core::kJupiter, core::kNeptune, -1},
    {core::kMars, core::kSaturn, -1},
    {core::kMercury, core::kSaturn, core::kUranus},
    {core::kVenus, core::kJupiter, core::kNeptune},
};

bool either(const Sign (&signs)[2], int16_t sign) {
    return signs[0] == sign || signs[1] == sign;
}

}  // namespace

void mark_dignities(const ChartSettings& settings, core::BodyRecord* bodies) {
    const int16_t count = bounded_dignity_count(settings);
    for (int16_t i = 0; i < count; ++i) {
        const int16_t s = sign_of(bodies[i]);
        const Dignity& dignity = kDignities[i];
        uint16_t bits = 0;
        if (either(dignity.ruler, s)) bits |= core::kFlagRuler;
        if (either(dignity.detriment, s)) bits |= core::kFlagDetriment;
        if (dignity.exaltation == s) bits |= core::kFlagExaltation;
        if (dignity.fall == s) bits |= core::kFlagFall;
        bodies[i].flags |= bits;
    }
}

void mark_receptions(const ChartSettings& settings, int16_t same_chart, core::BodyRecord* first,
                     core::BodyRecord* second, AspectMatrix* matrix) {
    const int16_t count = bounded_dignity_count(settings);
    // The receiving bodies are the Sun to the Moon; their signs once each,
    // and those of a chart with itself serve as its own.
    int16_t second_signs[core::kDignityBodies];
    // All ten are needed whatever the count, since kReceivingBodies can name a body beyond it.
    for (int16_t p = 0; p < core::kDignityBodies; ++p) second_signs[p] = sign_of(second[p]);
    for (int16_t i = 0; i < count; ++i) {
        const int16_t s = first == second ? second_signs[i] : sign_of(first[i]);
        for (const Sign r : kReceptionSigns[i]) {
            if (r == kNone) continue;
            // A reception needs body i in a sign where p receives, and p in a sign where i
            // receives. With the Sun in Cancer, the candidates are Jupiter and the Moon; a Moon in
            // Leo matches the Sun's sign Leo and marks both.
            for (const int8_t p : kReceivingBodies[s]) {
                if (p < 0 || second_signs[p] != r) continue;
                // Within one chart, a body matched with itself merely stands in a sign of its own;
                // between two charts the same match counts as a mutual reception.
                const uint16_t mark =
                    same_chart != 0 && p == i ? core::kFlagOwnSign : core::kFlagMutualReception;
                first[i].flags |= mark;
                second[p].flags |= mark;
                if (matrix != nullptr) matrix->cells[kMatrixSide * i + p].reception |= mark;
            }
        }
    }
}

}  // namespace ephem
