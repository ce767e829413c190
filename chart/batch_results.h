// The text of one calculated chart in a batch: a CSV row under a header, or
// a JSON object on a line of its own.
#pragma once

#include <string>

#include "ephem/chart_engine.h"

namespace chart {

std::string batch_csv_header(const ephem::ChartSettings& settings);
// The rows are appended to out, so that a batch writes each into room it
// keeps from chart to chart.
void append_batch_csv_row(std::string& out, int line, const std::string& name,
                          const ephem::ChartSettings& settings, const ephem::CalculatedChart& chart);
// With the chart's aspects among its bodies, from the result's matrix.
void append_batch_json_row(std::string& out, int line, const std::string& name,
                           const ephem::ChartSettings& settings, const ephem::ChartResult& result);

}  // namespace chart
