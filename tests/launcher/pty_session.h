// Runs a program in a pseudo-terminal of 80x25, as a user's terminal would
// run it, and collects everything it wrote there.
#pragma once

#include <string>
#include <vector>

struct PtyRun {
    int exit_code;  // -1 when it did not end normally
    std::string output;
};

// argv[0] is looked up on PATH when it holds no '/'. Extra environment
// entries ("NAME=value") are added to the test's own.
PtyRun run_in_pty(const std::string& directory, const std::vector<std::string>& argv,
                  const std::vector<std::string>& extra_environment = {});
