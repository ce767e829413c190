/*
 * Types charts into input::chart_form key by key and checks what the world atlas behind F7 fills
 * in: place, coordinates, zone and offset from Greenwich. Results are read from slot 0 of
 * core::record and from the message line on row 3. A call of run_keys starts the form at its name
 * field over the same record, so later calls in a test edit what earlier ones left. A nonzero
 * atlas_zone links the chart to the atlas; while it lasts, a new date, time or longitude gives a
 * new offset. The parameterised births cover the kinds of offset, the other tests the link, the
 * search list and the failures.
 */
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "core/atlas_file.h"
#include "core/core_record.h"
#include "core/utc_offset.h"
#include "input/chart_form.h"
#include "input/settings.h"
#include "tests/input/city_fixture.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/case_names.h"

namespace {

using core::kZoneInt;
constexpr int16_t kZoneGmt = 0;
constexpr int kDay = 86400;

class AtlasFormTest : public FormsTest {
  protected:
    // The base fixture goes first, as the lines after it change the record. program_dir leads to
    // the atlas in the source tree and needs its closing slash; the chart is erased so that a test
    // starts without date, place or link.
    void SetUp() override {
        FormsTest::SetUp();
        std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/data/",
                      VORNEL_SOURCE_DIR);
        core::record.time_convention = 1;
        input::erase_chart(0);
    }

    // A reference to the live record, so a test that wants to compare before and after has to take
    // a copy.
    static const core::ChartInput& chart() { return core::record.chart_input[0]; }
    // The offset is stored in two parts, whole hours and the seconds left over, both with the same
    // sign. Kathmandu's -20700 is -5 hours and -2700 seconds.
    static int32_t whole_offset() {
        return chart().gmt_offset * 3600 + core::record.offset_remainder[0];
    }
    // Greenwich time of day, in seconds, and the days it lies after the local date.
    static void greenwich(int& seconds_of_day, int& day_shift) {
        // The remainder turns hour 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12
        // PM gives 12, 1 PM gives 13.
        const int hour = chart().hour % 12 + (chart().ampm != 0 ? 12 : 0);
        const int local = hour * 3600 + chart().minute * 60 + chart().second;
        // Offsets count positive to the west, so they are added to local time to reach Greenwich.
        const int total = local + whole_offset();
        // Division rounds toward zero and would give 0 for a small negative total, hence the
        // separate case. Adelaide: 36000 - 37800 = -1800, so the shift is -1 and 84600 seconds,
        // 23:30, remain. One day back is enough, as local time is not negative and offsets stay
        // below a day.
        day_shift = total < 0 ? -1 : total / kDay;
        seconds_of_day = total - day_shift * kDay;
    }
    static std::string place() {
        // The length is bounded by the field, so a place that fills it without a closing zero is
        // still read correctly.
        return std::string(chart().place, strnlen(chart().place, sizeof chart().place));
    }
    static std::string message_line() { return screen::headless_row(3); }
};

// Name field, date, time, AM/PM, zone left as it is: the place field.
std::vector<uint16_t> type_chart(const std::string& date, const std::string& time, bool pm) {
    // Enter leaves the name first. After the time come AM/PM and the zone, one Enter for each;
    // Right before them switches AM to PM. With pm false no key is sent, so a chart that already
    // holds PM would keep it.
    std::vector<uint16_t> keys = kEnter + keys_of(date) + kEnter + keys_of(time) + kEnter;
    if (pm) keys.push_back(screen::kKeyRight);
    return keys + kEnter + kEnter;
}

// From the name field of a chart whose date was never left.
std::vector<uint16_t> go_to_place() {
    // Up goes line by line and wraps from the name to the bottom of the form: longitude, latitude,
    // place. Enter goes field by field instead and also stops at the letters N/S and E/W.
    return {screen::kKeyUp, screen::kKeyUp, screen::kKeyUp};
}

std::vector<uint16_t> from_atlas(const std::string& search) {
    // F7 opens the atlas, the text narrows its list, and Enter takes the first match.
    return std::vector<uint16_t>{screen::kKeyF7} + keys_of(search) + kEnter;
}

