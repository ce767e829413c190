// The natal chart the engine and print benches start from: a fresh default
// record with 15 April 1986, 10:30, offset 5, in slot 0. Each bench gives
// its own place.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/core_file.h"
#include "core/core_record.h"

inline void load_bench_natal(const char* place, int16_t latitude, int16_t longitude) {
    build_default_record(core::record);
    core::ChartInput& natal = core::record.chart_input[0];
    std::strcpy(natal.name, "Bench Client");
    std::strcpy(natal.place, place);
    natal.year = 1986;
    natal.month = 4;
    natal.day = 15;
    natal.hour = 10;
    natal.minute = 30;
    natal.gmt_offset = 5;
    natal.latitude = latitude;
    natal.longitude = longitude;
    core::record.slot_valid[0] = 1;
    core::record.slot_empty[0] = 0;
}

// The natal chart at Harbour Town with a transit of 15 April 2016, 9 AM,
// offset 5, in slot 1.
inline void load_bench_transit() {
    load_bench_natal("Harbour Town", 24 * 60 + 45, 44 * 60 + 39);
    core::record.chart_type = core::kTransit;
    core::record.current_slot = 0;
    core::record.event_year = 2016;
    core::record.event_month = 4;
    core::record.event_day = 15;
    core::record.event_hour = 9;
    core::record.event_gmt_offset = 5;
}
