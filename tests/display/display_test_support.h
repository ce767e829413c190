// Shared set-up of the display tests: a temporary current directory, the
// headless terminal, the exit trap, and colours that tell the categories apart.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_record.h"
#include "core/process.h"
#include "display/display_program.h"
#include "frame/frame.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "tests/support/scratch_directory.h"

constexpr uint8_t kTestBackground = 0x10;
constexpr uint8_t kTestBoxes = 0x1E;
constexpr uint8_t kTestNormal = 0x1F;
constexpr uint8_t kTestHighlight = 0x2A;
constexpr uint8_t kTestSelected = 0x4E;
constexpr uint8_t kTestError = 0x74;

enum class Fixture { kNatal, kTransit, kProgressed, kSolarArc, kComparative };

// "Natal", "Transit", ...: the fixture's part of a case name.
std::string fixture_name(Fixture fixture);

// A case named by its fixture alone.
struct FixtureCaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return fixture_name(info.param.fixture);
    }
};

class DisplayTest : public ScratchDirectory {
  protected:
    void SetUp() override;

    // Loads a fixture chart with the test colours.
    static void load(Fixture fixture);
    // Runs the display program until it waits for a key beyond those queued.
    static void run_until_waiting(const std::vector<uint16_t>& keys);
    // Runs it until a function key ends the process; returns the exit code.
    static int run_until_exit(const std::vector<uint16_t>& keys);
};

// Error alarms sounded since the last call (each is the 1200 Hz, 650 Hz pair);
// fails the test on any other beep.
int take_alarms();
std::string row_text(int row, int column, int count);
// The text of a row of the work area from a column to its last non-blank cell.
constexpr int kLastWorkColumn = 75;
std::string trimmed_text(int row, int column);
// The body line the planet screen shows for a body of a slot.
std::string expected_body_line(int16_t slot, int16_t body);
std::string longitude_text(double radians, int16_t retrograde);