// Offset and Greenwich time are given separately and check each other: for Ulm, 11:30:00 less 2396
// seconds is 10:50:04.
struct BirthCase {
    const char* name;
    const char* date;  // MMDDYYYY
    const char* time;  // HHMMSS
    bool pm;
    // The beginning of a name, long enough to make the wanted place the first match.
    const char* search;
    const char* place;
    int32_t offset;  // west of Greenwich, seconds
    int greenwich;   // seconds of the day
    // -1 where the Greenwich date is the day before the local one.
    int day_shift;
    // Part of the message line; the test searches for it and does not compare the whole row.
    const char* message;
};

class AtlasBirthTest : public AtlasFormTest, public ::testing::WithParamInterface<BirthCase> {};

TEST_P(AtlasBirthTest, TakesPlaceAndOffsetForTheChartsMoment) {
    const BirthCase& c = GetParam();
    // False means that the keys ran out with the form still open, so the message line can be read
    // as the atlas left it. True, as with the Esc below, means that the form ended by itself.
    EXPECT_FALSE(run_keys(type_chart(c.date, c.time, c.pm) + from_atlas(c.search),
                          [] { input::chart_form(0); }));
    EXPECT_EQ(place(), c.place);
    EXPECT_EQ(chart().zone, kZoneInt);
    EXPECT_NE(core::record.atlas_zone[0], 0);
    EXPECT_EQ(whole_offset(), c.offset);
    // An offset below one hour must store 0 here: Ulm's -2396 is wholly in the remainder. Rounding
    // downward would give -1.
    EXPECT_EQ(chart().gmt_offset, c.offset / 3600) << "whole hours, toward zero";
    int seconds = 0;
    int shift = 0;
    greenwich(seconds, shift);
    EXPECT_EQ(seconds, c.greenwich);
    EXPECT_EQ(shift, c.day_shift);
    EXPECT_NE(message_line().find(c.message), std::string::npos) << message_line();
    EXPECT_EQ(core::record.moment_done[0], 0);
    // A second run over the finished chart: Esc leaves the form, and the slot must then count as
    // valid.
    EXPECT_TRUE(run_keys({screen::kKeyEsc}, [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.slot_valid[0], 1);
    EXPECT_EQ(error_alarms(), 0u);
}

// Gives seconds without a sign. A minus in front covers the whole value, so -at(12, 19, 12) is
// 12:19:12 east.
constexpr int at(int hours, int minutes, int seconds = 0) {
    return hours * 3600 + minutes * 60 + seconds;
}

// Local mean time is four minutes for a degree: 9:59 E gives 2396 seconds, or 39:56. Kodiak's two
// offsets, 13:50:24 east and 10:09:36 west, add up to 24 hours: the same sun time under another
// date. Of a time that came twice, the first is taken, still in summer time: 01:30 + 4:00 = 05:30.
// A skipped time takes the offset in force before the change: 02:30 + 5:00 = 07:30.
INSTANTIATE_TEST_SUITE_P(
    Births, AtlasBirthTest,
    ::testing::Values(
        // Before standard time: the local mean time of Ulm's longitude, 9:59 E.
        BirthCase{"Ulm1879_LocalMeanTime", "03141879", "113000", false, "ulm",
                  "Ulm, Baden-Wurttemberg", -2396, at(10, 50, 4), 0,
                  "Local mean time: GMT+00:39:56"},
        // Near the date line the mean time keeps the date the zone kept:
        // Tonga and Chukotka the Asian side's, Alaska too until 1867.
        BirthCase{"Nukualofa1930_AsianSideDate", "01011930", "120000", true, "nuku",
                  "Nuku'alofa, Tongatapu", -at(12, 19, 12), at(23, 40, 48), -1,
                  "Local mean time: GMT+12:19:12"},
        BirthCase{"Egvekinot1900_AsianSideDate", "01011900", "120000", true, "egvek",
                  "Egvekinot, Chukotka", -at(12, 3, 32), at(23, 56, 28), -1,
                  "Local mean time: GMT+12:03:32"},
        BirthCase{"Kodiak1860_AsianSideDate", "01011860", "120000", true, "kodiak",
                  "Kodiak, Alaska", -at(13, 50, 24), at(22, 9, 36), -1,
                  "Local mean time: GMT+13:50:24"},
        BirthCase{"Kodiak1870_AmericanSideDate", "01011870", "120000", true, "kodiak",
                  "Kodiak, Alaska", at(10, 9, 36), at(22, 9, 36), 0,
                  "Local mean time: GMT-10:09:36"},
        BirthCase{"NewYork1986", "04151986", "103000", false, "new york c",
                  "New York City, New York", 18000, at(15, 30), 0, "GMT-05:00 (America/New_York)"},
        BirthCase{"Kolkata1990", "01011990", "120000", true, "kolkata", "Kolkata, West Bengal",
                  -19800, at(6, 30), 0, "GMT+05:30 (Asia/Kolkata)"},
        BirthCase{"Kathmandu2000", "01012000", "120000", true, "kathmandu",
                  "Kathmandu, Bagmati Province", -20700, at(6, 15), 0,
                  "GMT+05:45 (Asia/Kathmandu)"},
        BirthCase{"Adelaide2000_DayBefore", "01152000", "100000", false, "adelaide",
                  "Adelaide, South Australia", -37800, at(23, 30), -1,
                  "GMT+10:30 (Australia/Adelaide)"},
        BirthCase{"London1990_SummerTime", "06151990", "120000", true, "london", "London, England",
                  -3600, at(11, 0), 0, "GMT+01:00 (Europe/London)"},
        BirthCase{"NewYork2021_TimeCameTwice", "11072021", "013000", false, "new york c",
                  "New York City, New York", 14400, at(5, 30), 0,
                  "Time came twice: GMT-04:00 taken, not -05:00"},
        BirthCase{"NewYork2021_SkippedTime", "03142021", "023000", false, "new york c",
                  "New York City, New York", 18000, at(7, 30), 0,
                  "Skipped time: GMT-05:00 taken, not -04:00"}),
    CaseNameField{});

TEST_F(AtlasFormTest, NameAndRegionTooLongForThePlaceGiveTheNameAlone) {
    EXPECT_FALSE(run_keys(type_chart("01011990", "120000", true) + from_atlas("budta"),
                          [] { input::chart_form(0); }));
    // The region is dropped whole, together with its comma; a region cut off in the middle would
    // be misleading.
    EXPECT_EQ(place(), "Budta");
}

TEST_F(AtlasFormTest, NameOutsideTheScreensCharacterSetTakesItsAsciiForm) {
    EXPECT_FALSE(run_keys(type_chart("01011990", "120000", true) + from_atlas("khawr fakk"),
                          [] { input::chart_form(0); }));
    // rfind with position 0 tests the beginning of the text, so whatever region follows the name
    // does not matter.
    EXPECT_EQ(place().rfind("Khawr Fakkan", 0), 0u) << place();
}

TEST_F(AtlasFormTest, LatitudeAndLongitudeComeFromTheAtlas) {
    EXPECT_FALSE(run_keys(type_chart("01011990", "120000", true) + from_atlas("zurich"),
                          [] { input::chart_form(0); }));
    // Both are stored in minutes, north and west positive. 8:33 E is therefore -513, while the
    // field on the screen shows the digits without the minus.
    EXPECT_EQ(chart().latitude, 47 * 60 + 22);
    EXPECT_EQ(chart().longitude, -(8 * 60 + 33));
    EXPECT_EQ(text_at(13, 26).substr(0, 6), " 47:22");
    EXPECT_EQ(text_at(14, 26).substr(0, 6), "008:33");
}

TEST_F(AtlasFormTest, BeforeAValidDateThePlaceIsFilledAndTheOffsetFollows) {
    // An erased chart holds no date until its field is left.
    EXPECT_FALSE(run_keys(go_to_place() + from_atlas("new york c"), [] { input::chart_form(0); }));
    EXPECT_EQ(place(), "New York City, New York");
    // The place is taken but no offset can be worked out yet, so zone and offset stay as they
    // were. The link is already set, and the date entered below makes use of it.
    EXPECT_EQ(chart().zone, kZoneGmt);
    EXPECT_EQ(whole_offset(), 0);
    EXPECT_NE(core::record.atlas_zone[0], 0);
    EXPECT_NE(message_line().find("the offset follows once date and time are entered"),
              std::string::npos)
        << message_line();
    // Up twice reaches the date; the time 00:00:00 of the erased chart is valid.
    EXPECT_FALSE(run_keys(go_to_place() + kUp + kUp + keys_of("07151986") + kEnter,
                          [] { input::chart_form(0); }));
    EXPECT_EQ(chart().zone, kZoneInt);
    // July falls in New York's summer time, so four hours and not five.
    EXPECT_EQ(whole_offset(), 14400);
    EXPECT_NE(message_line().find("Offset worked out again: GMT-04:00"), std::string::npos)
        << message_line();
    // The zone field on the screen has to follow the record, though the user never visited it.
    EXPECT_EQ(text_at(9, 54).substr(0, 3), "INT");
}

TEST_F(AtlasFormTest, EditedDateOrTimeGiveTheOffsetAgain) {
    EXPECT_FALSE(run_keys(type_chart("04151986", "103000", false) + from_atlas("new york c"),
                          [] { input::chart_form(0); }));
    // In 1986 summer time in New York began on the last Sunday of April, so the 15th still has
    // five hours.
    ASSERT_EQ(whole_offset(), 18000);
    // From the place, Up twice is the date: into summer time.
    EXPECT_FALSE(run_keys(go_to_place() + kUp + kUp + keys_of("07151986") + kEnter,
                          [] { input::chart_form(0); }));
    EXPECT_EQ(whole_offset(), 14400);
    EXPECT_NE(message_line().find("Offset worked out again"), std::string::npos);
    // The time, into the autumn fold of that year: 26 October 1986, 01:30.
    EXPECT_FALSE(run_keys(
        go_to_place() + kUp + kUp + keys_of("10261986") + kEnter + keys_of("013000") + kEnter,
        [] { input::chart_form(0); }));
    // With the new date alone, 10:30 that day is past the change and stands at five hours. 01:30
    // then lies in the repeated hour, whose first pass still has four, so the offset returns to
    // 14400.
    EXPECT_EQ(whole_offset(), 14400);
    EXPECT_NE(message_line().find("Time came twice"), std::string::npos) << message_line();
}

// The zone found once serves every later edit of the chart in the same run:
// the atlas is not read again (here it is gone by then).
TEST_F(AtlasFormTest, AnEditedDateNeedsNoSecondReadingOfTheAtlas) {
    {
        // The streams sit in a block of their own so that the copy is written out and closed
        // before the form opens it.
        std::ifstream atlas(std::string(VORNEL_SOURCE_DIR) + "/data/VORNEL.ATL", std::ios::binary);
        std::ofstream("VORNEL.ATL", std::ios::binary) << atlas.rdbuf();
    }
    std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "./");
    EXPECT_FALSE(run_keys(type_chart("04151986", "103000", false) + from_atlas("new york c"),
                          [] { input::chart_form(0); }));
    ASSERT_EQ(whole_offset(), 18000);
    // Must succeed, or the next run could read the atlas again and the test would prove nothing.
    ASSERT_EQ(std::remove("VORNEL.ATL"), 0);
    EXPECT_FALSE(run_keys(go_to_place() + kUp + kUp + keys_of("07151986") + kEnter,
                          [] { input::chart_form(0); }));
    EXPECT_EQ(whole_offset(), 14400);
    EXPECT_NE(message_line().find("Offset worked out again: GMT-04:00"), std::string::npos)
        << message_line();
}

TEST_F(AtlasFormTest, EditedLongitudeGivesTheMeanTimeOfTheNewOne) {
    EXPECT_FALSE(run_keys(type_chart("03141879", "113000", false) + from_atlas("ulm"),
                          [] { input::chart_form(0); }));
    ASSERT_EQ(whole_offset(), -2396);
    // From the place past the latitude and its letter to the longitude: 10:00 E.
    EXPECT_FALSE(run_keys(go_to_place() + kEnter + kEnter + kEnter + keys_of("01000") + kEnter,
                          [] { input::chart_form(0); }));
    EXPECT_EQ(chart().longitude, -600);
    // Ten degrees at 240 seconds each. The E is kept from Ulm, since the keys change the digits
    // alone, and so the sign stays negative.
    EXPECT_EQ(whole_offset(), -2400);
    EXPECT_NE(message_line().find("Offset worked out again: Local mean time: GMT+00:40"),
              std::string::npos)
        << message_line();
}

TEST_F(AtlasFormTest, ChoosingAnotherZoneEndsTheLinkToTheAtlas) {
    EXPECT_FALSE(run_keys(type_chart("04151986", "103000", false) + from_atlas("new york c"),
                          [] { input::chart_form(0); }));
    // Makes sure that there is a link to end; without one the check for 0 below would pass for
    // nothing.
    ASSERT_NE(core::record.atlas_zone[0], 0);
    // Date, time, AM/PM, zone: Left from INT is GMT.
    EXPECT_FALSE(run_keys(
        kEnter + kEnter + kEnter + kEnter + std::vector<uint16_t>{screen::kKeyLeft} + kEnter,
        [] { input::chart_form(0); }));
    EXPECT_EQ(chart().zone, kZoneGmt);
    EXPECT_EQ(core::record.atlas_zone[0], 0);
    // For a linked New York chart this July date would give 14400. The 0 shows that a zone chosen
    // by hand is not overruled by a later edit.
    EXPECT_FALSE(run_keys(kEnter + keys_of("07151986") + kEnter, [] { input::chart_form(0); }));
    EXPECT_EQ(chart().zone, kZoneGmt);
    EXPECT_EQ(whole_offset(), 0);
}

// A city of the user's list keeps no zone: the nearest atlas place's within
// 100 km is taken, its offset worked out for the chart's moment as F7 does,
// and the link holds for a later date.
TEST_F(AtlasFormTest, ACityFromTheUsersListTakesTheZoneOfTheNearestAtlasPlace) {
    CityFileImage image = city_list_of({"Saltmarsh Quay, Devon"});
    // Gives the entry a position of 50:30 N, 3:30 W. West is positive, and the zone search goes by
    // this position.
    image.entries[0].place = place_of("Saltmarsh Quay, Devon", 50 * 60 + 30, 3 * 60 + 30);
    write_city_image("VORNEL.CIT", image);
    EXPECT_FALSE(run_keys(type_chart("06151990", "120000", true) + from_atlas("ulm"),
                          [] { input::chart_form(0); }));
    // Ulm in June comes first, so that the offset has to change from two hours east to one when
    // the city is taken.
    ASSERT_EQ(whole_offset(), -7200);
    // F6 opens the user's own list, and Enter takes its first city.
    EXPECT_FALSE(run_keys(go_to_place() + std::vector<uint16_t>{screen::kKeyF6, screen::kKeyEnter},
                          [] { input::chart_form(0); }));
    EXPECT_EQ(place(), "Saltmarsh Quay, Devon");
    EXPECT_EQ(whole_offset(), -3600);
    EXPECT_NE(core::record.atlas_zone[0], 0);
    EXPECT_NE(message_line().find("Zone Europe/London from the atlas: +01:00 summer time"),
              std::string::npos)
        << message_line();
    EXPECT_FALSE(run_keys(kEnter + keys_of("01151990") + kEnter, [] { input::chart_form(0); }));
    // January has no summer time, and the date was the only thing edited, so the 0 comes through
    // the link set with the city.
    EXPECT_EQ(whole_offset(), 0);
    EXPECT_NE(message_line().find("Offset worked out again: GMT+00:00 (Europe/London)"),
              std::string::npos)
        << message_line();
}

// With no atlas place that near, the offset stays and the message line says so.
TEST_F(AtlasFormTest, ACityFarFromEveryAtlasPlaceKeepsTheOffsetAndSaysSo) {
    // The name plays no part in the search. What counts is the position city_list_of gives the
    // entry, and that has no atlas place within 100 km.
    write_city_image("VORNEL.CIT", city_list_of({"Paris"}));
    EXPECT_FALSE(run_keys(type_chart("04151986", "103000", false) + from_atlas("new york c"),
                          [] { input::chart_form(0); }));
    ASSERT_NE(core::record.atlas_zone[0], 0);
    // The first city of the list, from one of the place fields.
    EXPECT_FALSE(run_keys(go_to_place() + std::vector<uint16_t>{screen::kKeyF6, screen::kKeyEnter},
                          [] { input::chart_form(0); }));
    EXPECT_EQ(place(), "Paris");
    // The link to New York has to go as well, or the next date would work out an offset for a
    // place that is no longer in the chart.
    EXPECT_EQ(core::record.atlas_zone[0], 0);
    EXPECT_NE(message_line().find("No atlas place within 100 km: offset kept, check it"),
              std::string::npos)
        << message_line();
    // The kept offset is compared with itself after a change into July. If the old link still
    // worked, New York's summer time would have changed it.
    const int32_t offset = whole_offset();
    EXPECT_FALSE(run_keys(kEnter + keys_of("07151986") + kEnter, [] { input::chart_form(0); }));
    EXPECT_EQ(whole_offset(), offset);
}

TEST_F(AtlasFormTest, EscLeavesTheAtlasWithoutAChange) {
    // Types the chart once without the atlas. The second run types the same keys again, so a
    // difference could come only from F7, the search and Esc.
    EXPECT_FALSE(run_keys(type_chart("04151986", "103000", false), [] { input::chart_form(0); }));
    const core::ChartInput before = chart();
    EXPECT_FALSE(run_keys(type_chart("04151986", "103000", false) +
                              std::vector<uint16_t>{screen::kKeyF7, 'u', 'l', 'm', screen::kKeyEsc},
                          [] { input::chart_form(0); }));
    EXPECT_EQ(std::memcmp(&before, &chart(), sizeof before), 0);
    EXPECT_EQ(core::record.atlas_zone[0], 0);
    // The prompt of the place field is back, so Esc closed the atlas and not the form.
    EXPECT_EQ(text_at(17, 9), "Enter city and state of birth");
}

TEST_F(AtlasFormTest, AtlasKeyOnlyOnThePlaceFields) {
    // As many Enters as the field's number lead there from the name: 0 to 4 are name, date, time,
    // AM/PM and zone. 5 to 9 below are place, latitude, its letter, longitude and its letter.
    for (int field = 0; field <= 4; ++field) {
        // Emptied for each field, so that the count of one alarm belongs to this round.
        screen::headless_beeps().clear();
        EXPECT_FALSE(run_keys(
            std::vector<uint16_t>(field, screen::kKeyEnter) + std::vector<uint16_t>{screen::kKeyF7},
            [] { input::chart_form(0); }));
        EXPECT_EQ(error_alarms(), 1u) << field;
        EXPECT_EQ(screen::headless_text(22, 52, 10), std::string(10, ' ')) << field;
    }
    for (int field = 5; field <= 9; ++field) {
        EXPECT_FALSE(run_keys(std::vector<uint16_t>(field, screen::kKeyEnter) +
                                  std::vector<uint16_t>{screen::kKeyF7} + keys_of("zuric"),
                              [] { input::chart_form(0); }));
        EXPECT_EQ(text_at(5, 10).substr(0, 5), "PLACE") << field;
        // \x81 is the u with umlaut in the screen's character set. The search was typed with a
        // plain u, so it must find the name without the accent.
        EXPECT_EQ(text_at(7, 10).substr(0, 6), "Z\x81rich") << field;
        // A run without F7, since the key hint on row 22 belongs to the form and is looked for
        // while the form is showing.
        EXPECT_FALSE(run_keys(std::vector<uint16_t>(field, screen::kKeyEnter),
                              [] { input::chart_form(0); }));
        EXPECT_EQ(screen::headless_text(22, 52, 10), "<F7> ATLAS") << field;
    }
}

TEST_F(AtlasFormTest, ArrowsAndPagesMoveThroughTheNarrowedList) {
    // The test opens the same atlas itself and works out the expected names from the index of the
    // first match, so it holds no place names that depend on the data.
    core::Atlas atlas;
    std::string error;
    ASSERT_TRUE(core::atlas_open(atlas, error)) << error;
    const uint32_t first = core::atlas_find(atlas, "s").first;
    auto shown_name = [&](uint32_t index) {
        const core::AtlasPlace place = atlas_place(atlas, index);
        // The name comes with its length, which is used instead of a closing zero. Twenty
        // characters are enough to tell the rows apart and leave out the columns beside them.
        return std::string(place.name, static_cast<std::size_t>(place.name_length)).substr(0, 20);
    };
    // Fourteen places down: the list has scrolled by two, the marker on its last row.
    std::vector<uint16_t> keys = go_to_place() + std::vector<uint16_t>{screen::kKeyF7, 's'};
    // The list shows 13 rows, 7 to 19. Fourteen Downs mark entry 14, which stands on row 19 when
    // entry 2 is on row 7.
    keys.insert(keys.end(), 14, screen::kKeyDown);
    EXPECT_FALSE(run_keys(keys, [] { input::chart_form(0); }));
    EXPECT_EQ(text_at(19, 6).substr(0, 3), "-->");
    EXPECT_EQ(text_at(7, 10).substr(0, shown_name(first + 2).size()), shown_name(first + 2));
    // Two pages down and one up, then Enter: the place 13 + 1 after the first.
    EXPECT_FALSE(
        run_keys(go_to_place() + std::vector<uint16_t>{screen::kKeyF7, 's', screen::kKeyPgDn,
                                                       screen::kKeyPgDn, screen::kKeyPgUp,
                                                       screen::kKeyDown, screen::kKeyEnter},
                 [] { input::chart_form(0); }));
    // A page is 13 entries: 26 after two pages down, 13 after one up, 14 after Down. Only the
    // beginning is compared, because the region follows the name.
    EXPECT_EQ(place().rfind(shown_name(first + 14), 0), 0u) << place();
    // Up at the first match and PgUp stay on it; London's next is Ontario's.
    // The search starts with the place's name, which Backspace takes away.
    const std::size_t name_length = place().substr(0, place().find(',')).size();
    EXPECT_FALSE(run_keys(go_to_place() + std::vector<uint16_t>{screen::kKeyF7} +
                              std::vector<uint16_t>(name_length, screen::kKeyBackspace) +
                              keys_of("london") +
                              std::vector<uint16_t>{screen::kKeyUp, screen::kKeyPgUp,
                                                    screen::kKeyDown, screen::kKeyEnter},
                          [] { input::chart_form(0); }));
    // If Up or PgUp at the top had moved out of the matches for "london", Down would not lead to
    // the second of them.
    EXPECT_EQ(place(), "London, Ontario");
    EXPECT_EQ(error_alarms(), 0u);
}

// F7 starts the search with the name the place field holds.
TEST_F(AtlasFormTest, TheSearchStartsWithThePlaceTyped) {
    EXPECT_FALSE(run_keys(type_chart("01012000", "120000", true) + keys_of("Kathmandu, Nepal") +
                              std::vector<uint16_t>{screen::kKeyF7},
                          [] { input::chart_form(0); }));
    // Only the part before the comma goes into the search. The blank after Kathmandu in the
    // expected text makes sure that ", Nepal" did not come along.
    EXPECT_EQ(text_at(20, 8).rfind("Name begins with: Kathmandu ", 0), 0u) << text_at(20, 8);
    EXPECT_FALSE(run_keys(go_to_place() + std::vector<uint16_t>{screen::kKeyF7, screen::kKeyEnter},
                          [] { input::chart_form(0); }));
    // The typed country is replaced by the atlas's own region, so the place is rewritten and not
    // just completed.
    EXPECT_EQ(place(), "Kathmandu, Bagmati Province");
    EXPECT_EQ(error_alarms(), 0u);
}

TEST_F(AtlasFormTest, HelpOnTheAtlasScreen) {
    // F2 is pressed inside the atlas, so the help must be the atlas's page and not that of the
    // place field.
    EXPECT_FALSE(run_keys(go_to_place() + std::vector<uint16_t>{screen::kKeyF7, screen::kKeyF2},
                          [] { input::chart_form(0); }));
    EXPECT_TRUE(screen_shows("WORLD ATLAS"));
    EXPECT_TRUE(screen_shows("GeoNames"));
}

TEST_F(AtlasFormTest, AtlasKeyElsewhereSoundsTheAlarm) {
    core::record.event_year = 2016;
    core::record.event_month = 4;
    core::record.event_day = 15;
    // Three starting fields of the settings. The first run sends no key and records the prompt; F7
    // in the second must leave that prompt as it was and sound one alarm.
    for (int first : {0, 8, 12}) {
        screen::headless_beeps().clear();
        EXPECT_FALSE(run_keys({}, [&] { input::settings_loop(first); }));
        const std::string prompt = text_at(17, 9);
        EXPECT_FALSE(run_keys({screen::kKeyF7}, [&] { input::settings_loop(first); }));
        EXPECT_EQ(error_alarms(), 1u) << first;
        EXPECT_EQ(text_at(17, 9), prompt) << first;
    }
}

TEST_F(AtlasFormTest, DamagedAtlasIsSaidOnTheMessageLine) {
    // The file exists and can be opened but is far too short, which is a different case from a
    // missing atlas.
    std::ofstream("VORNEL.ATL", std::ios::binary) << "VORNATL1 but nothing more";
    // Without this the form would read the intact atlas of the source tree.
    std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "./");
    const core::ChartInput before = chart();
    EXPECT_FALSE(run_keys(go_to_place() + std::vector<uint16_t>{screen::kKeyF7},
                          [] { input::chart_form(0); }));
    EXPECT_NE(message_line().find("The atlas file VORNEL.ATL is damaged"), std::string::npos)
        << message_line();
    EXPECT_EQ(error_alarms(), 1u);
    // A failed opening must not touch the chart, not even the empty place field it was called
    // from.
    EXPECT_EQ(std::memcmp(&before, &chart(), sizeof before), 0);
}

}  // namespace
