/*
 * Runs input::choose_environment over scripted keys on a headless screen and checks the file name
 * it gives back, the text and colours it draws and the beeps it sounds. A test normally writes
 * .COR files and builds the file list with list_files(), then calls choose(). When the keys run
 * out the selector is left by an exception, so the screen can be examined in the middle of its
 * work. The record, the file list and the help context are shared program state: SetUp builds the
 * record afresh, TearDown closes the list and resets the context.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/process.h"
#include "input/environments.h"
#include "input/filesel.h"
#include "input/help_viewer.h"
#include "input/input_program.h"
#include "input/work_buffer.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "screen/windows.h"
#include "store_scratch.h"

namespace {

// A printable key has its character's code, so text turns into keys one for one. Special keys such
// as Enter are joined on with the operator below.
std::vector<uint16_t> typed(const std::string& text) {
    return std::vector<uint16_t>(text.begin(), text.end());
}

// The left side is taken by value and extended, so the caller's own vector stays as it was. A bare
// brace list cannot be an operand of +, which is why the tests spell out
// std::vector<uint16_t>{...}.
std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Adds one for a beep at 1200 and nothing for another frequency. A test that wants complete
// silence therefore looks at headless_beeps() itself.
std::size_t error_alarms() {
    std::size_t count = 0;
    for (const screen::Beep& beep : screen::headless_beeps()) count += beep.frequency == 1200;
    return count;
}

// Text of blanks alone gives npos, and npos + 1 wraps to 0, so the whole string is erased and ""
// comes back.
std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Names stand nine cells wide from column 13. The list fills rows 8 to 19, so row 8 is the first
// visible name.
std::string name_row(int row) {
    return trimmed(screen::headless_text(row, 13, 9));
}

class SelectorTest : public ::testing::Test {
  protected:
    // The default record has to be there before the colours are applied, since colour() later
    // compares screen attributes with the colours in that same record.
    void SetUp() override {
        screen::headless_begin();
        build_default_record(core::record);
        input::install_input_program();
        screen::apply_colours();
    }
    // The list and the help context outlive the fixture object; left alone they would carry over
    // into the next test.
    void TearDown() override {
        input::close_file_list();
        input::set_help_context(0);
    }
    // An empty list of names still builds a file list, one without entries. The ASSERT inside
    // leaves just this helper when it fails; the test that called it goes on.
    void list_files(const std::vector<std::string>& names) {
        // One byte is enough to be listed, but it is no environment: a test that needs the
        // contents writes a real record over it.
        for (const std::string& name : names) write_text_file(name + ".COR", "x");
        std::vector<std::string> arguments = {"INPUT.X", "-F", "*.COR", "-A"};
        std::vector<char*> argv;
        // argv points into the strings of arguments, so that vector must be complete before this
        // loop and must live until the call returns.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        ASSERT_TRUE(input::build_file_list(static_cast<int>(argv.size()), argv.data()));
    }
    // Runs the selector over the keys; false when they ran out first.
    bool choose(const std::vector<uint16_t>& keys, bool save_mode, bool& chosen) {
        screen::headless_push_keys(keys);
        try {
            // On KeysExhausted this assignment never happens: chosen keeps the value the test gave
            // it, and what the last key drew is still on the screen.
            chosen = input::choose_environment(name, save_mode);
            return true;
        } catch (const screen::KeysExhausted&) {
            return false;
        }
    }
    uint8_t colour(int category) const {
        return static_cast<uint8_t>(core::record.colours[category]);
    }

    ScratchFolder scratch;
    // Receives the file name with its extension, as in "smith.COR". Several runs in one test share
    // the buffer.
    char name[input::kEnvironmentFileNameSize] = {};
};

TEST_F(SelectorTest, ScreenTextsByMode) {
    list_files({});
    // Starts as true so that the false after Esc is known to come from the selector.
    bool chosen = true;
    ASSERT_TRUE(choose({screen::kKeyEsc}, true, chosen));
    EXPECT_FALSE(chosen);
    EXPECT_EQ(screen::headless_text(7, 26, 31), "SAVE VORNEL ENVIRONMENT TO DISK");
    EXPECT_EQ(trimmed(screen::headless_text(12, 26, 40)), "      [INS] to create new file");
    EXPECT_EQ(trimmed(screen::headless_text(14, 26, 40)), "      [ESC] to abort to MAIN MENU");
    // The two cells are opposite corners round the list: rows 8 to 19 lie between 7 and 20, the
    // name columns 13 to 21 between 11 and 23.
    EXPECT_EQ(screen::headless_character(7, 11), 0xC9);
    EXPECT_EQ(screen::headless_character(20, 23), 0xBC);

    ASSERT_TRUE(choose({screen::kKeyEsc}, false, chosen));
    EXPECT_EQ(screen::headless_text(7, 26, 35), "RECALL VORNEL ENVIRONMENT FROM DISK");
    EXPECT_EQ(trimmed(screen::headless_text(10, 26, 40)), "Select one of the above files ...");
    EXPECT_EQ(trimmed(screen::headless_text(11, 26, 40)), "Press [ENTER] to pick selected file");
    EXPECT_EQ(trimmed(screen::headless_text(12, 26, 40)), "      [DEL] to erase selected file");
}

TEST_F(SelectorTest, EmptyListRefusesEnterAndDelAndSavesANewName) {
    list_files({});
    bool chosen = false;
    // Neither key may end the selector when there is nothing to pick, so the expected outcome is
    // running out of keys, with one alarm for Enter and one for Del.
    ASSERT_FALSE(choose({screen::kKeyEnter, screen::kKeyDel}, true, chosen));
    EXPECT_EQ(name_row(8), "<EMPTY>");
    EXPECT_EQ(error_alarms(), 2u);

    // A context set beforehand lets the last line of the test show that the prompt put it back;
    // set_help_context returns the value it replaces.
    input::set_help_context(1001);

    ASSERT_TRUE(choose(std::vector<uint16_t>{screen::kKeyIns} + typed("smith") +
                           std::vector<uint16_t>{screen::kKeyEnter},
                       true, chosen));
    EXPECT_TRUE(chosen);
    // The buffer keeps the case as typed, while the list is asked for the name in capitals. A
    // result of 0 from find_entry means not listed.
    EXPECT_STREQ(name, "smith.COR");
    EXPECT_EQ(trimmed(screen::headless_text(19, 26, 18)), "Filename: smith");
    EXPECT_NE(input::find_entry("SMITH"), 0);
    EXPECT_EQ(input::set_help_context(0), 1001);
}

TEST_F(SelectorTest, RecallModeIgnoresInsSilently) {
    list_files({"ALPHA"});
    bool chosen = false;
    ASSERT_TRUE(choose({screen::kKeyIns, screen::kKeyEnter}, false, chosen));
    EXPECT_TRUE(chosen);
    EXPECT_STREQ(name, "ALPHA.COR");
    // Checks for no beep of any frequency, which is stricter than counting alarms. Row 19 is where
    // the file name prompt would have appeared.
    EXPECT_TRUE(screen::headless_beeps().empty());
    EXPECT_EQ(trimmed(screen::headless_text(19, 26, 10)), "");
}

TEST_F(SelectorTest, HighlightFollowsUpAndDownWithinTheList) {
    list_files({"A1", "B2", "C3"});
    bool chosen = false;
    // Two Downs reach C3, the third has nowhere to go, and Up then gives B2. If the third were
    // counted past the end, Up would land on C3 instead.
    ASSERT_FALSE(choose({screen::kKeyDown, screen::kKeyDown, screen::kKeyDown, screen::kKeyUp},
                        false, chosen));
    EXPECT_EQ(name_row(8), "A1");
    EXPECT_EQ(name_row(9), "B2");
    EXPECT_EQ(name_row(10), "C3");
    EXPECT_EQ(screen::headless_attribute(9, 13), colour(core::kSelectedItems));
    EXPECT_EQ(screen::headless_attribute(8, 13), colour(core::kNormalText));
    EXPECT_EQ(screen::headless_attribute(10, 13), colour(core::kNormalText));
    EXPECT_EQ(error_alarms(), 0u) << "moving past the end is silent";

    // Up on the first name stays there, so the Down after it gives B2.
    ASSERT_TRUE(choose({screen::kKeyUp, screen::kKeyDown, screen::kKeyEnter}, false, chosen));
    EXPECT_STREQ(name, "B2.COR");
}

TEST_F(SelectorTest, LongListScrollsAtBothEdges) {
    std::vector<std::string> names;
    // The leading zero makes alphabetical and numeric order agree; without it N10 would sort
    // before N2.
    for (int i = 1; i <= 14; ++i)
        names.push_back("N" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    list_files(names);
    // Twelve Downs from N01 reach N13. The window has twelve rows, so it moves by one and shows
    // N02 to N13.
    std::vector<uint16_t> keys(12, screen::kKeyDown);
    keys.push_back(screen::kKeyEnter);
    bool chosen = false;
    ASSERT_TRUE(choose(keys, false, chosen));
    EXPECT_STREQ(name, "N13.COR");
    EXPECT_EQ(name_row(8), "N02");
    EXPECT_EQ(name_row(19), "N13");

    // Thirteen Downs reach N14 with N03 at the top; thirteen Ups then go back to N01 and pull the
    // window up with them to N01 to N12.
    keys.assign(13, screen::kKeyDown);
    keys.insert(keys.end(), 13, screen::kKeyUp);
    keys.push_back(screen::kKeyEnter);
    ASSERT_TRUE(choose(keys, false, chosen));
    EXPECT_STREQ(name, "N01.COR");
    EXPECT_EQ(name_row(8), "N01");
    EXPECT_EQ(name_row(19), "N12");
}

TEST_F(SelectorTest, DelErasesTheFileAndShowsTheListAgain) {
    list_files({"KEEP", "LOST"});
    bool chosen = true;
    // Del acts at once, without a confirming key, and goes back to the list; the Esc after it ends
    // the selector.
    ASSERT_TRUE(choose({screen::kKeyDown, screen::kKeyDel, screen::kKeyEsc}, false, chosen));
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(std::filesystem::exists("LOST.COR"));
    EXPECT_TRUE(std::filesystem::exists("KEEP.COR"));
    EXPECT_EQ(name_row(8), "KEEP");
    // The row LOST stood on must be blanked when the shorter list is drawn, or the old name would
    // still be readable.
    EXPECT_EQ(name_row(9), "");
    EXPECT_EQ(input::find_entry("LOST"), 0);
}

TEST_F(SelectorTest, DelOnAFileNamedInAnotherCaseErasesIt) {
    list_files({"lower"});
    bool chosen = true;
    ASSERT_TRUE(choose({screen::kKeyDel, screen::kKeyEsc}, false, chosen));
    // Asks for the spelling the file was written with. Where the file system tells cases apart, a
    // look for LOWER.COR would find nothing even if the erasing had failed.
    EXPECT_FALSE(std::filesystem::exists("lower.COR"));
    EXPECT_EQ(name_row(8), "<EMPTY>");
}

TEST_F(SelectorTest, NameAlreadyListedIsNotAddedTwice) {
    list_files({"SMITH"});
    bool chosen = false;
    // The prompt starts from the highlighted name; overtype replaces it.
    ASSERT_TRUE(choose(std::vector<uint16_t>{screen::kKeyIns} + typed("smith") +
                           std::vector<uint16_t>{screen::kKeyEnter},
                       true, chosen));
    EXPECT_STREQ(name, "smith.COR");
    // With a second entry Down would have moved to it; the empty row 9 shows that "smith" and
    // SMITH count as one name.
    ASSERT_TRUE(choose({screen::kKeyDown, screen::kKeyEsc}, false, chosen));
    EXPECT_EQ(name_row(8), "SMITH");
    EXPECT_EQ(name_row(9), "");
}

// The highlighted name is a suggestion: the first character typed or a first
// Backspace takes it away whole; a key that moves keeps it for editing, in
// overtype.
TEST_F(SelectorTest, PromptStartsFromTheHighlightedNameAsASuggestion) {
    struct Case {
        const char* listed;
        std::vector<uint16_t> keys;
        const char* saved;
    };
    // Right moves from the J to the O, so A gives JANES; End goes behind the S, so 2 is added. F2
    // opens the help and Esc closes it, which is no edit: the B after them still replaces JONES
    // whole.
    const Case cases[] = {
        {"EINSTEIN", typed("MUMBAI"), "MUMBAI.COR"},
        {"EINSTEIN", std::vector<uint16_t>{screen::kKeyBackspace} + typed("ulm"), "ulm.COR"},
        {"JONES", std::vector<uint16_t>{screen::kKeyRight} + typed("A"), "JANES.COR"},
        {"JONES", std::vector<uint16_t>{screen::kKeyEnd} + typed("2"), "JONES2.COR"},
        {"JONES", {screen::kKeyF2, screen::kKeyEsc, 'B'}, "B.COR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        list_files({c.listed});
        bool chosen = false;
        ASSERT_TRUE(choose(std::vector<uint16_t>{screen::kKeyIns} + c.keys +
                               std::vector<uint16_t>{screen::kKeyEnter},
                           true, chosen));
        EXPECT_STREQ(name, c.saved);
        // Cuts the four characters of ".COR" from the expected name, because the prompt shows the
        // name without extension.
        EXPECT_EQ(trimmed(screen::headless_text(19, 26, 20)),
                  "Filename: " + std::string(c.saved, std::strlen(c.saved) - 4));
        // The next round lists *.COR again. With EINSTEIN.COR still there, JONES would not be the
        // first name and so not the suggestion.
        std::remove((std::string(c.listed) + ".COR").c_str());
    }
}

TEST_F(SelectorTest, PromptRefusesEmptyAndBlankNames) {
    list_files({});
    bool chosen = false;
    // Empty; then "ab" with a gap typed past its end ("ab c"), refused; the
    // c and the blank taken back, accepted.
    const std::vector<uint16_t> keys =
        std::vector<uint16_t>{screen::kKeyIns, screen::kKeyEnter} + typed("ab") +
        std::vector<uint16_t>{screen::kKeyRight,     'c',
                              screen::kKeyEnter,     screen::kKeyBackspace,
                              screen::kKeyBackspace, screen::kKeyEnter};
    ASSERT_TRUE(choose(keys, true, chosen));
    EXPECT_TRUE(chosen);
    EXPECT_STREQ(name, "ab.COR");
    // One alarm for the empty name and one for the name with a gap; Right past the end and the two
    // Backspaces are silent.
    EXPECT_EQ(error_alarms(), 2u);
}

TEST_F(SelectorTest, EscInThePromptReturnsToTheList) {
    list_files({});
    bool chosen = true;
    // The first Esc ends the prompt alone, the second the selector. The x typed before them must
    // not reach the list.
    ASSERT_TRUE(choose(std::vector<uint16_t>{screen::kKeyIns} + typed("x") +
                           std::vector<uint16_t>{screen::kKeyEsc, screen::kKeyEsc},
                       true, chosen));
    EXPECT_FALSE(chosen);
    EXPECT_EQ(input::find_entry("X"), 0);
}

TEST_F(SelectorTest, PromptSetsItsHelpContext) {
    list_files({});
    bool chosen = false;
    // The run breaks off inside the prompt, so the prompt's context is still in force and the next
    // call returns it. A prompt that ends normally restores the earlier one.
    ASSERT_FALSE(choose({screen::kKeyIns}, true, chosen));
    EXPECT_EQ(input::set_help_context(0), 1038);
}

// Beside the list, the highlighted file's client, chart kind and date of
// birth, so that a client is found by name.
TEST_F(SelectorTest, TheHighlightedFileSaysWhichClientItHolds) {
    // All four start as one-byte files. Three are overwritten with records below; DDD stays as it
    // is and serves as the unreadable one.
    list_files({"AAA", "BBB", "CCC", "DDD"});
    // One copy is altered step by step and written after each step, so BBB and CCC inherit
    // whatever is not set again.
    core::CoreRecord saved = core::record;
    saved.slot_empty[0] = 0;
    std::snprintf(saved.chart_input[0].name, sizeof saved.chart_input[0].name, "Albert Einstein");
    saved.chart_input[0].year = 1879;
    saved.chart_input[0].month = 3;
    saved.chart_input[0].day = 14;
    saved.chart_type = core::kTransit;
    saved.event_year = 2025;
    ASSERT_TRUE(core::write_core_file("AAA.COR", core::kCoreRecordSize, &saved));
    saved.chart_type = core::kComparative;
    std::snprintf(saved.chart_input[1].name, sizeof saved.chart_input[1].name, "Mileva Maric");
    ASSERT_TRUE(core::write_core_file("BBB.COR", core::kCoreRecordSize, &saved));
    // The name and birth date are still in the record, but a slot marked empty must be reported as
    // no chart.
    saved.slot_empty[0] = 1;
    ASSERT_TRUE(core::write_core_file("CCC.COR", core::kCoreRecordSize, &saved));
    // Joins the three summary rows with bars, so that blank rows show: "No chart||" also proves
    // that nothing is left over from the file before.
    const auto summary = [] {
        return trimmed(screen::headless_text(16, 26, 50)) + "|" +
               trimmed(screen::headless_text(17, 26, 50)) + "|" +
               trimmed(screen::headless_text(18, 26, 50));
    };
    bool chosen = false;
    // No key at all: the first file's summary must be drawn before the selector waits for one.
    ASSERT_FALSE(choose({}, false, chosen));
    EXPECT_EQ(summary(), "Client: Albert Einstein|Chart:  Transit chart 2025|Born:   03/14/1879");
    ASSERT_FALSE(choose({screen::kKeyDown}, false, chosen));
    EXPECT_EQ(summary(),
              "Client: Albert Einstein|Chart:  Comparison with Mileva Maric|Born:   03/14/1879");
    ASSERT_FALSE(choose({screen::kKeyDown, screen::kKeyDown}, false, chosen));
    EXPECT_EQ(summary(), "No chart||");
    ASSERT_FALSE(choose({screen::kKeyDown, screen::kKeyDown, screen::kKeyDown}, false, chosen));
    EXPECT_EQ(summary(), "Not a readable environment file||");
}

TEST_F(SelectorTest, UnknownKeySoundsTheAlarm) {
    list_files({"A"});
    bool chosen = false;
    ASSERT_TRUE(choose({'q', screen::kKeyEsc}, false, chosen));
    EXPECT_EQ(error_alarms(), 1u);
}

TEST_F(SelectorTest, SaveAndRecallRoundTrip) {
    list_files({});
    bool chosen = false;
    ASSERT_TRUE(choose(std::vector<uint16_t>{screen::kKeyIns} + typed("client") +
                           std::vector<uint16_t>{screen::kKeyEnter},
                       true, chosen));
    std::snprintf(core::record.chart_input[0].name, sizeof core::record.chart_input[0].name, "%s",
                  "Ann Client");
    core::record.chart_input[0].year = 1970;
    // The selector hands back a name and no more; writing and reading the record is the caller's
    // part, done here by the test.
    ASSERT_TRUE(write_core_file(name, core::kCoreRecordSize, &core::record));

    // Changes the record in memory, so that the old values can come back only from the file.
    std::snprintf(core::record.chart_input[0].name, sizeof core::record.chart_input[0].name, "%s",
                  "Someone Else");
    core::record.chart_input[0].year = 2001;
    ASSERT_TRUE(choose({screen::kKeyEnter}, false, chosen));
    ASSERT_TRUE(chosen);
    // The file was saved as client.COR, yet the list returns it in capitals. read_core_file has to
    // find it under that name too.
    EXPECT_STREQ(name, "CLIENT.COR");
    ASSERT_TRUE(read_core_file(name, core::kCoreRecordSize, &core::record));
    EXPECT_STREQ(core::record.chart_input[0].name, "Ann Client");
    EXPECT_EQ(core::record.chart_input[0].year, 1970);
}

TEST_F(SelectorTest, WithoutAListStoreANewNameCanStillBeSaved) {
    // No list is built here. The new name must be accepted although there is no list to add it to.
    input::close_file_list();
    bool chosen = false;
    ASSERT_TRUE(choose(std::vector<uint16_t>{screen::kKeyIns} + typed("solo") +
                           std::vector<uint16_t>{screen::kKeyEnter},
                       true, chosen));
    EXPECT_TRUE(chosen);
    EXPECT_STREQ(name, "solo.COR");
}

// Takes the place of malloc behind work_buffer_allocate, so that the prompt's request for its
// buffer fails.
void* no_memory(std::size_t) {
    return nullptr;
}

TEST_F(SelectorTest, PromptWithoutMemoryIsAFatalError) {
    list_files({});
    // With the trap set, ending the process throws ProcessExit instead, so the test survives and
    // can read the error page.
    core::set_exit_trap(true);
    input::work_buffer_allocate = no_memory;
    screen::headless_push_keys({screen::kKeyIns});
    // No exit has happened while this is still -1; the fatal error itself ends with code 0.
    int code = -1;
    try {
        input::choose_environment(name, true);
    } catch (const core::ProcessExit& exit) {
        code = exit.code;
    }
    // Allocator and trap are global, so both are put back before the checks; later tests would
    // otherwise run without memory.
    input::work_buffer_allocate = std::malloc;
    core::set_exit_trap(false);
    EXPECT_EQ(code, 0);
    const std::string page = page_text();
    EXPECT_NE(page.find("FATAL ERROR: MALLOC FAILURE"), std::string::npos) << page;
    EXPECT_NE(page.find("File filesel line 112"), std::string::npos) << page;
}

}  // namespace
