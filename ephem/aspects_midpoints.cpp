#include "ephem/aspects_midpoints.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/calc_progress.h"
#include "ephem/record_bounds.h"
#include "ephem/stage_abort.h"

void find_aspect(const BodyRecord& a, const BodyRecord& b, AspectCell& cell) {
    double d = std::fabs(rad_to_deg(b.longitude - a.longitude));
    if (d > 180.0) d = 360.0 - d;
    d = std::fabs(d);
    const int16_t kinds = bounded_aspect_count();
    for (int16_t k = 0; k < kinds; ++k) {
        const AspectKind& kind = core.aspect_kinds[k];
        // A harmonic of 0 has no aspect angle; such an entry never matches.
        if (kind.harmonic == 0) continue;
        const double h = kind.harmonic;
        double t = std::fabs(d * h - 360.0);
        // Folded once only: separations far beyond 360/h are not reduced.
        if (t > 180.0) t = std::fabs(t - 360.0);
        t = std::fabs(t / h);
        if (t <= kind.orb_1) {
            cell.kind = k;
            cell.orb = t;
            return;
        }
    }
    cell.kind = -1;
    cell.orb = d;
}

void find_midpoint(const BodyRecord& a, const BodyRecord& b, AspectCell& cell) {
    const double delta = b.longitude - a.longitude;
    double m = a.longitude + delta / 2.0;
    // The midpoint on the shorter arc.
    if (std::fabs(delta) > kPi) m += kPi;
    cell.midpoint = normalize_radians(m);
}

int16_t aspects_of_body(const BodyRecord& body, const BodyRecord* bodies, AspectCell* cells) {
    const int16_t count = bounded_body_count();
    for (int16_t i = 0; i < count; ++i) {
        find_aspect(body, bodies[i], cells[i]);
        find_midpoint(body, bodies[i], cells[i]);
    }
    return count;
}

int16_t build_aspect_matrix(const BodyRecord* first, const BodyRecord* second, AspectMatrix& m) {
    const int16_t count = bounded_body_count();
    calc_progress().begin(count, "Calculating Aspects:");
    for (int16_t i = 0; i < count; ++i) {
        for (int16_t j = 0; j < count; ++j) {
            AspectCell& cell = m.cells[kMatrixSide * i + j];
            find_aspect(first[i], second[j], cell);
            find_midpoint(first[i], second[j], cell);
        }
        calc_progress_step();
    }
    calc_progress().end();
    return 0;
}
