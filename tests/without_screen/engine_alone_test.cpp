// The engine linked without the screen library, as a command-line program
// or a benchmark uses it: the silent progress table by default, or a
// program's own table that sees every progress call, the interrupt question
// and the alarm.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "ephem/calc_progress.h"
#include "ephem/driver.h"
#include "ephem/error_log.h"
#include "ephem/running_calc.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/scratch_directory.h"

namespace {

// The progress table's lambdas capture nothing, so what they record has to live at namespace
// scope; SetUp empties it before each test.
std::vector<std::string> calls;
int interrupt_after = -1;  // answer yes at this question; -1 never

const ephem::CalcProgress kRecordingProgress = {
    [](int steps, const char* text) {
        calls.push_back("begin " + std::to_string(steps) + " " + text);
    },
    [] { calls.push_back("step"); },
    [] { calls.push_back("end"); },
    [] {
        calls.push_back("interrupted?");
        // The comparison uses the value before the decrement. Starting at 2, the questions see 2,
        // 1 and 0, so the third gets the yes; starting at -1, the count moves away from zero.
        return interrupt_after-- == 0;
    },
    [](int kind) { calls.push_back("alarm " + std::to_string(kind)); },
};

// Copied during static initialisation, before a test body can install another table, so SetUp can
// put the default back.
const ephem::CalcProgress kSilentProgress = ephem::calc_progress();

class EngineAlone : public ScratchDirectory {
  protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        ephem::install_calc_progress(kSilentProgress);
        calls.clear();
        interrupt_after = -1;
        ephem::new_run = 1;
    }
};

// Builds the log that one complete stage should leave. Two protected steps give begin, step,
// interrupted?, step, interrupted?, end: six entries.
std::vector<std::string> progress_line(int steps, const char* text, bool protected_stage) {
    std::vector<std::string> line = {"begin " + std::to_string(steps) + " " + text};
    for (int i = 0; i < steps; ++i) {
        line.push_back("step");
        if (protected_stage) line.push_back("interrupted?");
    }
    line.push_back("end");
    return line;
}

TEST_F(EngineAlone, SilentByDefaultAndTheChartAndItsDumpsAllThere) {
    load_natal_fixture();
    core::record.debug_dumps = 1;
    ASSERT_EQ(ephem::calc_chart(0), 1);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcOk);
    EXPECT_EQ(core::record.analysis_done[0], 1);
    // EXPECT_NE takes its arguments by reference, and a reference can't bind to a packed field.
    const double sun = core::record.bodies[0][core::kSun].longitude;  // a packed field, copied
    EXPECT_NE(sun, 0.0);
    for (const char* name : {"NATEV.COR", "CUSP.COR", "FACT.COR", "POTATO.COR"})
        EXPECT_TRUE(std::filesystem::exists(name)) << name;

    static ephem::AspectMatrix matrix;
    EXPECT_EQ(ephem::calc_aspect_matrix(core::record.bodies[0], core::record.bodies[0], matrix), 1);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcOk);
}

TEST_F(EngineAlone, AnInstalledTableSeesEachProgressLineInTurn) {
    ephem::install_calc_progress(kRecordingProgress);
    load_natal_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    std::vector<std::string> expected = progress_line(12, "Calculating Houses:", true);
    const std::vector<std::string> planets = progress_line(10, "Calculating Planets:", true);
    expected.insert(expected.end(), planets.begin(), planets.end());
    EXPECT_EQ(calls, expected);

    // The fixture isn't loaded again, so the second call meets the record just as the first left
    // it.
    calls.clear();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    EXPECT_TRUE(calls.empty()) << "an up-to-date chart shows no progress line";
}

TEST_F(EngineAlone, AYesToTheInterruptQuestionAbandonsTheStage) {
    ephem::install_calc_progress(kRecordingProgress);
    load_natal_fixture();
    interrupt_after = 2;
    EXPECT_EQ(ephem::calc_chart(0), 0);
    EXPECT_EQ(core::record.calc_status, ephem::kCalcInterrupted);
    EXPECT_EQ(ephem::running_calc(), nullptr);
    // The third question gets the yes, so three of the twelve steps run. The line is still closed
    // with "end", and the planets stage doesn't begin.
    const std::vector<std::string> expected = {"begin 12 Calculating Houses:",
                                               "step",
                                               "interrupted?",
                                               "step",
                                               "interrupted?",
                                               "step",
                                               "interrupted?",
                                               "end"};
    EXPECT_EQ(calls, expected);
}

TEST_F(EngineAlone, AMathsErrorSoundsThePromptAlarm) {
    ephem::install_calc_progress(kRecordingProgress);
    load_natal_fixture();
    // Both coordinates are degrees times sixty: 4800 for the latitude and -841 for the longitude.
    core::record.chart_input[0].latitude = 80 * 60;
    core::record.chart_input[0].longitude = -(14 * 60 + 1);  // sidereal time near 90°
    // The call still answers 1: the maths error shows in the alarm and the log file, not in the
    // return value.
    ASSERT_EQ(ephem::calc_houses(0), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "alarm 1"), 1);
    EXPECT_TRUE(std::filesystem::exists(ephem::kErrorLogName));
}

}  // namespace
