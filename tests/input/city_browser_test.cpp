// The city browser driven through the headless terminal: the list and
// deleted chains after each operation, scrolling, selection and the file
// surviving from one use to the next.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/process.h"
#include "input/city_database.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "tests/input/city_fixture.h"
#include "tests/support/case_names.h"

namespace {

using Keys = std::vector<uint16_t>;

// The left operand is taken by value, so the append works on a copy and constants such as kTypeX
// stay as they are. A bare braced list cannot be an operand of +, which is why the tests spell out
// Keys{...} on both sides.
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Leaves each of the five fields of an entry unchanged.
// The place shown on a row of the list, without its trailing blanks.
std::string place_on_row(int row) {
    // The place column is 40 characters wide from column 10. On a blank row find_last_not_of gives
    // npos, npos + 1 wraps to 0, and the result is an empty string.
    std::string text = screen::headless_text(row, 10, 40);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// One Enter each for place, latitude, north/south, longitude and east/west, in the order the
// browser asks for them.
const Keys kKeepEntry = {screen::kKeyEnter, screen::kKeyEnter, screen::kKeyEnter, screen::kKeyEnter,
                         screen::kKeyEnter};

// With no keys queued, the first run ends by KeysExhausted as soon as the browser waits for one.
// Leaving that way still closes the file, so the new empty list can be read back from disk.
TEST_F(CityTest, AbsentFileStartsAnEmptyListThatIsKept) {
    ASSERT_FALSE(std::filesystem::exists(city_path()));
    EXPECT_THROW(run_browser({}), screen::KeysExhausted);

    EXPECT_EQ(screen::headless_text(7, 10, 10), "NO ENTRIES");
    EXPECT_EQ(screen::headless_attribute(7, 10), core::record.colours[core::kHighlightedText]);
    EXPECT_EQ(screen::headless_text(5, 10, 4), "CITY");
    EXPECT_EQ(screen::headless_text(21, 8, 34), "<INS>Insert <F6>Edit    <CR>Select");
    EXPECT_EQ(screen::headless_text(22, 8, 33), "<DEL>Delete <+>Undelete <ESC>Quit");

    const CityFileImage image = read_city_image(city_path());
    EXPECT_EQ(image.element_size, input::kCityElementSize);
    EXPECT_EQ(image.slot_count, input::kCitySlots);
    EXPECT_EQ(image.header.first, input::kNoCity);
    EXPECT_EQ(image.header.deleted, input::kNoCity);
    // Element 0 is the header, so the first index an entry can take is 1.
    EXPECT_EQ(image.header.next_free, 1);
    EXPECT_TRUE(image.entries.empty());

    // This run opens the file the first one made, and the list must still be empty after an
    // ordinary quit.
    EXPECT_FALSE(run_browser({screen::kKeyEsc}));
    EXPECT_EQ(read_city_image(city_path()).header.first, input::kNoCity);
}

TEST_F(CityTest, TypedCityIsSelectedIntoTheChartAndSurvivesARestart) {
    // The digits are degrees followed by two digits of minutes: "4852" is 48:52, stored as 48 * 60
    // + 52 = 2932, and "00220" is 2:20. North is positive and east negative, so the longitude
    // becomes -140. The last Enter is read by the list, not by a field, and selects the new entry.
    const Keys keys = Keys{screen::kKeyIns} + city_entry_keys("Paris", "4852", 'N', "00220", 'E') +
                      Keys{screen::kKeyEnter};
    ASSERT_TRUE(run_browser(keys));
    EXPECT_EQ(place_text(chart_), "Paris");
    EXPECT_EQ(chart_.latitude, 48 * 60 + 52);
    EXPECT_EQ(chart_.longitude, -(2 * 60 + 20));

    // With the chart's place cleared, the values checked after the second run can only have come
    // from the file.
    chart_ = input::PlaceGroup{};
    screen::headless_begin();
    ASSERT_TRUE(run_browser({screen::kKeyEnter}));
    EXPECT_EQ(place_text(chart_), "Paris");
    EXPECT_EQ(chart_.longitude, -140);
    EXPECT_EQ(screen::headless_text(7, 10, 5), "Paris");
    // Latitude is padded with a blank and longitude with zeros, both to six characters; the
    // hemisphere letter stands in a column of its own.
    EXPECT_EQ(screen::headless_text(7, 54, 6), " 48:52");
    EXPECT_EQ(screen::headless_text(7, 61, 1), "N");
    EXPECT_EQ(screen::headless_text(7, 66, 6), "002:20");
    EXPECT_EQ(screen::headless_text(7, 74, 1), "E");
}

// Forty characters fill the field and leave no room for a terminating null, so the place is read
// back by length. Filling it with 'x' beforehand would show up any character that was not copied.
TEST_F(CityTest, EnterCopiesAFullFortyCharacterPlace) {
    const std::string long_place(40, 'Q');
    write_city_image(city_path(), city_list_of({long_place}));
    std::memset(chart_.place, 'x', sizeof chart_.place);
    ASSERT_TRUE(run_browser({screen::kKeyEnter}));
    EXPECT_EQ(std::string(chart_.place, 40), long_place);
    EXPECT_EQ(chart_.latitude, 60);
    EXPECT_EQ(chart_.longitude, -30);
}

TEST_F(CityTest, EnterOnAnEmptyListSelectsNothing) {
    // No key being left shows that Enter did not close the browser: it read on and was ended by
    // Esc.
    EXPECT_FALSE(run_browser({screen::kKeyEnter, screen::kKeyEsc}));
    EXPECT_EQ(screen::headless_keys_left(), 0u);
}

TEST_F(CityTest, F6EditsTheCurrentEntryInPlace) {
    write_city_image(city_path(), city_list_of({"Rome", "Oslo"}));
    // Down moves to Oslo, and End puts the cursor behind the name so that '!' is appended. The
    // next Enter keeps the latitude, 'S' changes the hemisphere, and two more Enters after its own
    // keep the longitude and its letter. Esc then leaves the list.
    const Keys keys =
        Keys{screen::kKeyDown, screen::kKeyF6, screen::kKeyEnd} + Keys{'!', screen::kKeyEnter} +
        Keys{screen::kKeyEnter, 'S', screen::kKeyEnter, screen::kKeyEnter, screen::kKeyEnter,
             screen::kKeyEsc};
    EXPECT_FALSE(run_browser(keys));
    const CityFileImage image = read_city_image(city_path());
    EXPECT_EQ(chain_places(image, image.header.first), (std::vector<std::string>{"Rome", "Oslo!"}));
    // The hemisphere is kept only as the sign, so turning north into south makes 120 into -120.
    EXPECT_EQ(image.entries[1].place.latitude, -120);
}

// One sequence of keys over a seeded list, with both chains expected in the order of their next
// links from the head. Entries are compared by place alone.
struct ChainCase {
    const char* name;
    std::vector<std::string> seeded;
    Keys keys;  // the browser is still open after them
    std::vector<std::string> list;
    std::vector<std::string> deleted;
    // The lowest index never used so far. Seeding n entries gives n + 1; deleting does not lower
    // it, and an insert raises it only when there is no deleted entry to take over.
    int16_t next_free;
    int marker_row;  // 0: "NO ENTRIES"
};

class CityChains : public CityTest, public ::testing::WithParamInterface<ChainCase> {};

// Only the name matters to the chain checks, so the coordinates are zero.
const Keys kTypeX = city_entry_keys("X", "0000", 'N', "00000", 'W');

// Deleting puts an entry at the head of the deleted chain. In InsReusesTheOldestDeleted, A and
// then B are deleted, giving B, A; Ins takes the tail, A's element, so B stays and next_free is
// still 5, while X goes before the current entry C. '+' takes from the head instead, so B comes
// back before A. Cases with '+' press Del first, because a '+' that opens the session adds the
// chart's place; the last case shows that Del has this effect even on an empty list.
INSTANTIATE_TEST_SUITE_P(
    Operations, CityChains,
    ::testing::Values(
        ChainCase{"InsIntoEmptyList", {}, Keys{screen::kKeyIns} + kTypeX, {"X"}, {}, 2, 7},
        ChainCase{"InsBeforeTheCurrentEntry",
                  {"A", "B"},
                  Keys{screen::kKeyDown, screen::kKeyIns} + kTypeX,
                  {"A", "X", "B"},
                  {},
                  4,
                  8},
        ChainCase{"DelInTheMiddleKeepsTheRow",
                  {"A", "B", "C"},
                  {screen::kKeyDown, screen::kKeyDel},
                  {"A", "C"},
                  {"B"},
                  4,
                  8},
        ChainCase{"DelOfTheLastEntryMovesUp",
                  {"A", "B", "C"},
                  {screen::kKeyDown, screen::kKeyDown, screen::kKeyDel},
                  {"A", "B"},
                  {"C"},
                  4,
                  8},
        ChainCase{"DelOfTheOnlyEntryEmptiesTheList", {"A"}, {screen::kKeyDel}, {}, {"A"}, 2, 0},
        ChainCase{"DeletedChainIsNewestFirst",
                  {"A", "B", "C"},
                  {screen::kKeyDel, screen::kKeyDel},
                  {"C"},
                  {"B", "A"},
                  4,
                  7},
        ChainCase{"InsReusesTheOldestDeleted",
                  {"A", "B", "C", "D"},
                  Keys{screen::kKeyDel, screen::kKeyDel, screen::kKeyIns} + kTypeX,
                  {"X", "C", "D"},
                  {"B"},
                  5,
                  7},
        ChainCase{"PlusRestoresTheNewestBeforeTheCurrent",
                  {"A", "B", "C"},
                  {screen::kKeyDel, screen::kKeyDel, '+'},
                  {"B", "C"},
                  {"A"},
                  4,
                  7},
        ChainCase{"PlusTwiceRestoresBoth",
                  {"A", "B", "C"},
                  {screen::kKeyDel, screen::kKeyDel, '+', '+'},
                  {"A", "B", "C"},
                  {},
                  4,
                  7},
        ChainCase{"SecondPlusWithNothingDeletedDoesNothing",
                  {"A", "B"},
                  {screen::kKeyDel, '+', '+'},
                  {"A", "B"},
                  {},
                  3,
                  7},
        ChainCase{"DelOnAnEmptyListOnlyEndsFirstPlus", {}, {screen::kKeyDel, '+'}, {}, {}, 1, 0}),
    CaseNameField{});

TEST_P(CityChains, LeaveBothChainsSound) {
    const ChainCase& c = GetParam();
    write_city_image(city_path(), city_list_of(c.seeded));
    // The browser waits for the next key with the marker showing; running
    // out of keys leaves it, which closes the file.
    EXPECT_THROW(run_browser(c.keys), screen::KeysExhausted);
    if (c.marker_row == 0) {
        EXPECT_EQ(screen::headless_text(7, 10, 10), "NO ENTRIES");
    } else {
        EXPECT_EQ(screen::headless_text(c.marker_row, 6, 3), "-->");
        // The list has 13 rows, 7 to 19. Checking the others catches an arrow left behind when the
        // marker moved.
        for (int row = 7; row <= 19; ++row) {
            if (row == c.marker_row) continue;
            EXPECT_EQ(screen::headless_text(row, 6, 3), "   ") << "row " << row;
        }
    }
    const CityFileImage image = read_city_image(city_path());
    EXPECT_EQ(chain_places(image, image.header.first), c.list);
    EXPECT_EQ(chain_places(image, image.header.deleted), c.deleted);
    EXPECT_EQ(image.header.next_free, c.next_free);

    // On an empty list row 7 holds "NO ENTRIES", so the blank rows start at 8. Otherwise row 7
    // shows list[0], and rows past the end must be 40 blanks: with A and C left, rows 9 to 19 are
    // blank, so nothing of a longer list may remain on the screen.
    for (int row = 7 + (c.marker_row == 0 ? 1 : 0); row <= 19; ++row) {
        const std::string want = row - 7 < static_cast<int>(c.list.size()) ? c.list[row - 7] : "";
        EXPECT_EQ(screen::headless_text(row, 10, 40), want + std::string(40 - want.size(), ' '))
            << "row " << row;
    }
}

TEST_F(CityTest, FirstPlusAddsTheChartsPlace) {
    write_city_image(city_path(), city_list_of({"A"}));
    chart_ = place_of("Chart Town", -754, 1234);
    // The first '+' opens the entry fields filled from the chart, and kKeepEntry accepts them
    // unchanged. The second '+' finds nothing deleted and must not add the place again.
    EXPECT_FALSE(run_browser(Keys{'+'} + kKeepEntry + Keys{'+', screen::kKeyEsc}));
    const CityFileImage image = read_city_image(city_path());
    // This has to stop the test on failure, since entries[1] exists only if the new entry was
    // written. A is element 1 and the new one element 2, although it comes first in the list.
    ASSERT_EQ(chain_places(image, image.header.first),
              (std::vector<std::string>{"Chart Town", "A"}));
    EXPECT_EQ(image.entries[1].place.latitude, -754);
    EXPECT_EQ(image.entries[1].place.longitude, 1234);
    EXPECT_EQ(image.header.next_free, 3);
}

// Fifteen entries are two more than the 13 rows can show, so the list can scroll in both
// directions.
TEST_F(CityTest, MarkerScrollsTheListAtRows7And19) {
    std::vector<std::string> places;
    for (int i = 1; i <= 15; ++i) places.push_back("City " + std::to_string(i));
    write_city_image(city_path(), city_list_of(places));

    // Twelve Downs reach row 19 without scrolling; the thirteenth scrolls.
    screen::headless_push_keys(Keys(12, screen::kKeyDown));
    EXPECT_THROW(city_select(chart_), screen::KeysExhausted);
    EXPECT_EQ(screen::headless_text(19, 6, 3), "-->");
    EXPECT_EQ(place_on_row(7), "City 1");

    screen::headless_begin();
    // Thirteen Downs make City 14 the current entry. The marker stays on row 19 and the list moves
    // up by one, so City 2 is on top.
    screen::headless_push_keys(Keys(13, screen::kKeyDown));
    EXPECT_THROW(city_select(chart_), screen::KeysExhausted);
    EXPECT_EQ(place_on_row(7), "City 2");
    EXPECT_EQ(place_on_row(19), "City 14");
    EXPECT_EQ(screen::headless_text(19, 6, 3), "-->");

    // From the bottom back to row 7, then one more Up scrolls back.
    screen::headless_begin();
    // Parentheses give 13 copies of the key; braces would make a list of two values.
    Keys keys(13, screen::kKeyDown);
    // Twelve Ups take the marker from row 19 to row 7, from City 14 to City 2, without moving the
    // list.
    keys.insert(keys.end(), 12, screen::kKeyUp);
    screen::headless_push_keys(keys);
    EXPECT_THROW(city_select(chart_), screen::KeysExhausted);
    EXPECT_EQ(screen::headless_text(7, 6, 3), "-->");
    EXPECT_EQ(place_on_row(7), "City 2");

    screen::headless_begin();
    // The vector still holds the earlier 25 keys, so the new run repeats them all before the Up
    // that scrolls City 1 back into view and the Enter that selects it.
    keys.push_back(screen::kKeyUp);
    keys.push_back(screen::kKeyEnter);
    ASSERT_TRUE(run_browser(keys));
    EXPECT_EQ(place_text(chart_), "City 1");
    EXPECT_EQ(place_on_row(7), "City 1");
    EXPECT_EQ(place_on_row(19), "City 13");
}

TEST_F(CityTest, DownPastTheEndStaysOnTheLastEntry) {
    write_city_image(city_path(), city_list_of({"A", "B"}));
    // The first Down reaches B; the other two must neither wrap round to A nor leave the list.
    ASSERT_TRUE(
        run_browser({screen::kKeyDown, screen::kKeyDown, screen::kKeyDown, screen::kKeyEnter}));
    EXPECT_EQ(place_text(chart_), "B");
}

TEST_F(CityTest, F1AndF4LeaveWithoutASelection) {
    write_city_image(city_path(), city_list_of({"A"}));
    chart_ = place_of("Kept", 1, 2);
    EXPECT_FALSE(run_browser({screen::kKeyF1}));
    // F4 opens the print options; ESC there comes back without printing.
    EXPECT_FALSE(run_browser({screen::kKeyDel, screen::kKeyF4, screen::kKeyEsc}));
    // Esc has been read as well, so one Esc in the print options ends the browser too, without a
    // further key in the list.
    EXPECT_EQ(screen::headless_keys_left(), 0u);
    EXPECT_EQ(place_text(chart_), "Kept");
    const CityFileImage image = read_city_image(city_path());
    EXPECT_EQ(chain_places(image, image.header.deleted), (std::vector<std::string>{"A"}));
}

TEST_F(CityTest, F3ClosesTheFileBeforeTheDisplayProgramRuns) {
    write_city_image(city_path(), city_list_of({"A", "B"}));
    core::record.slot_empty[core::current_slot()] = 0;
    // Starting from -1, the code can become 0 only through a caught ProcessExit. If the browser
    // returned in the ordinary way, the check below would fail.
    int code = -1;
    try {
        run_browser({screen::kKeyDel, screen::kKeyF3});
    } catch (const core::ProcessExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(std::string(core::record.next_program), "DISPLAY");
    // F3 leaves by an exception, so the deletion made just before it is on disk only if the file
    // was closed on the way out.
    const CityFileImage image = read_city_image(city_path());
    EXPECT_EQ(chain_places(image, image.header.first), (std::vector<std::string>{"B"}));
    EXPECT_EQ(chain_places(image, image.header.deleted), (std::vector<std::string>{"A"}));
}

TEST_F(CityTest, F2ShowsTheHelpOfTheBrowserAndOfEachField) {
    write_city_image(city_path(), city_list_of({"A"}));
    EXPECT_THROW(run_browser({screen::kKeyF2}), screen::KeysExhausted);
    bool help_shown = false;
    // The message may stand on any row, so the whole screen is searched.
    for (int row = 1; row <= 25; ++row)
        help_shown =
            help_shown || screen::headless_row(row).find("No help found") != std::string::npos;
    EXPECT_TRUE(help_shown);

    // F2 in a field shows its help and goes on editing the same field.
    screen::headless_begin();
    // Esc closes only the help. The '!' then goes into the place field at its first column, in
    // front of the old text, which gives "!A"; the five Enters finish the five fields and the last
    // Esc leaves the list.
    EXPECT_FALSE(
        run_browser(Keys{screen::kKeyF6, screen::kKeyF2, screen::kKeyEsc, '!', screen::kKeyEnter} +
                    Keys{screen::kKeyEnter, screen::kKeyEnter, screen::kKeyEnter, screen::kKeyEnter,
                         screen::kKeyEsc}));
    const CityFileImage image = read_city_image(city_path());
    EXPECT_EQ(chain_places(image, image.header.first), (std::vector<std::string>{"!A"}));
}

TEST_F(CityTest, InsIntoAFullFileIsRefusedAndChangesNothing) {
    // Entries run from index 1 to kLastCityIndex, so this many leave no free element and next_free
    // stands one past the last index.
    std::vector<std::string> places(input::kLastCityIndex, "P");
    write_city_image(city_path(), city_list_of(places));
    const std::vector<unsigned char> before = read_bytes(city_path());
    // KeysExhausted shows that the browser stays open after the refusal and waits for another key.
    EXPECT_THROW(run_browser({screen::kKeyIns}), screen::KeysExhausted);
    EXPECT_EQ(screen::headless_text(3, 6, 21), "The city list is full");
    EXPECT_FALSE(screen::headless_beeps().empty());
    const CityFileImage image = read_city_image(city_path());
    EXPECT_EQ(image.header.next_free, input::kLastCityIndex + 1);
    EXPECT_EQ(chain_places(image, image.header.first).size(), places.size());
    EXPECT_EQ(read_bytes(city_path()).size(), before.size());
}

TEST_F(CityTest, OtherKeysAreIgnored) {
    write_city_image(city_path(), city_list_of({"A"}));
    // Enter must still select A after the three keys, and none of them may beep.
    ASSERT_TRUE(run_browser({'x', screen::kKeyF5, screen::kKeyLeft, screen::kKeyEnter}));
    EXPECT_EQ(place_text(chart_), "A");
    EXPECT_TRUE(screen::headless_beeps().empty());
}

}  // namespace
