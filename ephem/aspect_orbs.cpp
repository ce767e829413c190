/*
 * Picks which of an aspect kind's three orbs a pair of charts uses, and copies that one over
 * orb_1, where the aspect test reads it.
 */
#include "ephem/aspect_orbs.h"

namespace ephem {

OrbColumn orb_column(int16_t orb_mode, int16_t chart_type, bool same_chart) {
    if (orb_mode != core::kOrbsByPair || same_chart) return kNatalOrbs;
    if (core::is_event_chart(chart_type)) return kEventOrbs;
    return chart_type == core::kComparative ? kComparisonOrbs : kNatalOrbs;
}

int16_t orb_of(const core::AspectKind& kind, OrbColumn column) {
    switch (column) {
        case kEventOrbs:
            return kind.orb_2;
        case kComparisonOrbs:
            return kind.orb_3;
        default:
            return kind.orb_1;
    }
}

ChartSettings with_orbs(const ChartSettings& settings, OrbColumn column) {
    ChartSettings pair = settings;
    // orb_2 and orb_3 keep their values, and kNatalOrbs just writes orb_1 back onto itself.
    for (core::AspectKind& kind : pair.aspect_kinds) kind.orb_1 = orb_of(kind, column);
    return pair;
}

}  // namespace ephem
