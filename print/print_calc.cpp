/*
 * Brings charts, the aspect matrix, time lines and aspect detail up to date and leaves the last
 * three in globals that the pages read. Each ensure function answers 1 when its result can be used
 * and 0 after logging an error, and then the result must not be printed. Only the matrix is cached
 * here, by its pair of slots.
 */
#include "print/print_calc.h"

#include "core/core_record.h"
#include "ephem/driver.h"
#include "print/page_sink.h"

namespace print {

ephem::AspectMatrix print_matrix;
ephem::TimeLineYear print_time_lines;
ephem::AspectDetail print_aspect_detail;

namespace {

struct MatrixCache {
    int16_t valid;
    int16_t first_slot;
    int16_t second_slot;
};
MatrixCache matrix_cache = {0, 0, 0};

}  // namespace

// Needed whenever a chart changes under the same slot number, as from year to year, because the
// cache compares slot numbers and nothing else.
void drop_matrix_cache() {
    matrix_cache.valid = 0;
}

int16_t ensure_chart(int16_t slot) {
    if (ephem::calc_chart(slot) == 0) {
        log_error("Calculating planets");
        return 0;
    }
    return 1;
}

int16_t ensure_aspect_matrix(int16_t first_slot, int16_t second_slot) {
    if (ensure_chart(first_slot) == 0 || ensure_chart(second_slot) == 0) return 0;
    if (matrix_cache.valid != 0 && matrix_cache.first_slot == first_slot &&
        matrix_cache.second_slot == second_slot) {
        return 1;
    }
    drop_matrix_cache();  // a failed build leaves the matrix half written
    const int16_t first = core::bounded_slot(first_slot);
    const int16_t second = core::bounded_slot(second_slot);
    const ephem::OrbColumn orbs =
        ephem::orb_column(core::record.orb_mode, core::record.chart_type, first == second);
    if (ephem::calc_aspect_matrix(core::record.bodies[first], core::record.bodies[second],
                                  print_matrix, orbs) == 0) {
        log_error("Calculating aspects");
        return 0;
    }
    // The order of the pair counts: a matrix built for slots 0 and 1 is not reused for 1 and 0.
    matrix_cache = {1, first_slot, second_slot};
    return 1;
}

int16_t ensure_time_lines(int16_t natal_slot) {
    if (ephem::calc_time_lines(natal_slot, print_time_lines) == 0) {
        log_error("Calculating time lines");
        return 0;
    }
    return 1;
}

int16_t ensure_aspect_detail(int16_t first_slot, int16_t second_slot) {
    if (ensure_chart(first_slot) == 0 || ensure_chart(second_slot) == 0) return 0;
    if (ephem::calc_aspect_detail(first_slot, second_slot, print_aspect_detail) == 0) {
        log_error("Calculating aspects");
        return 0;
    }
    return 1;
}

}  // namespace print
