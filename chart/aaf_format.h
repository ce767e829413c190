// The astrological exchange format: a record is a "#A93:" chunk (surname,
// first name, kind, d.m.y date, clock time, place, country) followed by
// chunks of its own, among them "#B93:" (Julian day of universal time,
// latitude "49n05", longitude "8e11", zone "1he00", summer-time mark); "*"
// stands for a field not known.
#pragma once

#include <string>
#include <vector>

#include "chart/exchange_row.h"

namespace chart {

// The chunks of one record, each a line with its continuation lines joined.
struct AafRecord {
    int line = 0;
    std::vector<std::string> chunks;
};

ExchangeRow aaf_row_of(const AafRecord& record);

// The chart as "#A93:" and "#B93:" lines, each ending in CR LF.
std::string aaf_text_of(const ExchangeChart& chart);

}  // namespace chart
