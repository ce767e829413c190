/*
 * Reads AAF records and CSV rows into charts through tables of cases, then drives the import and
 * export subcommands on real files. A table row gives either the chart expected or a piece of the
 * refusal, and an empty refusal means a chart. The command tests run in the test's own process and
 * read results back through the shared core::record, so a record must be saved or copied before
 * the next load replaces it. The last test joins both formats: exported text is imported, exported
 * again and compared, and the positions are recalculated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/aaf_format.h"
#include "chart/csv_format.h"
#include "chart/exchange_chart.h"
#include "core/core_file.h"
#include "ephem/driver.h"
#include "frame/frame_progress.h"
#include "screen/headless.h"
#include "tests/chart/chart_run.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/scratch_directory.h"

namespace {

// What a chart read from a file must come to: local clock, offset east in
// seconds, latitude and longitude in minutes (north and east positive).
struct ExpectedChart {
    const char* name;
    int year, month, day, hour, minute, second;
    // Summer time is included: 5hw00 with the flag 1 is -5 h + 1 h, so -14400.
    int32_t east_offset_seconds;
    int latitude, longitude;
    const char* place;
};

// One AAF record and its outcome. The chart is compared only when refusal is empty, so the refused
// rows leave it as {}.
struct AafCase {
    const char* case_name;
    const char* text;  // the record's chunks, one a line
    ExpectedChart chart;
    const char* refusal;  // "" for a chart
    const char* note;     // a note the row must carry, "" for none looked for
};

// GoogleTest takes only letters, digits and underscores in a parameter's name, so "no b93" becomes
// "no_b93". Two case names that differ only in punctuation would come out the same, and GoogleTest
// refuses duplicates.
std::string case_name_of(const char* name) {
    std::string text = name;
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

// Builds the record by hand, so these cases test the reading of a record and not the splitting of
// a file into records.
chart::AafRecord record_of(const char* text) {
    chart::AafRecord record;
    record.line = 1;
    std::string all = text;
    std::size_t start = 0;
    while (start < all.size()) {
        // Without a further newline find gives npos, and min brings that back to the end of the
        // text. For "ab\ncd" the ends are 2 and 5; start then becomes 3 and 6, and 6 ends the
        // loop.
        const std::size_t end = std::min(all.find('\n', start), all.size());
        record.chunks.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return record;
}

// EXPECT and not ASSERT, so one run shows each field that differs. The calendar is not compared
// here; the calendar tests check it.
void expect_chart(const chart::ExchangeChart& got, const ExpectedChart& want) {
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.month, want.month);
    EXPECT_EQ(got.day, want.day);
    EXPECT_EQ(got.hour, want.hour);
    EXPECT_EQ(got.minute, want.minute);
    EXPECT_EQ(got.second, want.second);
    EXPECT_EQ(got.east_offset_seconds, want.east_offset_seconds);
    EXPECT_EQ(got.latitude_minutes, want.latitude);
    EXPECT_EQ(got.longitude_minutes, want.longitude);
    EXPECT_EQ(got.place, want.place);
}

// A piece of the note is enough, so a case need not repeat the whole wording.
bool has_note(const chart::ExchangeRow& row, const char* note) {
    for (const std::string& text : row.notes)
        if (text.find(note) != std::string::npos) return true;
    return false;
}

// The numbers of the mean time case agree with each other. The fraction .526528 counts from noon,
// so it is 0:38:12 UT; the zone 0e21:48 adds 1308 seconds and gives the 1:00 of #A93. The
// longitude 5e27 is 327 minutes, and at 4 seconds a minute that is 1308 seconds again. A change to
// one of these values must keep the others in step, or the case would test a disagreement instead.
const AafCase kAafCases[] = {
    {"unknown julian day",
     "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n#B93:*,49n05,8e11,1he,0\n#ZNAM:CET",
     {"Tobias Ferber", 1970, 9, 27, 11, 4, 0, 3600, 49 * 60 + 5, 8 * 60 + 11, "Kandel/Pfalz"},
     "",
     "country D"},
    {"mean time zone with seconds",
     "#A93:Cezanne,Paul,m,19.1.1839,1:00,Aix-En-Provence,F\n#B93:2392758.526528,43n31,5e27,0e21:48,"
     "m\n#ZNAM:LMT\n#COM:painter",
     {"Paul Cezanne", 1839, 1, 19, 1, 0, 0, 21 * 60 + 48, 43 * 60 + 31, 5 * 60 + 27,
      "Aix-En-Provence"},
     "",
     "#COM"},
    {"kind left out",
     "#A93:Garms,Martin,11.10.1958,1.10,Brilon-Wald, D\n#B93: *,51n21,9e35,1,0",
     {"Martin Garms", 1958, 10, 11, 1, 10, 0, 3600, 51 * 60 + 21, 9 * 60 + 35, "Brilon-Wald"},
     "",
     ""},
    // 11:30 CET is 10:30 UT: the Julian day, not the clock of #A93.
    {"julian day wins",
     "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel,D\n#B93:2440856.9375,49n05,8e11,1he00,0",
     {"Tobias Ferber", 1970, 9, 27, 11, 30, 0, 3600, 2945, 491, "Kandel"},
     "",
     "the Julian day taken"},
    {"west and summer time",
     "#A93:Doe,Jane,f,4.7.1990,14:30:15,Boston,USA\n#B93:*,42n21,71w04,5hw00,1",
     {"Jane Doe", 1990, 7, 4, 14, 30, 15, -4 * 3600, 42 * 60 + 21, -(71 * 60 + 4), "Boston"},
     "",
     ""},
    {"south and west",
     "#A93:Silva,*,m,1.1.2000,0:00,*,*\n#B93:*,22s54,43w12,3hw,0",
     {"Silva", 2000, 1, 1, 0, 0, 0, -3 * 3600, -(22 * 60 + 54), -(43 * 60 + 12), ""},
     "",
     ""},
    // 12:00 UT by the Julian day and 13:00 on the clock: the offset follows.
    {"zone from the clock and the julian day",
     "#A93:Roe,Ann,f,1.1.2000,13:00,Oslo,N\n#B93:2451545.0,59n55,10e45,*,*",
     {"Ann Roe", 2000, 1, 1, 13, 0, 0, 3600, 59 * 60 + 55, 10 * 60 + 45, "Oslo"},
     "",
     "offset +01:00"},
    {"no zone and no julian day",
     "#A93:Roe,Ann,f,1.1.2000,13:00,Oslo,N\n#B93:*,59n55,10e45,*,0",
     {},
     "time zone is not known",
     ""},
    {"no b93", "#A93:Roe,Ann,f,1.1.2000,13:00,Oslo,N\n#COM:nothing", {}, "no #B93", ""},
    {"latitude unknown",
     "#A93:Roe,Ann,f,1.1.2000,13:00,Oslo,N\n#B93:*,*,10e45,1he00,0",
     {},
     "latitude *",
     ""},
    {"latitude beyond the pole",
     "#A93:Roe,Ann,f,1.1.2000,13:00,Oslo,N\n#B93:*,91n00,10e45,1he00,0",
     {},
     "latitude 91n00",
     ""},
    {"zone beyond fourteen hours",
     "#A93:Roe,Ann,f,1.1.2000,13:00,Oslo,N\n#B93:*,59n55,10e45,15he00,0",
     {},
     "zone 15he00",
     ""},
    {"month thirteen",
     "#A93:Roe,Ann,f,1.13.2000,13:00,Oslo,N\n#B93:*,59n55,10e45,1he00,0",
     {},
     "month 13",
     ""},
    {"february thirtieth",
     "#A93:Roe,Ann,f,30.2.2000,13:00,Oslo,N\n#B93:*,59n55,10e45,1he00,0",
     {},
     "day 30 of month 2",
     ""},
    {"hour twenty four",
     "#A93:Roe,Ann,f,1.1.2000,24:00,Oslo,N\n#B93:*,59n55,10e45,1he00,0",
     {},
     "time 24:00",
     ""},
    {"too few fields",
     "#A93:Roe,Ann,1.1.2000\n#B93:*,59n55,10e45,1he00,0",
     {},
     "#A93 has 3 fields",
     ""},
};

class AafRecordTest : public ::testing::TestWithParam<AafCase> {};

TEST_P(AafRecordTest, ReadsAsTheFormatSays) {
    const AafCase& test = GetParam();
    const chart::ExchangeRow row = chart::aaf_row_of(record_of(test.text));
    // Looks at the first character only: a terminator there means an empty string, and so a chart
    // is expected.
    if (*test.refusal != 0) {
        EXPECT_NE(row.refusal.find(test.refusal), std::string::npos) << row.refusal;
        // A refused row has no expected chart, so the comparisons below would set it against the
        // empty {}.
        return;
    }
    // Comparing with "" prints the unexpected refusal when a good record is turned away.
    EXPECT_EQ(row.refusal, "");
    expect_chart(row.chart, test.chart);
    if (*test.note != 0) {
        EXPECT_TRUE(has_note(row, test.note));
    }
}

// Each table row becomes a test of its own, named after its case, so a failing record can be run
// alone.
INSTANTIATE_TEST_SUITE_P(Records, AafRecordTest, ::testing::ValuesIn(kAafCases),
                         [](const auto& info) { return case_name_of(info.param.case_name); });

// The header is part of the case because the columns are found by name: the same row means
// something else under another header.
struct CsvCase {
    const char* case_name;
    const char* header;
    const char* row;
    ExpectedChart chart;
    const char* refusal;
};

constexpr const char* kOffsetHeader = "name,date,time,utc_offset,place,latitude,longitude";
// Capitals, blanks after the commas and a further column are deliberate: the names must still be
// matched, and Notes must not stop the reading.
constexpr const char* kZoneHeader = "Name, Date, Time, Zone, Place, Latitude, Longitude, Notes";

// Degrees become whole minutes, rounded to the nearest: 19.0760 * 60 = 1144.56 gives 1145, and
// -0.1167 * 60 = -7.002 gives -7. Before standard time the offset is the place's mean time, 4
// seconds for each minute of longitude: Berlin's 804 minutes give 3216 seconds. For Tonga, -10512
// minutes give -42048 seconds, and the day added makes 44352, which is 12:19:12 east.
const CsvCase kCsvCases[] = {
    {"quoted name with comma",
     kOffsetHeader,
     "\"Smith, John\",1980-01-01,12:00,+00:00,London,51.5,-0.1167",
     {"Smith, John", 1980, 1, 1, 12, 0, 0, 0, 3090, -7, "London"},
     ""},
    {"offset without sign is east",
     kOffsetHeader,
     "Ravi,1975-08-15,06:05:30,05:30,Mumbai,19.0760,72.8777",
     {"Ravi", 1975, 8, 15, 6, 5, 30, 19800, 1145, 4373, "Mumbai"},
     ""},
    {"west offset with seconds",
     kOffsetHeader,
     "A,1900-05-05,23:59:59,-04:56:02,Here,40.7,-74.0",
     {"A", 1900, 5, 5, 23, 59, 59, -(4 * 3600 + 56 * 60 + 2), 2442, -4440, "Here"},
     ""},
    {"zone in summer",
     kZoneHeader,
     "B,1990-07-01,12:00,Europe/Berlin,Berlin,52.52,13.40,x",
     {"B", 1990, 7, 1, 12, 0, 0, 7200, 3151, 804, "Berlin"},
     ""},
    {"zone before standard time",
     kZoneHeader,
     "C,1850-01-01,12:00,Europe/Berlin,Berlin,52.52,13.40,",
     {"C", 1850, 1, 1, 12, 0, 0, 804 * 4, 3151, 804, "Berlin"},
     ""},
    // Tonga kept the Asian side's date: its mean time a day ahead of the longitude's.
    {"mean time across the date line",
     kZoneHeader,
     "T,1890-01-01,12:00,Pacific/Tongatapu,Nuku'alofa,-21.1333,-175.2,",
     {"T", 1890, 1, 1, 12, 0, 0, 86400 - 42048, -1268, -10512, "Nuku'alofa"},
     ""},
    {"month thirteen", kOffsetHeader, "D,1980-13-01,12:00,+00:00,X,1,1", {}, "month 13"},
    {"year beyond every ephemeris",
     kOffsetHeader,
     "D,0999-01-01,12:00,+00:00,X,1,1",
     {},
     "year 999, not 1000 to 2999"},
    {"date of another shape",
     kOffsetHeader,
     "D,01/02/1980,12:00,+00:00,X,1,1",
     {},
     "date 01/02/1980"},
    {"hour twenty five", kOffsetHeader, "D,1980-01-01,25:00,+00:00,X,1,1", {}, "hour 25"},
    {"latitude beyond the pole",
     kOffsetHeader,
     "D,1980-01-01,12:00,+00:00,X,90.5,1",
     {},
     "latitude 90.5"},
    {"offset beyond fourteen hours",
     kOffsetHeader,
     "D,1980-01-01,12:00,+14:30,X,1,1",
     {},
     "offset beyond 14:00"},
    {"unknown zone",
     kZoneHeader,
     "D,1980-01-01,12:00,Mars/Olympus,X,1,1,",
     {},
     "zone Mars/Olympus is not in"},
    {"too few fields", kOffsetHeader, "D,1980-01-01,12:00", {}, "3 fields, not 7"},
};

// The calendar column, and the calendar a date takes without one.
TEST(CsvCalendarTest, DatesAreReadInTheirCalendar) {
    // 1700 is a leap year in the Julian calendar but not in the Gregorian, so its 29 February
    // tells the two apart. The days from 5 to 14 October 1582 are refused as Gregorian dates. An
    // empty calendar cell takes the Julian calendar on 4 October and the Gregorian on 15 October,
    // the two sides of the gap.
    const struct {
        const char* row;
        core::Calendar calendar;
        const char* refusal;
    } cases[] = {
        {"1700-02-29,12:00,+00:00,J", core::kJulian, ""},
        {"1700-02-29,12:00,+00:00,G", core::kGregorian, "day 29 of month 2"},
        {"1752-09-02,12:00,+00:00,j", core::kJulian, ""},
        {"1582-10-10,12:00,+00:00,G", core::kGregorian, "5 to 14 October 1582"},
        {"1582-10-04,12:00,+00:00,", core::kJulian, ""},
        {"1582-10-15,12:00,+00:00,", core::kGregorian, ""},
        {"1990-01-01,12:00,+00:00,X", core::kGregorian, "calendar X, not G or J"},
    };
    std::vector<std::string> header;
    ASSERT_TRUE(chart::split_csv_line("date,time,utc_offset,calendar,latitude,longitude", header));
    chart::CsvColumns columns;
    std::vector<std::string> ignored;
    // The columns are worked out once and serve each case below, so a header that fails must end
    // the test here.
    ASSERT_EQ(chart::read_csv_header(header, columns, ignored), "");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.row);
        std::vector<std::string> fields;
        // The cases hold only the four fields that vary; the latitude and longitude appended here
        // fill the last two columns of the header.
        ASSERT_TRUE(chart::split_csv_line(std::string(test.row) + ",51.5,0", fields));
        const chart::ExchangeRow row = chart::csv_row_of(fields, columns, 2);
        if (*test.refusal != 0) {
            EXPECT_NE(row.refusal.find(test.refusal), std::string::npos) << row.refusal;
            // Goes on to the next case; a return here would leave the rest of the table untested.
            continue;
        }
        EXPECT_EQ(row.refusal, "");
        EXPECT_EQ(row.chart.calendar, test.calendar);
    }
}

// The Julian day of a Julian date: 4 October 1582, noon at Greenwich, the
// last day before the reform, is Julian day 2299160.
TEST(AafCalendarTest, JulianDatesHaveTheirJulianDays) {
    chart::ExchangeRow row = chart::aaf_row_of(
        record_of("#A93:Old,Man,m,4.10.1582,12:00,Rome,I\n#B93:*,41n54,12e29,0he00,0"));
    ASSERT_EQ(row.refusal, "");
    EXPECT_EQ(row.chart.calendar, core::kJulian);
    EXPECT_DOUBLE_EQ(chart::chart_julian_day(row.chart), 2299160.0);
    // The record came in with * for its Julian day, so the number in the text was calculated from
    // the date, here with five decimals.
    EXPECT_NE(chart::aaf_text_of(row.chart).find("#B93:2299160.00000,41n54,12e29,0he00,0"),
              std::string::npos);
    // The Julian day alone gives the date in the calendar of its time.
    row = chart::aaf_row_of(
        record_of("#A93:Old,Man,m,*,*,Rome,I\n#B93:2299161.0,41n54,12e29,0he00,0"));
    ASSERT_EQ(row.refusal, "");
    // 2299161 is one day after the 2299160 of 4 October, yet the date is the 15th: the ten dates
    // between them were skipped.
    EXPECT_EQ(row.chart.calendar, core::kGregorian);
    EXPECT_EQ(row.chart.day, 15);
    // A whole Julian day falls at noon UT, and the offset 0he00 leaves the clock at 12.
    EXPECT_EQ(row.chart.hour, 12);
}

class CsvRowTest : public ::testing::TestWithParam<CsvCase> {};

// Follows the path of a CSV row: both lines are split, the header gives the columns, and the
// columns say which field is which. The first three steps are asserted, because a row read with
// wrong columns would fail in misleading ways.
TEST_P(CsvRowTest, ReadsAsTheHeaderSays) {
    const CsvCase& test = GetParam();
    std::vector<std::string> header;
    std::vector<std::string> fields;
    ASSERT_TRUE(chart::split_csv_line(test.header, header));
    ASSERT_TRUE(chart::split_csv_line(test.row, fields));
    chart::CsvColumns columns;
    std::vector<std::string> ignored;
    ASSERT_EQ(chart::read_csv_header(header, columns, ignored), "");
    const chart::ExchangeRow row = chart::csv_row_of(fields, columns, 2);
    if (*test.refusal != 0) {
        EXPECT_NE(row.refusal.find(test.refusal), std::string::npos) << row.refusal;
        return;
    }
    EXPECT_EQ(row.refusal, "");
    expect_chart(row.chart, test.chart);
}

INSTANTIATE_TEST_SUITE_P(Rows, CsvRowTest, ::testing::ValuesIn(kCsvCases),
                         [](const auto& info) { return case_name_of(info.param.case_name); });

// A date, a time, a latitude, a longitude and either utc_offset or zone are enough for a header:
// the one accepted below has no name and no place.
TEST(CsvHeaderTest, NamesWhatIsMissingOrIgnored) {
    chart::CsvColumns columns;
    std::vector<std::string> ignored;
    EXPECT_EQ(
        chart::read_csv_header({"name", "date", "time", "latitude", "longitude"}, columns, ignored),
        "no column utc_offset or zone");
    EXPECT_EQ(chart::read_csv_header({"date", "time", "zone", "latitude"}, columns, ignored),
              "no column longitude");
    EXPECT_EQ(chart::read_csv_header({"date", "date"}, columns, ignored),
              "column date named twice");
    // The same vector went through the calls above, so it is emptied to make the comparison below
    // speak of the next call alone.
    ignored.clear();
    EXPECT_EQ(chart::read_csv_header({"date", "time", "zone", "latitude", "longitude", "rating"},
                                     columns, ignored),
              "");
    EXPECT_EQ(ignored, std::vector<std::string>{"rating"});
    std::vector<std::string> fields;
    // A quote that is never closed makes the line unreadable, reported by the return value.
    EXPECT_FALSE(chart::split_csv_line("a,\"open", fields));
}

// Binary mode keeps line ends as they are, which comparisons byte for byte need. A file that
// cannot be opened gives an empty string and no failure of its own.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_text(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // command opens the file.
    std::ofstream(path, std::ios::binary) << text;
}

class ExchangeCommandTest : public ScratchDirectory {
  protected:
    void SetUp() override {
        // An override replaces the base's SetUp, so the base's must be called by name, and first.
        ScratchDirectory::SetUp();
        screen::headless_begin();
        frame::install_screen_progress();
    }
};

TEST_F(ExchangeCommandTest, BadRowsAreNamedAndTheRestImported) {
    write_text("people.csv",
               "name,date,time,utc_offset,place,latitude,longitude\r\n"
               "Albert Einstein,1879-03-14,11:30,+00:40,Ulm,48.4,10.0\r\n"
               "Bad Month,1980-13-01,12:00,+00:00,X,1,1\r\n"
               "\r\n"
               "Albert Einstein,1879-03-14,11:30,+00:40,Ulm,48.4,10.0\r\n");
    const ChartOutcome first = run_chart_in_process({"import", "people.csv"});
    // One bad row is enough for the file fault status, although the two good rows are written.
    EXPECT_EQ(first.status, chart::kChartFileFault);
    EXPECT_EQ(first.err, "people.csv: line 3: month 13\n");
    // The file name is the chart's name cut to eight characters, with the blank as an underscore.
    // The second Einstein would take the same name, so a 2 replaces its last character.
    EXPECT_NE(first.out.find("Albert_E.COR\tAlbert Einstein"), std::string::npos);
    EXPECT_NE(first.out.find("Albert_2.COR\tAlbert Einstein"), std::string::npos);
    ASSERT_TRUE(core::read_core_file("Albert_E.COR", core::kCoreRecordSize, &core::record));
    EXPECT_EQ(core::record.chart_input[0].year, 1879);
    EXPECT_EQ(core::record.slot_valid[0], 1);
    EXPECT_FALSE(core::core_file_exists("Bad_Mont.COR"));

    // A second import replaces nothing unless told to.
    const std::string before = file_text("Albert_E.COR");
    // "Albert E" is chosen to come out as Albert_E.COR again. Within one import a repeated name
    // gets a number, but a file left by an earlier import is refused.
    write_text("one.csv",
               "date,time,zone,name,latitude,longitude\n"
               "1990-07-01,12:00,Europe/Berlin,Albert E,52.5,13.4\n");
    const ChartOutcome again = run_chart_in_process({"import", "one.csv"});
    EXPECT_EQ(again.status, chart::kChartFileFault);
    EXPECT_NE(again.err.find("one.csv: line 2: ./Albert_E.COR exists (--force replaces it)"),
              std::string::npos);
    EXPECT_EQ(file_text("Albert_E.COR"), before);
    EXPECT_EQ(run_chart_in_process({"import", "one.csv", "--force"}).status, chart::kChartDone);
    EXPECT_NE(file_text("Albert_E.COR"), before);

    // A year the built-in theory does not cover is kept with the precise one.
    write_text(
        "old.csv",
        "name,date,time,utc_offset,latitude,longitude\nOld,1500-06-01,12:00,+00:00,41.9,12.5\n");
    const ChartOutcome old = run_chart_in_process({"import", "old.csv"});
    // The message about the ephemeris is a note and not a fault: it goes to standard error while
    // the status stays at done.
    EXPECT_EQ(old.status, chart::kChartDone);
    EXPECT_NE(old.err.find("kept with the precise ephemeris"), std::string::npos);
    ASSERT_TRUE(core::read_core_file("Old.COR", core::kCoreRecordSize, &core::record));
    EXPECT_EQ(core::record.ephemeris, core::kPreciseEphemeris);
    // The file has no calendar column, so a date in 1500 is taken as Julian.
    EXPECT_EQ(core::record.calendar[0], core::kJulian);
    // The chart must also be usable: a report has to calculate it, not just open the file.
    EXPECT_EQ(run_chart_in_process({"report", "Old.COR", "--pages", "natal"}).status,
              chart::kChartDone);

    EXPECT_EQ(run_chart_in_process({"import", "missing.csv"}).status, chart::kChartFileFault);
    EXPECT_EQ(run_chart_in_process({"import", "people.txt"}).status, chart::kChartFileFault);
    // An import without a file and an export with two formats are faults of the command line, with
    // a status apart from that of a file that fails.
    EXPECT_EQ(run_chart_in_process({"import"}).status, chart::kChartUsage);
    EXPECT_EQ(run_chart_in_process({"export", "--csv", "--aaf", "X.COR"}).status,
              chart::kChartUsage);
}

// The longitudes of every body of the file's chart A, calculated.
std::vector<double> calculated_longitudes(const std::string& file) {
    // Overwrites the shared core::record, so whatever the caller still needs from it must be on
    // disk. The longitudes come back as copies, and a second call leaves the first result
    // untouched.
    EXPECT_TRUE(core::read_core_file(file.c_str(), core::kCoreRecordSize, &core::record));
    // The saved file may have another slot as its current one, so chart A is chosen before
    // calculating.
    core::record.current_slot = 0;
    EXPECT_EQ(ephem::calc_chart(0), 1);
    std::vector<double> longitudes;
    for (int body = 0; body < core::kDesignBodies; ++body) {
        const double longitude = core::record.bodies[0][body].longitude;  // packed: copied out
        longitudes.push_back(longitude);
    }
    return longitudes;
}

// Export, import, export: the same text, and the imported charts calculate
// to the positions of the exported ones.
TEST_F(ExchangeCommandTest, RoundTripsKeepTextAndPositions) {
    // Each fixture fills the same core::record, so the pair is written to its file before the next
    // one is loaded.
    load_comparative_fixture();
    ASSERT_TRUE(core::write_core_file("PAIR.COR", core::kCoreRecordSize, &core::record));
    load_natal_fixture();
    ASSERT_TRUE(core::write_core_file("ONE.COR", core::kCoreRecordSize, &core::record));
    for (const char* format : {"--aaf", "--csv"}) {
        SCOPED_TRACE(format);
        const std::string extension = std::strcmp(format, "--aaf") == 0 ? ".aaf" : ".csv";
        const ChartOutcome exported =
            run_chart_in_process({"export", "ONE.COR", "PAIR.COR", format});
        // The exported text is the input of all that follows in this pass, so a failure stops the
        // test here.
        ASSERT_EQ(exported.status, chart::kChartDone) << exported.err;
        write_text("charts" + extension, exported.out);
        // The directory starts empty for each format. The files of the --aaf pass would otherwise
        // still be there, and the --csv import would be refused for want of --force.
        ASSERT_EQ(::system("rm -rf in && mkdir in"), 0);
        const ChartOutcome imported =
            run_chart_in_process({"import", "charts" + extension, "--dir", "in"});
        ASSERT_EQ(imported.status, chart::kChartDone) << imported.err;
        // Two files give three charts, since PAIR.COR holds two. They are named in the order of
        // the first export, Maria from ONE.COR, then Maria and Jean from PAIR.COR, because the
        // text comparison depends on that order. The second Maria is the D2 file.
        const ChartOutcome again =
            run_chart_in_process({"export", "in/Maria_De.COR", "in/Maria_D2.COR", "in/Jean_Mor.COR",
                                  format, "-o", "again" + extension});
        ASSERT_EQ(again.status, chart::kChartDone) << again.err;
        // The first export went to standard output and this one through -o, so the comparison also
        // holds the two ways of writing to the same bytes.
        EXPECT_EQ(file_text("again" + extension), exported.out);
        const std::vector<double> original = calculated_longitudes("ONE.COR");
        const std::vector<double> copy = calculated_longitudes("in/Maria_De.COR");
        // The tolerance is one second of arc in radians, about 4.8e-6, because the longitudes are
        // in radians.
        for (int body = 0; body < core::kDesignBodies; ++body)
            EXPECT_NEAR(copy[body], original[body], M_PI / 180 / 3600) << "body " << body;
    }
}

}  // namespace
