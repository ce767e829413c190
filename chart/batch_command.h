// vornel-chart batch: every chart of an AAF or CSV file calculated, one
// result a chart on standard output in the order of the file.
#pragma once

#include <cstdio>

namespace chart {

// argv[0] is the subcommand; the exit codes are vornel-chart's.
int run_batch(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace chart
