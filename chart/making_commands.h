// vornel-chart's charts made from charts: solar-return, lunar-return,
// davison, composite and relocate, each writing an environment file.
#pragma once

#include <cstdio>

namespace chart {

// Whether a subcommand is one of these.
bool is_making_command(const char* name);
// argv[0] is the subcommand; the exit codes are vornel-chart's.
int run_making_command(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace chart
