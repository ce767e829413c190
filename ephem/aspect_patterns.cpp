/*
 * Searches sets of three and four points by brute force against the caller's table of harmonics;
 * only a yod's quincunxes are measured from the longitudes. The searches append to one list, and
 * the kite search reads the grand trines already in it, so the triples must run first. A last pass
 * drops patterns that lie inside others and groups the rest by kind.
 */
#include "ephem/aspect_patterns.h"

#include <algorithm>
#include <cmath>

#include "ephem/angles.h"

namespace ephem {

namespace {

constexpr int16_t kConjunction = 1;
constexpr int16_t kOpposition = 2;
constexpr int16_t kTrine = 3;
constexpr int16_t kSquare = 4;
constexpr int16_t kSextile = 6;

struct Points {
    const PatternPoint* of;
    int count;
    const int16_t* harmonics;
    int stride;

    // The searches ask for a pair in either order, so the table must hold its harmonic at both i,
    // j and j, i.
    bool aspect(int i, int j, int16_t harmonic) const {
        return harmonics[stride * i + j] == harmonic;
    }
    // Degrees from i forward to j, 0 .. 360.
    double ahead(int i, int j) const {
        return normalize_degrees(rad_to_deg(of[j].longitude - of[i].longitude));
    }
    // Folds the forward arc to the shorter one, so 212 degrees ahead becomes 148, which is 2 from
    // exact and passes.
    bool quincunx(int i, int j) const {
        const double forward = ahead(i, j);
        const double d = forward > 180.0 ? 360.0 - forward : forward;
        return std::fabs(d - 150.0) <= kQuincunxOrb;
    }
};

AspectPattern pattern(PatternKind kind, std::initializer_list<int> members) {
    AspectPattern p{kind, 0, {}};
    for (int m : members) p.members[p.count++] = static_cast<int16_t>(m);
    return p;
}

// The members in zodiac order, starting from the lowest longitude.
void zodiac_order(const Points& points, int16_t* members, int count) {
    std::sort(members, members + count, [&](int16_t a, int16_t b) {
        return points.of[a].longitude < points.of[b].longitude;
    });
}

bool contains_all(const AspectPattern& outer, const AspectPattern& inner) {
    for (int m = 0; m < inner.count; ++m)
        if (std::find(outer.members, outer.members + outer.count, inner.members[m]) ==
            outer.members + outer.count)
            return false;
    return true;
}

// Whether found[inner] lies within another pattern of the kind: a larger
// one, or the same bodies found earlier.
bool within_another(const std::vector<AspectPattern>& found, PatternKind kind, std::size_t inner) {
    for (std::size_t outer = 0; outer < found.size(); ++outer) {
        if (outer == inner || found[outer].kind != kind) continue;
        if (!contains_all(found[outer], found[inner])) continue;
        // With equal counts the two hold the same bodies, and the index test keeps the earliest;
        // without it the copies would remove each other.
        if (found[outer].count > found[inner].count || outer < inner) return true;
    }
    return false;
}

void triples(const Points& p, std::vector<AspectPattern>& found) {
    for (int i = 0; i < p.count; ++i) {
        for (int j = i + 1; j < p.count; ++j) {
            for (int k = j + 1; k < p.count; ++k) {
                if (p.aspect(i, j, kTrine) && p.aspect(j, k, kTrine) && p.aspect(i, k, kTrine)) {
                    AspectPattern trine = pattern(kGrandTrine, {i, j, k});
                    zodiac_order(p, trine.members, 3);
                    found.push_back(trine);
                }
                // Each of the three can be the apex of a T-square or a yod.
                const int roles[3][3] = {{i, j, k}, {i, k, j}, {j, k, i}};
                // The last of each role is the apex: 0 and 180 degrees with 90 give a T-square, 0
                // and 60 with 210 a yod.
                for (const auto& r : roles) {
                    if (p.aspect(r[0], r[1], kOpposition) && p.aspect(r[0], r[2], kSquare) &&
                        p.aspect(r[1], r[2], kSquare))
                        found.push_back(pattern(kTSquare, {r[0], r[1], r[2]}));
                    if (p.aspect(r[0], r[1], kSextile) && p.quincunx(r[0], r[2]) &&
                        p.quincunx(r[1], r[2]))
                        found.push_back(pattern(kYod, {r[0], r[1], r[2]}));
                }
            }
        }
    }
}

void grand_crosses(const Points& p, std::vector<AspectPattern>& found) {
    for (int a = 0; a < p.count; ++a)
        for (int b = a + 1; b < p.count; ++b)
            for (int c = b + 1; c < p.count; ++c)
                for (int d = c + 1; d < p.count; ++d) {
                    // Sorted before the tests, since corners two apart must oppose and neighbours
                    // must square: 10, 100, 190 and 280 degrees pass, with m[3] to m[0] closing
                    // the circle.
                    AspectPattern cross = pattern(kGrandCross, {a, b, c, d});
                    zodiac_order(p, cross.members, 4);
                    const int16_t* m = cross.members;
                    if (p.aspect(m[0], m[2], kOpposition) && p.aspect(m[1], m[3], kOpposition) &&
                        p.aspect(m[0], m[1], kSquare) && p.aspect(m[1], m[2], kSquare) &&
                        p.aspect(m[2], m[3], kSquare) && p.aspect(m[3], m[0], kSquare))
                        found.push_back(cross);
                }
}

void kites(const Points& p, std::vector<AspectPattern>& found) {
    // Taken before any kite is added, so the loop covers just what the earlier searches left.
    const std::size_t trines = found.size();
    for (std::size_t t = 0; t < trines; ++t) {
        if (found[t].kind != kGrandTrine) continue;
        // A copy, because push_back below can move the vector's storage and leave a reference
        // dangling.
        const AspectPattern trine = found[t];
        for (int tail = 0; tail < p.count; ++tail) {
            for (int f = 0; f < 3; ++f) {
                const int facing = trine.members[f];
                const int left = trine.members[(f + 1) % 3];
                const int right = trine.members[(f + 2) % 3];
                // With a trine at 0, 120 and 240 degrees, a tail at 180 opposes 0 and is sextile
                // to the other two.
                if (p.aspect(tail, facing, kOpposition) && p.aspect(tail, left, kSextile) &&
                    p.aspect(tail, right, kSextile))
                    found.push_back(pattern(kKite, {trine.members[0], trine.members[1],
                                                    trine.members[2], tail}));
            }
        }
    }
}

// From each body, the bodies ahead of it within its conjunction orb.
void stelliums(const Points& p, std::vector<AspectPattern>& found) {
    for (int first = 0; first < p.count; ++first) {
        AspectPattern group = pattern(kStellium, {first});
        std::vector<std::pair<double, int>> ahead;
        for (int j = 0; j < p.count; ++j) {
            if (j == first || !p.aspect(first, j, kConjunction)) continue;
            const double forward = p.ahead(first, j);
            if (forward < 180.0) ahead.emplace_back(forward, j);
        }
        // A stellium needs the first body and two more: of bodies at 10, 12 and 14 degrees, all
        // conjunct, 10 starts a group, while 12 finds only 14 ahead.
        if (ahead.size() < 2) continue;
        std::sort(ahead.begin(), ahead.end());
        for (const auto& [forward, j] : ahead) group.members[group.count++] = static_cast<int16_t>(j);
        found.push_back(group);
    }
}

}  // namespace

std::vector<AspectPattern> find_patterns(const PatternPoint* points, int count,
                                         const int16_t* harmonics) {
    // Only the number looked at is clamped; the stride stays the caller's count, so with 30 points
    // row i still starts at 30 * i.
    const Points p{points, std::clamp(count, 0, kMostPatternPoints), harmonics, count};
    std::vector<AspectPattern> found;
    triples(p, found);
    grand_crosses(p, found);
    kites(p, found);
    stelliums(p, found);
    std::vector<AspectPattern> kept;
    for (std::size_t c = 0; c < found.size(); ++c) {
        const PatternKind kind = found[c].kind;
        // Checked against found rather than kept: a stellium inside a dropped one is also inside
        // the larger one that remains.
        const bool inner = (kind == kTSquare && within_another(found, kGrandCross, c)) ||
                           (kind == kGrandTrine && within_another(found, kKite, c)) ||
                           (kind == kStellium && within_another(found, kStellium, c));
        if (!inner) kept.push_back(found[c]);
    }
    // Stable, so patterns of one kind keep the order they were found in.
    std::stable_sort(kept.begin(), kept.end(),
              [](const AspectPattern& a, const AspectPattern& b) { return a.kind < b.kind; });
    return kept;
}

}  // namespace ephem
