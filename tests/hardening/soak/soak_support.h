// Soaking one program's screens with random keys on the headless terminal,
// run after run through the real frame: a run ends when the program ends
// its process (a chain or leaving the system, caught by the exit trap) or
// when the key queue runs dry. After every run each core file in the
// directory must read back, and VORNEL.COR must hold the record the program
// had when it ended.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "tests/support/scratch_directory.h"

struct SoakFigures {
    long keys = 0;
    int runs = 0;
    int process_ends = 0;
    int dry_queues = 0;
};

struct SoakPlan {
    const frame::ProgramHooks* hooks;
    unsigned seed;
    long key_target;  // keys to read in all
    int keys_per_run;
    // Keys the program's screens act on, drawn more often than other ASCII.
    std::vector<uint16_t> favoured_keys;
    // Each run starts with one of these (when any), to reach deep screens
    // that random keys alone seldom find.
    std::vector<std::vector<uint16_t>> preludes;
    // Called before each run, to vary the record the program starts with.
    void (*prepare_run)(std::mt19937& random);
    // Called after each run that ended the process.
    void (*after_process_end)();
};

class SoakTest : public ScratchDirectory {
  protected:
    void SetUp() override;
    // Runs the plan; the figures are printed and returned.
    SoakFigures soak(const SoakPlan& plan);
};

// One of the shared fixture charts, of every chart type, chosen at random.
void load_random_fixture_chart(std::mt19937& random);
