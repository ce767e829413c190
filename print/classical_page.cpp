#include "core/core_record.h"
#include "ephem/driver.h"
#include "ephem/extra_points.h"
#include "ephem/placement.h"
#include "ephem/text_format.h"
#include "print/page_texts.h"
#include "print/print_lines.h"
#include "print/report_pages.h"

namespace print {

namespace {

// The body's initial under its element, its quality and its house kind.
void classical_row(int16_t index, const core::BodyRecord& body) {
    const char* name = ephem::record_body_name(index);
    const char initial[2] = {name[0], 0};
    const int sign = ephem::sign_of(body);
    put_text(1, name);
    put_text(static_cast<int16_t>(14 + 8 * (sign % 4)), initial);
    put_text(static_cast<int16_t>(46 + 8 * (sign % 3)), initial);
    // A body that no cusp pair holds (house 13) has no house kind to be marked under.
    if (body.house >= 0 && body.house < core::kCuspCount)
        put_text(static_cast<int16_t>(70 + 8 * (body.house % 3)), initial);
    emit_line(2);
}

}  // namespace

int16_t print_classical_page(int16_t slot) {
    const core::BodyRecord* bodies = core::record.bodies[core::bounded_slot(slot)];
    section_title("CLASSICAL ANALYSIS");
    put_undefined_houses_notice(slot);
    put_text(12, "<----------Elements--------->");
    put_text(44, "<-----Qualities----->");
    put_text(68, "<--Characteristics-->");
    emit_line(2);
    put_text(1, "PLANET");
    put_text(12, "FIRE    EARTH    AIR    WATER");
    put_text(44, "CRDNL   FIXED   MUTBL");
    put_text(68, "ANGLR   SCDNT   CADNT");
    emit_line(3);
    const int16_t body_count = core::bounded_body_count();
    for (int16_t i = 0; i < body_count; ++i)
        if (!ephem::left_out(bodies[i])) classical_row(i, bodies[i]);
    return 0;
}

}  // namespace print
