// vornel-chart's charts made from charts: each subcommand's help, its exit
// codes, and the environment file it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "frame/frame_progress.h"
#include "screen/headless.h"
#include "tests/chart/chart_run.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/scratch_directory.h"

namespace {

// Gives each test two files to work from: ANN.COR with one natal chart, and BO.COR with a pair.
class MakingCommandTest : public ScratchDirectory {
  protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        screen::headless_begin();
        frame::install_screen_progress();
        load_natal_fixture();
        // Must come before the next fixture is loaded, which fills the same core::record.
        ASSERT_TRUE(write_core_file("ANN.COR", core::kCoreRecordSize, &core::record));
        load_comparative_fixture();
        // Makes chart B the one BO.COR is saved on. The pair test expects Jean Moreau from this
        // file, so another slot here would change the names it looks for.
        core::record.current_slot = 1;
        ASSERT_TRUE(write_core_file("BO.COR", core::kCoreRecordSize, &core::record));
    }

    // Reads into a record of its own and leaves core::record alone until the caller assigns the
    // result. A failed read is reported but does not stop the test, and the record starts out
    // zeroed.
    static core::CoreRecord written(const char* name) {
        core::CoreRecord record{};
        EXPECT_TRUE(read_core_file(name, core::kCoreRecordSize, &record)) << name;
        return record;
    }
};

TEST_F(MakingCommandTest, EachSubcommandAnswersHelp) {
    const struct {
        const char* command;
        const char* first_line;
        // Whether the help must speak of --place NAME. The test compares this for equality, so the
        // option must be absent from davison and composite as much as present in the others.
        bool names_places;
    } commands[] = {
        {"solar-return", "Usage: vornel-chart solar-return FILE.COR --year YYYY", true},
        {"lunar-return", "Usage: vornel-chart lunar-return FILE.COR --from YYYY-MM-DD", true},
        {"davison", "Usage: vornel-chart davison A.COR B.COR -o OUT.COR", false},
        {"composite", "Usage: vornel-chart composite A.COR B.COR -o OUT.COR", false},
        {"relocate", "Usage: vornel-chart relocate FILE.COR PLACE -o OUT.COR", true},
    };
    for (const auto& c : commands) {
        const ChartOutcome outcome = run_chart_in_process({c.command, "--help"});
        EXPECT_EQ(outcome.status, 0) << c.command;
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // text begins with the expected line.
        EXPECT_EQ(outcome.out.rfind(c.first_line, 0), 0u) << outcome.out;
        EXPECT_NE(outcome.out.find("Exit status: 0 done; 1 a file"), std::string::npos);
        EXPECT_EQ(outcome.out.find("--place NAME") != std::string::npos, c.names_places)
            << c.command;
        EXPECT_EQ(outcome.err, "");
    }
    EXPECT_NE(run_chart_in_process({"--help"}).out.find("vornel-chart relocate FILE.COR PLACE"),
              std::string::npos);
}

TEST_F(MakingCommandTest, WrongUsageIsStatusTwoAndABadFileOrPlaceStatusOne) {
    // Status 2 is for what the command line alone shows to be wrong: a year of two digits, 30
    // February, a latitude of 95 or one without its longitude, or a place given together with a
    // zone. Status 1 needs a look at the chart, the atlas or the years covered: 2200 is a
    // well-formed year, but the return falls outside 1600-2099.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* said;  // the start of standard error
    } cases[] = {
        {{"solar-return", "ANN.COR", "-o", "OUT.COR"}, 2, "Usage: vornel-chart solar-return"},
        {{"solar-return", "ANN.COR", "--year", "27", "-o", "OUT.COR"}, 2, "Usage:"},
        {{"solar-return", "ANN.COR", "--year", "2027"}, 2, "Usage:"},
        {{"lunar-return", "ANN.COR", "--from", "2027-02-30", "-o", "OUT.COR"}, 2, "Usage:"},
        {{"lunar-return", "ANN.COR", "--year", "2027", "-o", "OUT.COR"}, 2, "Usage:"},
        {{"relocate", "ANN.COR", "-o", "OUT.COR"}, 2, "Usage: vornel-chart relocate"},
        {{"relocate", "ANN.COR", "--lat", "48.8", "-o", "OUT.COR"}, 2, "Usage:"},
        {{"relocate", "ANN.COR", "--lat", "95", "--lon", "2", "-o", "OUT.COR"}, 2, "Usage:"},
        {{"relocate", "ANN.COR", "--place", "Paris", "--zone", "Europe/Paris", "-o", "OUT.COR"},
         2,
         "Usage:"},
        {{"davison", "ANN.COR", "-o", "OUT.COR"}, 2, "Usage: vornel-chart davison"},
        {{"composite", "ANN.COR", "BO.COR", "--place", "Paris", "-o", "OUT.COR"}, 2, "Usage:"},
        {{"solar-return", "NONE.COR", "--year", "2027", "-o", "OUT.COR"},
         1,
         "vornel-chart: NONE.COR: no such file"},
        {{"relocate", "ANN.COR", "--place", "Qxzqxz", "-o", "OUT.COR"},
         1,
         "vornel-chart: Qxzqxz: no place named Qxzqxz in the atlas"},
        {{"solar-return", "ANN.COR", "--year", "2200", "-o", "OUT.COR"},
         1,
         "vornel-chart: ANN.COR: Solar return falls outside 1600-2099"},
    };
    for (const auto& c : cases) {
        const ChartOutcome outcome = run_chart_in_process(c.arguments);
        // The arguments are joined so that a failure shows which command line it came from.
        std::string line;
        for (const std::string& a : c.arguments) line += a + " ";
        EXPECT_EQ(outcome.status, c.status) << line;
        EXPECT_EQ(outcome.err.rfind(c.said, 0), 0u) << line << "\n" << outcome.err;
        // A command that fails must leave standard output empty; its words belong on standard
        // error.
        EXPECT_EQ(outcome.out, "") << line;
    }
}

