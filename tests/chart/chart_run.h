// vornel-chart run in the test's own process, its two streams read back.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_command.h"

struct ChartOutcome {
    int status;
    std::string out;
    std::string err;
};

// The program name goes in as argv[0] and is counted in argc, but no null pointer ends the array.
// The pointers borrow from arguments, so its strings must stay unchanged until the command
// returns.
inline ChartOutcome run_chart_in_process(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"vornel-chart"};
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ChartOutcome outcome;
    outcome.status = chart::run_chart_command(static_cast<int>(argv.size()), argv.data(), out, err);
    for (auto [stream, text] : {std::pair{out, &outcome.out}, std::pair{err, &outcome.err}}) {
        std::fflush(stream);
        std::rewind(stream);
        // The int keeps a byte 0xFF distinct from EOF, which a char could not.
        for (int c; (c = std::fgetc(stream)) != EOF;) text->push_back(static_cast<char>(c));
        std::fclose(stream);
    }
    return outcome;
}
