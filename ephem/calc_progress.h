// The engine's one way out to whatever shows it: the progress line of a
// calculation, the interrupt key and the alarm. Silent until a program
// installs its own; a program without a screen keeps the silent set.
#pragma once

namespace ephem {

struct CalcProgress {
    void (*begin)(int steps, const char* text);  // a line of `steps` marks under a label
    void (*step)();                              // turns the next mark
    void (*end)();                               // closes the line, if one is open
    bool (*interrupted)();    // the interrupt key since the last call; consumes only that key
    void (*alarm)(int kind);  // 0 error alarm, 1 prompt alarm
};

// Every member must be set; the table is copied.
void install_calc_progress(const CalcProgress& progress);
// The table in use.
const CalcProgress& calc_progress();

}  // namespace ephem
