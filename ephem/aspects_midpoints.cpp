#include "ephem/aspects_midpoints.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/calc_progress.h"
#include "ephem/extra_points.h"
#include "ephem/running_calc.h"

namespace ephem {

namespace {

// One usable entry of the aspect table, with what the test needs of it in
// doubles; a harmonic of 0 has no aspect angle and is left out.
struct AspectTest {
    int16_t index;
    double harmonic;
    double orb;
    // A separation clearly beyond orb * |h| is beyond the orb after the
    // division too; only those up to this pay for the division.
    double division_limit;
};

struct AspectTests {
    int count;
    AspectTest tests[core::kAspectKindSlots];
};
static_assert(core::kAspectKindSlots <= 8, "a candidate set is one byte of table positions");

AspectTests aspect_tests(const ChartSettings& settings) {
    AspectTests table{0, {}};
    const int16_t kinds = bounded_aspect_count(settings);
    for (int16_t k = 0; k < kinds; ++k) {
        const core::AspectKind& kind = settings.aspect_kinds[k];
        if (kind.harmonic == 0) continue;
        const double h = kind.harmonic;
        const double bound = kind.orb_1 * std::fabs(h);
        table.tests[table.count++] = {k, h, static_cast<double>(kind.orb_1),
                                      bound + std::fabs(bound) * 1e-12 + 1e-300};
    }
    return table;
}

uint8_t every_test(const AspectTests& table) {
    return static_cast<uint8_t>((1u << table.count) - 1u);
}

// Most pairs of a chart are in no aspect, yet the plain test tries every
// kind on them. A separation of 0..180 degrees falls into a bin of one
// degree, and each bin lists the kinds whose match window reaches into it
// (finer bins cost more to fill than they save in tests).
// A kind of harmonic h and orb o matches where d * h lies within o * |h| of
// 0, 360 or 720 (the test folds once), so within o of 0, 360/h or 720/h;
// the window is widened far beyond the rounding of that arithmetic. Kinds
// outside a pair's bin cannot match it, so the first match in table order
// and its orb are the plain test's.
constexpr int kBinsPerDegree = 1;
constexpr int kSeparationBins = 180 * kBinsPerDegree + 1;
constexpr double kWindowMargin = 1e-6;  // degrees

struct SeparationBins {
    uint8_t candidates[kSeparationBins];
};

SeparationBins separation_bins(const AspectTests& table) {
    SeparationBins bins{};
    for (int i = 0; i < table.count; ++i) {
        const AspectTest& test = table.tests[i];
        if (!(test.orb >= 0.0)) continue;  // nothing is within a negative orb
        for (int turns = 0; turns <= 2; ++turns) {
            const double centre = 360.0 * turns / test.harmonic;
            const double low = centre - test.orb - kWindowMargin;
            const double high = centre + test.orb + kWindowMargin;
            if (high < 0.0 || low > 180.0) continue;
            const int first = static_cast<int>(std::max(0.0, std::floor(low * kBinsPerDegree)));
            const int last = static_cast<int>(
                std::min(kSeparationBins - 1.0, std::floor(high * kBinsPerDegree)));
            for (int bin = first; bin <= last; ++bin) bins.candidates[bin] |= 1u << i;
        }
    }
    return bins;
}

double separation(const core::BodyRecord& a, const core::BodyRecord& b) {
    double d = std::fabs(rad_to_deg(b.longitude - a.longitude));
    if (d > 180.0) d = 360.0 - d;
    return std::fabs(d);
}

// A separation beyond the bins (longitudes of a damaged record, or not a
// number) tries every kind.
uint8_t candidates_of(const AspectTests& table, const SeparationBins& bins, double d) {
    if (!(d <= 180.0)) return every_test(table);
    return bins.candidates[static_cast<int>(d * kBinsPerDegree)];
}

// The kinds named by candidates (positions in the table) are tried in table
// order.
void find_aspect_in(const AspectTests& table, uint8_t candidates, double d, AspectCell& cell) {
    for (; candidates != 0; candidates &= candidates - 1) {
        const AspectTest& test = table.tests[std::countr_zero(candidates)];
        double t = std::fabs(d * test.harmonic - 360.0);
        // Folded once only: separations far beyond 360/h are not reduced.
        if (t > 180.0) t = std::fabs(t - 360.0);
        if (t > test.division_limit) continue;
        t = std::fabs(t / test.harmonic);
        if (t <= test.orb) {
            cell.kind = test.index;
            cell.orb = t;
            return;
        }
    }
    cell.kind = -1;
    cell.orb = d;
}

// A pair with a left-out point has neither aspect nor midpoint.
bool no_position(const core::BodyRecord& a, const core::BodyRecord& b, AspectCell& cell) {
    if (!left_out(a) && !left_out(b)) return false;
    cell = {kNoPosition, 0, 0.0, 0.0};
    return true;
}

}  // namespace

void find_aspect(const ChartSettings& settings, const core::BodyRecord& a,
                 const core::BodyRecord& b, AspectCell& cell) {
    if (no_position(a, b, cell)) return;
    const AspectTests table = aspect_tests(settings);
    find_aspect_in(table, every_test(table), separation(a, b), cell);
}

void find_midpoint(const core::BodyRecord& a, const core::BodyRecord& b, AspectCell& cell) {
    const double delta = b.longitude - a.longitude;
    double m = a.longitude + delta / 2.0;
    // The midpoint on the shorter arc.
    if (std::fabs(delta) > kPi) m += kPi;
    cell.midpoint = normalize_radians(m);
}

int16_t aspects_of_body(const ChartSettings& settings, const core::BodyRecord& body,
                        const core::BodyRecord* bodies, AspectCell* cells) {
    const int16_t count = bounded_body_count(settings);
    const AspectTests table = aspect_tests(settings);
    for (int16_t i = 0; i < count; ++i) {
        if (no_position(body, bodies[i], cells[i])) continue;
        find_aspect_in(table, every_test(table), separation(body, bodies[i]), cells[i]);
        find_midpoint(body, bodies[i], cells[i]);
    }
    return count;
}

int16_t build_aspect_matrix(const ChartSettings& settings, const core::BodyRecord* first,
                            const core::BodyRecord* second, AspectMatrix& m) {
    const int16_t count = bounded_body_count(settings);
    calc_progress().begin(count, "Calculating Aspects:");
    // The aspect of a pair does not depend on its order, so a chart with
    // itself looks each pair up once; midpoints are computed in the order
    // given, which can differ in the last bit.
    const bool same_chart = first == second;
    const AspectTests table = aspect_tests(settings);
    const SeparationBins bins = separation_bins(table);
    for (int16_t i = 0; i < count; ++i) {
        for (int16_t j = 0; j < count; ++j) {
            AspectCell& cell = m.cells[kMatrixSide * i + j];
            if (no_position(first[i], second[j], cell)) continue;
            if (same_chart && j < i) {
                const AspectCell& mirror = m.cells[kMatrixSide * j + i];
                cell.kind = mirror.kind;
                cell.orb = mirror.orb;
            } else {
                const double d = separation(first[i], second[j]);
                find_aspect_in(table, candidates_of(table, bins, d), d, cell);
            }
            find_midpoint(first[i], second[j], cell);
        }
        calc_progress_step();
    }
    calc_progress().end();
    return 0;
}

}  // namespace ephem
