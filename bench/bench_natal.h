// The natal chart the engine and print benches start from: a fresh default
// record with 15 April 1986, 10:30, offset 5, in slot 0. Each bench gives
// its own place.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/core_file.h"
#include "core/core_record.h"

inline void load_bench_natal(const char* place, int16_t latitude, int16_t longitude) {
    build_default_record(core);
    ChartInput& natal = core.chart_input[0];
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
    core.slot_valid[0] = 1;
    core.slot_empty[0] = 0;
}
