// Aspect patterns among a chart's bodies (or the bodies of two charts):
// T-square, grand trine, grand cross, kite, yod and stellium.
#pragma once

#include <cstdint>
#include <vector>

namespace ephem {

// A point the patterns are looked for among: a body of one of the charts.
struct PatternPoint {
    int16_t chart;     // 0 the first chart, 1 the second
    int16_t body;      // body index
    double longitude;  // radians
};

constexpr int kMostPatternPoints = 24;

enum PatternKind : int16_t { kTSquare, kGrandTrine, kGrandCross, kKite, kYod, kStellium };

// Members are indexes into the points, in this order: a T-square's
// opposition and then its apex; a grand trine's and a grand cross's
// corners in zodiac order; a kite's trine in zodiac order and then its
// tail (opposite the first member it faces); a yod's sextile and then its
// apex; a stellium's bodies in zodiac order from the first.
struct AspectPattern {
    PatternKind kind;
    int16_t count;
    int16_t members[kMostPatternPoints];
};

// A yod's two quincunxes are 150 degrees within this, whatever the aspect
// table holds (it has no quincunx).
constexpr double kQuincunxOrb = 3.0;

// harmonics[count * i + j]: the harmonic of the aspect kind the aspect test
// finds between points i and j, 0 for none (1 conjunction, 2 opposition,
// 3 trine, 4 square, 6 sextile). A pattern inside a larger one (a T-square
// of a grand cross, the trine of a kite, a stellium within another) is
// left out. At most kMostPatternPoints points are looked at.
std::vector<AspectPattern> find_patterns(const PatternPoint* points, int count,
                                         const int16_t* harmonics);

}  // namespace ephem
