// vornel-chart import and export: charts from AAF and CSV files into
// environment files, and environment files out to AAF or CSV.
#pragma once

#include <cstdio>

namespace chart {

// argv[0] is the subcommand; the exit codes are vornel-chart's.
int run_import(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
int run_export(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace chart
