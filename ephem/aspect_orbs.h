// Which of an aspect kind's three orbs a pair of charts takes.
#pragma once

#include <cstdint>

#include "core/core_record.h"
#include "ephem/chart_engine.h"

namespace ephem {

enum OrbColumn : int16_t {
    kNatalOrbs = 0,       // orb_1: a chart with itself, and every pair by default
    kEventOrbs = 1,       // orb_2: a transit or progressed chart against its natal chart
    kComparisonOrbs = 2,  // orb_3: chart A against chart B
};

// The column for two charts of a chart type: the same chart, or the two
// slots of a pair. Only the orb mode kOrbsByPair tells pairs apart.
OrbColumn orb_column(int16_t orb_mode, int16_t chart_type, bool same_chart);
int16_t orb_of(const core::AspectKind& kind, OrbColumn column);
// The settings with the orbs of the column as the ones the aspect test
// takes (orb_1), for a pair of charts.
ChartSettings with_orbs(const ChartSettings& settings, OrbColumn column);

}  // namespace ephem
