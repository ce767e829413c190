// The engine's one way out to whatever shows it: the progress line of a
// calculation, the interrupt key and the alarm. A calculation is handed its
// table (chart_engine.h); the working programs install the screen's once at
// start, and the stage driver hands that one on.
#pragma once

namespace ephem {

struct CalcProgress {
    void (*begin)(int steps, const char* text);  // a line of `steps` marks under a label
    void (*step)();                              // turns the next mark
    void (*end)();                               // closes the line, if one is open
    bool (*interrupted)();    // the interrupt key since the last call; consumes only that key
    void (*alarm)(int kind);  // 0 error alarm, 1 prompt alarm
};

// Draws nothing, is never interrupted and makes no sound.
CalcProgress silent_calc_progress();

// Every member must be set; the table is copied.
void install_calc_progress(const CalcProgress& progress);
// The table installed (the silent one until a program installs its own).
const CalcProgress& installed_calc_progress();
// The table of the calculation running on this thread, else the installed one.
const CalcProgress& calc_progress();

}  // namespace ephem
