// A core file read for vornel-chart: whole, of this version, and holding a
// valid chart, or the reason it is not.
#pragma once

#include <string>

#include "core/core_record.h"

namespace chart {

bool load_chart_file(const std::string& file, core::CoreRecord& record, std::string& reason);

}  // namespace chart
