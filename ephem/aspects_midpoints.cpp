#include "ephem/aspects_midpoints.h"

#include <cmath>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/calc_progress.h"
#include "ephem/stage_abort.h"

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

AspectTests aspect_tests() {
    AspectTests table{0, {}};
    const int16_t kinds = core::bounded_aspect_count();
    for (int16_t k = 0; k < kinds; ++k) {
        const core::AspectKind& kind = core::record.aspect_kinds[k];
        if (kind.harmonic == 0) continue;
        const double h = kind.harmonic;
        const double bound = kind.orb_1 * std::fabs(h);
        table.tests[table.count++] = {k, h, static_cast<double>(kind.orb_1),
                                      bound + std::fabs(bound) * 1e-12 + 1e-300};
    }
    return table;
}

void find_aspect_in(const AspectTests& table, const core::BodyRecord& a, const core::BodyRecord& b,
                    AspectCell& cell) {
    double d = std::fabs(rad_to_deg(b.longitude - a.longitude));
    if (d > 180.0) d = 360.0 - d;
    d = std::fabs(d);
    for (int i = 0; i < table.count; ++i) {
        const AspectTest& test = table.tests[i];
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

}  // namespace

void find_aspect(const core::BodyRecord& a, const core::BodyRecord& b, AspectCell& cell) {
    find_aspect_in(aspect_tests(), a, b, cell);
}

void find_midpoint(const core::BodyRecord& a, const core::BodyRecord& b, AspectCell& cell) {
    const double delta = b.longitude - a.longitude;
    double m = a.longitude + delta / 2.0;
    // The midpoint on the shorter arc.
    if (std::fabs(delta) > kPi) m += kPi;
    cell.midpoint = normalize_radians(m);
}

int16_t aspects_of_body(const core::BodyRecord& body, const core::BodyRecord* bodies,
                        AspectCell* cells) {
    const int16_t count = core::bounded_body_count();
    const AspectTests table = aspect_tests();
    for (int16_t i = 0; i < count; ++i) {
        find_aspect_in(table, body, bodies[i], cells[i]);
        find_midpoint(body, bodies[i], cells[i]);
    }
    return count;
}

int16_t build_aspect_matrix(const core::BodyRecord* first, const core::BodyRecord* second,
                            AspectMatrix& m) {
    const int16_t count = core::bounded_body_count();
    calc_progress().begin(count, "Calculating Aspects:");
    // The aspect of a pair does not depend on its order, so a chart with
    // itself looks each pair up once; midpoints are computed in the order
    // given, which can differ in the last bit.
    const bool same_chart = first == second;
    const AspectTests table = aspect_tests();
    for (int16_t i = 0; i < count; ++i) {
        for (int16_t j = 0; j < count; ++j) {
            AspectCell& cell = m.cells[kMatrixSide * i + j];
            if (same_chart && j < i) {
                const AspectCell& mirror = m.cells[kMatrixSide * j + i];
                cell.kind = mirror.kind;
                cell.orb = mirror.orb;
            } else {
                find_aspect_in(table, first[i], second[j], cell);
            }
            find_midpoint(first[i], second[j], cell);
        }
        calc_progress_step();
    }
    calc_progress().end();
    return 0;
}

}  // namespace ephem
