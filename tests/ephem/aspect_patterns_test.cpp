/*
 * Tests the pattern search on bare longitudes, without calculating a chart. A helper finds the
 * aspect of each pair of points with the default settings, hands the resulting table of harmonics
 * to the search and returns the patterns as text. The cases pair a pattern with a near miss and
 * check that a larger pattern swallows the smaller ones inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_file.h"
#include "ephem/angles.h"
#include "ephem/aspect_patterns.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/driver.h"

namespace {

// Indexed by the kind number, so the order must match the engine's.
const char* const kKindNames[] = {"T-square", "grand trine", "grand cross",
                                  "kite",     "yod",         "stellium"};

// The patterns among bodies at these longitudes, with the default aspect
// table: "kind: longitude longitude ..." in member order.
std::vector<std::string> patterns_at(const std::vector<double>& degrees) {
    // Rebuilt on every call, so aspect settings changed elsewhere cannot shift the results.
    core::build_default_record(core::record);
    std::vector<ephem::PatternPoint> points;
    for (std::size_t i = 0; i < degrees.size(); ++i)
        points.push_back({0, static_cast<int16_t>(i), ephem::deg_to_rad(degrees[i])});
    const int n = static_cast<int>(points.size());
    // A full square table: the harmonic of points i and j stands at n * i + j, filled in both
    // orders and on the diagonal.
    std::vector<int16_t> harmonics(n * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            core::BodyRecord a{}, b{};
            a.longitude = points[i].longitude;
            b.longitude = points[j].longitude;
            ephem::AspectCell cell{};
            ephem::find_aspect(ephem::chart_spec_of_record(0).settings, a, b, cell);
            // A negative kind means that no aspect was found, stored as harmonic 0.
            harmonics[n * i + j] =
                cell.kind >= 0 ? core::record.aspect_kinds[cell.kind].harmonic : int16_t{0};
        }
    std::vector<std::string> found;
    for (const ephem::AspectPattern& p : ephem::find_patterns(points.data(), n, harmonics.data())) {
        std::string text = kKindNames[p.kind];
        text += ":";
        for (int m = 0; m < p.count; ++m) {
            const double d = degrees[p.members[m]];
            // The cast drops any fraction, so the cases keep to whole degrees.
            text += " " + std::to_string(static_cast<int>(d));
        }
        found.push_back(text);
    }
    return found;
}

using Found = std::vector<std::string>;

TEST(AspectPatterns, EachPatternAndItsNearMiss) {
    struct Case {
        const char* name;
        std::vector<double> longitudes;
        Found patterns;
    };
    // With apexes at 93 and 287 the four squares are 83 or 97 degrees, 7 off exact, but the apexes
    // are 166 apart, 14 short of an opposition, so two T-squares remain instead of a cross. In the
    // failed stellium 21 is 6 from 15 but 11 from 10: closeness to a neighbour is not enough.
    const Case cases[] = {
        {"T-square", {10, 190, 100, 330}, {"T-square: 10 190 100"}},
        {"T-square, apex beyond the square's orb", {10, 190, 111, 330}, {}},
        {"grand cross, its T-squares inside it", {10, 100, 190, 280}, {"grand cross: 10 100 190 280"}},
        {"grand cross missed by one corner", {10, 100, 190, 290}, {"T-square: 10 190 100"}},
        {"two T-squares on one opposition", {10, 190, 100, 280}, {"grand cross: 10 100 190 280"}},
        {"two T-squares, one apex short of a cross",
         {10, 190, 93, 287},
         {"T-square: 10 190 93", "T-square: 10 190 287"}},
        {"grand trine", {5, 125, 245, 40}, {"grand trine: 5 125 245"}},
        {"grand trine, one side too wide", {5, 125, 254, 40}, {}},
        {"kite, its trine inside it", {5, 125, 245, 185}, {"kite: 5 125 245 185"}},
        {"kite whose tail misses a sextile",
         {5, 125, 245, 195},
         {"grand trine: 5 125 245"}},
        {"yod", {0, 60, 210, 300}, {"yod: 0 60 210"}},
        {"yod with a quincunx 4 degrees wide", {0, 60, 214, 300}, {}},
        {"stellium", {10, 15, 19, 200}, {"stellium: 10 15 19"}},
        {"stellium across 0 Aries, from its first body", {1, 355, 4, 200}, {"stellium: 355 1 4"}},
        {"no stellium when the third is beyond the first's orb", {10, 15, 21, 200}, {}},
        {"a larger stellium holds the smaller", {10, 14, 17, 19}, {"stellium: 10 14 17 19"}},
        {"bodies on one degree make one stellium", {10, 10, 10}, {"stellium: 10 10 10"}},
    };
    // The whole list is compared, so an extra pattern or a different order fails as well.
    for (const Case& c : cases) EXPECT_EQ(patterns_at(c.longitudes), c.patterns) << c.name;
}

}  // namespace
