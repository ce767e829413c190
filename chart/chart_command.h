// vornel-chart: the report pages and the chart wheel of a core file, made
// from the command line without the full-screen programs.
#pragma once

#include <cstdio>

namespace chart {

enum ChartExit { kChartDone = 0, kChartFileFault = 1, kChartUsage = 2 };

// One command line; the results go to out, a reason or the usage to err.
int run_chart_command(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace chart