TEST_F(MakingCommandTest, AReturnIsWrittenBesideItsChartAsAComparison) {
    const ChartOutcome outcome = run_chart_in_process(
        {"solar-return", "ANN.COR", "--year", "2027", "--place", "Paris", "-o", "SR.COR"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.rfind("Solar return in chart B: 04/15/2027 ", 0), 0u) << outcome.out;
    // calc_chart works on the shared record, so the file's contents are put there before the two
    // charts are calculated.
    core::record = written("SR.COR");
    EXPECT_EQ(core::record.chart_type, core::kComparative);
    EXPECT_EQ(int{core::record.chart_made_by[1]}, core::kSolarReturn);
    EXPECT_EQ(std::string(core::record.chart_input[1].name), "SR 2027 Maria Delgado");
    // Takes five characters only, so text after the city's name in the field does not matter.
    EXPECT_EQ(std::string(core::record.chart_input[1].place, 5), "Paris");
    // West counts as positive here, so two hours east of Greenwich is -2.
    EXPECT_EQ(core::record.chart_input[1].gmt_offset, -2);  // summer time in Paris
    ASSERT_EQ(ephem::calc_chart(0), 1);
    ASSERT_EQ(ephem::calc_chart(1), 1);
    // remainder brings the difference into the half circle on either side of zero. Longitudes just
    // before and just after 0 degrees would otherwise seem almost a full turn apart.
    const double apart = std::remainder(
        core::record.bodies[1][core::kSun].longitude - core::record.bodies[0][core::kSun].longitude,
        2.0 * ephem::kPi);
    // The built-in Sun to within what a second of its motion and the
    // rounding to a whole second allow.
    EXPECT_LT(std::fabs(apart), ephem::deg_to_rad(1.0 / 3600.0));
    // The file is one the other subcommands open.
    EXPECT_EQ(run_chart_in_process({"report", "SR.COR", "--pages", "natal"}).status, 0);
}

TEST_F(MakingCommandTest, TwoChartsMakeOneChartAlone) {
    // Both commands write PAIR.COR, so the second one also shows that an existing output file is
    // replaced.
    for (const char* command : {"davison", "composite"}) {
        const ChartOutcome outcome =
            run_chart_in_process({command, "ANN.COR", "BO.COR", "-o", "PAIR.COR"});
        ASSERT_EQ(outcome.status, 0) << command << outcome.err;
        core::record = written("PAIR.COR");
        // The result has no trace of a comparison: one chart in slot 0, which is current and
        // valid, with slot 1 marked empty.
        EXPECT_EQ(core::record.chart_type, core::kNatal);
        EXPECT_EQ(core::record.current_slot, 0);
        EXPECT_EQ(core::record.slot_valid[0], 1);
        EXPECT_EQ(core::record.slot_empty[1], 1);
        // The first letter tells the two commands apart. The names follow the order of the
        // arguments, ANN.COR before BO.COR.
        const std::string expected =
            std::string(command[0] == 'd' ? "Davison" : "Composite") + " Maria Delgado/Jean Moreau";
        EXPECT_EQ(std::string(core::record.chart_input[0].name), expected);
        EXPECT_EQ(run_chart_in_process({"report", "PAIR.COR", "--pages", "natal"}).status, 0)
            << command;
    }
}

}  // namespace
