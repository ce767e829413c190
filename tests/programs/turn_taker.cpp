// A program that takes its turn as a working program does, then logs the
// line "PID WORD ARGS..." to TURNS.LOG, WORD being what WORD.TXT holds when
// it runs, and ends with code 0.
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/process.h"

int main(int argc, char** argv) {
    core::wait_for_turn();
    std::string word;
    std::ifstream("WORD.TXT") >> word;
    std::ofstream log("TURNS.LOG", std::ios::app);
    log << getpid() << ' ' << word;
    for (int i = 1; i < argc; ++i) log << ' ' << argv[i];
    log << '\n';
    return 0;
}
