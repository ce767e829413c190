/*
 * Opens the terminal, runs the setup pass and hands its exit code to end_process; if the terminal
 * does not open, prints the reason and returns 1.
 */
#include <cstdio>
#include <string>

#include "core/process.h"
#include "screen/terminal.h"
#include "setup/setup_program.h"

int main(int argc, char** argv) {
    std::string reason;
    if (!screen::terminal_open(reason)) {
        std::fprintf(stderr, "SETUP: %s\n", reason.c_str());
        return 1;
    }
    core::end_process(setup::run(argc, argv));
}
