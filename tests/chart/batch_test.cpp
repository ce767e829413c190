/*
 * Runs the batch command in process on small birth files and checks its status, error text and
 * output against values obtained another way. The tests write an input file, run batch on it, and
 * split the captured output into lines and, for CSV, into fields looked up by column name.
 * Expected positions come from importing the same file, reading a resulting .COR file into the
 * global core::record and calculating there; the Moon's speed is compared with swetest's. Since
 * core::record is shared, each read replaces the chart before it, so a chart's values must be
 * compared before the next one is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chart/csv_format.h"
#include "core/chart_settings.h"
#include "core/core_file.h"
#include "ephem/driver.h"
#include "frame/frame_progress.h"
#include "screen/headless.h"
#include "tests/chart/chart_run.h"
#include "tests/ephem/swetest_peer.h"
#include "tests/support/scratch_directory.h"

namespace {

// Binary mode keeps the line ends exactly as the test spells them. The temporary stream is
// destroyed at the end of the statement, so the file is flushed and closed before a command reads
// it.
void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Takes LF and CR LF line ends alike. A final line end adds no empty entry, but a blank line in
// the middle is kept and so counts in the size checks.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    // EXPECT rather than ASSERT, because gtest's fatal checks can stand only in functions
    // returning void. After a failed split the caller goes on with whatever fields were filled in,
    // so callers that index a row check its size first where it matters.
    EXPECT_TRUE(chart::split_csv_line(line, fields));
    return fields;
}

// Finds a column by its name, so most checks do not depend on the order of the columns.
int column_of(const std::vector<std::string>& header, const std::string& name) {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return static_cast<int>(i);
    // An unknown name fails the test but does not stop it: the caller then reads column 0, so a
    // wrong value reported after this message is only its consequence.
    ADD_FAILURE() << "no column " << name;
    return 0;
}

// Births over two centuries and both hemispheres, one row in 40 refused.
std::string births(int rows) {
    std::string text = "name,date,time,utc_offset,place,latitude,longitude\n";
    for (int row = 0; row < rows; ++row) {
        char line[160];
        // The refused rows are 39, 79, 119 and so on, each with month 13. With 1300 rows the last
        // is 1279, which makes 32 of them.
        if (row % 40 == 39) {
            std::snprintf(line, sizeof line, "Bad %d,1990-13-01,12:00,+00:00,X,1,1\n", row);
        } else {
            // The remainders keep each field valid for any row: years 1900 to 2089, inside the
            // built-in theory's range, days 1 to 28, which every month has, offsets -12 to +12,
            // latitudes -65 to 64 and longitudes -180 to 179. Row 0 gives 1900-01-01, 00:00:00,
            // -12:00, -65.00, -180.00.
            std::snprintf(line, sizeof line,
                          "Client %d,%04d-%02d-%02d,%02d:%02d:00,%+03d:00,P,%.2f,%.2f\n", row,
                          1900 + row % 190, 1 + row % 12, 1 + row % 28, row % 24, row % 60,
                          row % 25 - 12, (row * 7) % 130 - 65.0, (row * 13) % 360 - 180.0);
        }
        text += line;
    }
    return text;
}

class BatchTest : public ScratchDirectory {
  protected:
    // gtest calls just this override, so the base class's set-up has to be called by hand, and
    // comes first.
    void SetUp() override {
        ScratchDirectory::SetUp();
        screen::headless_begin();
        frame::install_screen_progress();
    }
};

// A row's values are those of the chart imported into an environment file
// and calculated by the programs' own path; refused rows are named and left out.
TEST_F(BatchTest, RowsAreTheChartsTheProgramsCalculate) {
    // The quoted name holds a comma, so the row splits rightly only if quotes are honoured. The
    // bad row stands between two good ones, to show that the rows after a refusal are still
    // calculated.
    write_text("people.csv",
               "name,date,time,utc_offset,place,latitude,longitude\n"
               "\"Einstein, Albert\",1879-03-14,11:30,+00:40,Ulm,48.4,10.0\n"
               "Bad Month,1980-13-01,12:00,+00:00,X,1,1\n"
               "South,1990-07-01,23:15:10,-03:00,Rio,-22.9,-43.2\n");
    const ChartOutcome batch = run_chart_in_process({"batch", "people.csv"});
    EXPECT_EQ(batch.status, chart::kChartFileFault);
    EXPECT_EQ(batch.err, "people.csv: line 3: month 13\n");
    const std::vector<std::string> lines = lines_of(batch.out);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> header = fields_of(lines[0]);
    // Two leading columns, five for each of 17 bodies and twelve house cusps: 99 in all.
    EXPECT_EQ(header.size(), 2u + 17 * 5 + 12);
    // Import refuses the same row and so ends with the same status, but still writes the files of
    // the two good charts.
    ASSERT_EQ(run_chart_in_process({"import", "people.csv"}).status, chart::kChartFileFault);
    const char* const files[] = {"Einstein.COR", "South.COR"};
    for (int chart = 0; chart < 2; ++chart) {
        SCOPED_TRACE(files[chart]);
        const std::vector<std::string> row = fields_of(lines[1 + chart]);
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[0], chart == 0 ? "2" : "4");
        ASSERT_TRUE(core::read_core_file(files[chart], core::kCoreRecordSize, &core::record));
        ASSERT_EQ(ephem::calc_chart(0), 1);
        // Pairs the prefix of a body's column names with its index in the record.
        struct Checked {
            const char* column;
            int16_t body;
        };
        for (const Checked checked :
             {Checked{"sun", core::kSun}, Checked{"moon", core::kMoon},
              Checked{"pluto", core::kPluto}, Checked{"ascendant", core::kAscendant},
              Checked{"fortune", core::kFortune}}) {
            const core::BodyRecord& body = core::record.bodies[0][checked.body];
            const double longitude = body.longitude;
            // The record holds radians, the output degrees from 0 up to 360. Adding 360 before the
            // remainder brings a negative angle into range: -0.5 radians is -28.65 degrees and
            // becomes 331.35.
            const double expected = std::fmod(longitude * 180 / M_PI + 360.0, 360.0);
            const std::string column = checked.column;
            EXPECT_NEAR(std::stod(row[column_of(header, column + "_longitude")]), expected, 1e-6)
                << column;
            // Houses count from 0 in the record and from 1 in the output.
            EXPECT_EQ(std::stoi(row[column_of(header, column + "_house")]), body.house + 1)
                << column;
        }
        EXPECT_NE(row[column_of(header, "mars_speed")], "");
        EXPECT_NE(row[column_of(header, "moon_speed")], "");
        EXPECT_EQ(row[column_of(header, "head_speed")], "");
        // Cusps count from 0 in the record, so index 3 is the column cusp_4.
        const double cusp = core::record.house_cusps[0][3];
        EXPECT_NEAR(std::stod(row[column_of(header, "cusp_4")]),
                    std::fmod(cusp * 180 / M_PI + 360.0, 360.0), 1e-6);
    }
}

// Threads share out the rows; the bytes are the same as on one thread, in
// both ephemerides, over several blocks of rows.
TEST_F(BatchTest, ThreadsGiveTheSameBytesAsOne) {
    write_text("many.csv", births(1300));
    // The first entry is just a label for failure messages; only "--precise" is passed on as an
    // option.
    for (const char* ephemeris : {"built-in", "--precise"}) {
        SCOPED_TRACE(ephemeris);
        std::vector<std::string> options = {"batch", "many.csv"};
        if (std::string(ephemeris) == "--precise") options.push_back("--precise");
        const ChartOutcome one = run_chart_in_process(options);
        // Added after the first run has finished, so the two runs differ in nothing but the number
        // of threads.
        options.insert(options.end(), {"--threads", "4"});
        const ChartOutcome four = run_chart_in_process(options);
        EXPECT_EQ(one.status, chart::kChartFileFault);
        EXPECT_EQ(four.out, one.out);
        EXPECT_EQ(four.err, one.err);
        // The header and the rows not refused: 1 + 1300 - 32 = 1269 lines. Without this, two
        // equally empty outputs would pass as equal.
        EXPECT_EQ(lines_of(one.out).size(), 1u + 1300 - 1300 / 40);
    }
}

// The Moon's speed, which the chart itself keeps none of, in both
// ephemerides against swetest's: the library's within 1e-5 degrees a day
// (where its data files end, in 1655, both fall back on its analytical
// series, and differ in the sixth decimal), the built-in series' within its
// measured error.
TEST_F(BatchTest, MoonSpeedIsTheLibrarysOrWithinTheBuiltinTheory) {
    struct Birth {
        int year, month, day, hour, minute;
    };
    const Birth kBirths[] = {{1655, 3, 3, 4, 10}, {1912, 8, 30, 21, 45}, {2044, 11, 2, 13, 5}};
    std::string text = "date,time,utc_offset,latitude,longitude\n";
    for (const Birth& b : kBirths) {
        char line[80];
        // The offset of +00:00 makes the written time universal time, so the same hour and minute
        // can be given to swetest's -ut below.
        std::snprintf(line, sizeof line, "%04d-%02d-%02d,%02d:%02d,+00:00,51.5,0\n", b.year,
                      b.month, b.day, b.hour, b.minute);
        text += line;
    }
    write_text("moons.csv", text);
    for (const bool precise : {false, true}) {
        SCOPED_TRACE(precise ? "precise" : "built-in");
        std::vector<std::string> options = {"batch", "moons.csv"};
        if (precise) options.push_back("--precise");
        const ChartOutcome batch = run_chart_in_process(options);
        ASSERT_EQ(batch.status, chart::kChartDone) << batch.err;
        const std::vector<std::string> lines = lines_of(batch.out);
        ASSERT_EQ(lines.size(), 1u + 3);
        const int column = column_of(fields_of(lines[0]), "moon_speed");
        for (int row = 0; row < 3; ++row) {
            const Birth& b = kBirths[row];
            char arguments[160];
            // -p1 selects the Moon, -fs prints its speed in longitude instead of its position, and
            // -head leaves out the heading, so one number is expected back.
            std::snprintf(arguments, sizeof arguments,
                          "-b%d.%d.%d -ut%d:%02d -p1 -fs -head -eswe -edir/usr/share/libswe/ephe/",
                          b.day, b.month, b.year, b.hour, b.minute);
            const std::vector<double> speeds = swetest_longitudes(arguments);
            ASSERT_EQ(speeds.size(), 1u) << arguments;
            EXPECT_NEAR(std::stod(fields_of(lines[1 + row])[column]), speeds[0],
                        precise ? 1e-5 : 0.04)
                << b.year;
        }
    }
}

// --points adds the extra points' columns after Fortune's, as the chart
// has them; a Chiron outside its file's years is left out, its fields empty
// and its row's line says why.
TEST_F(BatchTest, PointsAddTheirColumnsAfterFortune) {
    write_text("two.csv",
               "name,date,time,utc_offset,place,latitude,longitude\n"
               "Early,1750-05-01,12:00,+00:00,X,51.5,0.0\n"
               "Later,1990-07-01,12:00,+00:00,X,51.5,0.0\n");
    const ChartOutcome batch =
        run_chart_in_process({"batch", "two.csv", "--points", "chiron,lilith"});
    ASSERT_EQ(batch.status, chart::kChartDone) << batch.err;
    // A point left out is reported on the error stream but is no fault: the row is still written
    // and the status stays that of a finished run.
    EXPECT_EQ(batch.err, "two.csv: line 2: CHIRON left out: seas_18.se1 covers 1800-2399 only\n");
    const std::vector<std::string> lines = lines_of(batch.out);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> header = fields_of(lines[0]);
    ASSERT_EQ(header.size(), 2u + 19 * 5 + 12);
    // The extra points take body places 17 and 18, so Chiron's five columns are 87 to 91 and
    // Lilith's 92 to 96, longitude first and house last. The cusps follow from 97 on.
    EXPECT_EQ(header[2 + 17 * 5], "chiron_longitude");
    EXPECT_EQ(header[2 + 18 * 5 + 4], "lilith_house");
    const std::vector<std::string> early = fields_of(lines[1]);
    const std::vector<std::string> later = fields_of(lines[2]);
    // Compares both points in the early row, so that an empty Chiron is shown not to blank or
    // shift the Lilith columns beside it.
    for (int field = 0; field < 5; ++field) {
        EXPECT_EQ(early[2 + 17 * 5 + field], "") << field;
        EXPECT_NE(later[2 + 17 * 5 + field], "") << field;
        EXPECT_NE(early[2 + 18 * 5 + field], "") << field;
    }
    // The same chart with the programs' own calculation.
    ASSERT_EQ(run_chart_in_process({"import", "two.csv"}).status, chart::kChartDone);
    ASSERT_TRUE(core::read_core_file("Later.COR", core::kCoreRecordSize, &core::record));
    // The import above was run without --points, so the points are chosen here, after the record
    // is read and before it is calculated.
    core::choose_extra_points(core::record, core::kChironBit | core::kLilithBit);
    ASSERT_EQ(ephem::calc_chart(0), 1);
    for (int16_t body : {17, 18})
        EXPECT_NEAR(std::stod(later[2 + body * 5]),
                    std::fmod(core::record.bodies[0][body].longitude * 180 / M_PI + 360.0, 360.0),
                    1e-6)
            << body;

    const ChartOutcome json =
        run_chart_in_process({"batch", "two.csv", "--points", "CHIRON", "--format", "json"});
    ASSERT_EQ(json.status, chart::kChartDone) << json.err;
    // JSON marks the missing point with an object of its own where CSV leaves fields empty. The
    // name is given in capitals here and comes out in small letters.
    EXPECT_NE(json.out.find("{\"body\":\"chiron\",\"left_out\":true}"), std::string::npos);
    EXPECT_EQ(json.out.find("lilith"), std::string::npos);
    EXPECT_EQ(run_chart_in_process({"batch", "two.csv", "--points", "vesta"}).status,
              chart::kChartUsage);
}

TEST_F(BatchTest, JsonLinesCarryTheAspects) {
    // An AAF chart takes two lines, #A93 for the person and #B93 for the place, yet gives one
    // output line, numbered after the first of them.
    write_text("one.aaf",
               "#A93:Einstein,Albert,m,14.3.1879,11:30,Ulm,D\n#B93:*,48n24,10e00,0he40,0\n");
    const ChartOutcome json = run_chart_in_process({"batch", "one.aaf", "--format", "json"});
    ASSERT_EQ(json.status, chart::kChartDone) << json.err;
    const std::vector<std::string> lines = lines_of(json.out);
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // line begins with the text.
    EXPECT_EQ(lines[0].rfind(
                  "{\"line\":1,\"name\":\"Albert Einstein\",\"bodies\":[{\"body\":\"sun\",", 0),
              0u);
    EXPECT_NE(lines[0].find("\"body\":\"moon\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"speed\":null"), std::string::npos);
    // The aspects are the matrix's, among the bodies once each.
    ASSERT_EQ(run_chart_in_process({"import", "one.aaf"}).status, chart::kChartDone);
    // The file name is the first eight characters of "Albert Einstein" with the blank as an
    // underscore.
    ASSERT_TRUE(core::read_core_file("Albert_E.COR", core::kCoreRecordSize, &core::record));
    ASSERT_EQ(ephem::calc_chart(0), 1);
    static ephem::AspectMatrix matrix;
    // The chart is set against itself, so a pair of bodies has two cells and each body one with
    // itself. Counting only b > a takes each of the 136 pairs once; a negative kind means no
    // aspect.
    ephem::build_aspect_matrix(ephem::chart_spec_of_record(0).settings, core::record.bodies[0],
                               core::record.bodies[0], matrix);
    int aspects = 0;
    for (int a = 0; a < 17; ++a)
        for (int b = a + 1; b < 17; ++b)
            aspects += matrix.cells[ephem::kMatrixSide * a + b].kind >= 0 ? 1 : 0;
    int listed = 0;
    // Each aspect object opens with this key, so its occurrences are counted, each search starting
    // one character after the last match.
    for (std::size_t at = lines[0].find("{\"a\":"); at != std::string::npos;
         at = lines[0].find("{\"a\":", at + 1))
        ++listed;
    // Keeps the equality below from being met by two counts of zero.
    EXPECT_GT(aspects, 5);
    EXPECT_EQ(listed, aspects);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 2), "]}");
}

TEST_F(BatchTest, OptionsChooseHousesAndZodiac) {
    write_text("one.csv",
               "date,time,utc_offset,latitude,longitude\n2000-01-01,12:00,+00:00,51.5,0\n");
    // Reads one column of the first chart. The checked at() throws when the output has no such
    // line, and stod when the field is not a number, which gtest reports as a failure of this
    // test.
    auto value = [](const ChartOutcome& outcome, const std::string& column) {
        const std::vector<std::string> lines = lines_of(outcome.out);
        return std::stod(fields_of(lines.at(1))[column_of(fields_of(lines.at(0)), column)]);
    };
    const ChartOutcome koch = run_chart_in_process({"batch", "one.csv"});
    const ChartOutcome equal = run_chart_in_process({"batch", "one.csv", "--houses", "equal"});
    const ChartOutcome sidereal =
        run_chart_in_process({"batch", "one.csv", "--zodiac", "sidereal"});
    // Equal houses lie 30 degrees apart, and the remainder carries the sum past 360: a first cusp
    // at 345 puts the second at 15.
    EXPECT_NEAR(value(equal, "cusp_2"), std::fmod(value(equal, "cusp_1") + 30, 360), 1e-6);
    EXPECT_GT(std::fabs(value(koch, "cusp_2") - value(equal, "cusp_2")), 1.0);
    // The Fagan/Bradley ayanamsa of 2000 is about 24 deg 44'.
    EXPECT_NEAR(
        std::fmod(value(koch, "sun_longitude") - value(sidereal, "sun_longitude") + 360, 360),
        24.74, 0.05);
    // The first list names its type, which the bare lists after it then take. The cases are a
    // missing file argument, an unknown house system, a thread count of zero and an unknown
    // format.
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"batch"},
                                                  {"batch", "one.csv", "--houses", "topsy"},
                                                  {"batch", "one.csv", "--threads", "0"},
                                                  {"batch", "one.csv", "--format", "xml"}})
        EXPECT_EQ(run_chart_in_process(wrong).status, chart::kChartUsage);
    // A file that cannot be found is a file fault, not a usage error, since the command line
    // itself is well formed.
    EXPECT_EQ(run_chart_in_process({"batch", "none.csv"}).status, chart::kChartFileFault);
    // The built-in theory covers 1600-2099; the library 1000-2999.
    write_text("old.csv",
               "date,time,utc_offset,latitude,longitude\n1500-06-01,12:00,+00:00,41.9,12.5\n");
    const ChartOutcome builtin = run_chart_in_process({"batch", "old.csv"});
    EXPECT_EQ(builtin.status, chart::kChartFileFault);
    EXPECT_EQ(builtin.err,
              "old.csv: line 2: year 1500, not 1600 to 2099 (1000 to 2999 with --precise)\n");
    const ChartOutcome precise = run_chart_in_process({"batch", "old.csv", "--precise"});
    EXPECT_EQ(precise.status, chart::kChartDone) << precise.err;
    // The header and the one row: the birth refused above is calculated here with no change but
    // the option.
    EXPECT_EQ(lines_of(precise.out).size(), 2u);
}

}  // namespace
