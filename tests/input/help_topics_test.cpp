/*
 * Loads single topics from a help file into a virtual array with load_help_topic and compares the
 * stored lines with the expected ones. SetUp points core::record.program_dir at a scratch folder
 * and creates the store; topic() then loads one context and copies its lines out. The store and
 * the open file handle are shared by the topic() calls of a test, so the handle has to be closed
 * and cleared before another load.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/core_record.h"
#include "input/help_topics.h"
#include "input/help_viewer.h"
#include "input/virtual_array.h"
#include "screen/headless.h"
#include "store_scratch.h"

namespace {

// Topic 10 continues with 30, which stands later; topic 40's continuation
// points back to 10, which therefore is never found.
const char* const kFixtureLines[] = {
    ".. fixture help file",
    ".10",
    "ten a",
    ".. a comment does not end a topic",
    "ten b",
    "+30",
    "never shown",
    ".20",
    "twenty",
    ".30",
    "thirty",
    ".",
    "after a bare dot",
    ".40",
    "forty",
    "+10",
    ".50",
    "",
    "after an empty line",
};

// Ends every fixture line with line_end, so the same topics can be read from a CR LF file and from
// an LF file.
std::string joined(const char* line_end) {
    std::string text;
    for (const char* line : kFixtureLines) text += std::string(line) + line_end;
    return text;
}

class HelpTopicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen::headless_begin();
        std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/",
                      scratch.path.c_str());
        store =
            input::varray_create(input::kHelpStoreName, input::kHelpLineSize, input::kHelpStoreSlots);
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override {
        if (help_file != nullptr) std::fclose(help_file);
        input::varray_close(store);
    }
    std::vector<std::string> topic(int16_t context) {
        if (help_file != nullptr) std::fclose(help_file);
        // Cleared so that a load which opens nothing leaves a null pointer; otherwise TearDown
        // would close the old handle a second time.
        help_file = nullptr;
        // The count is the number of lines stored, 0 when there is no topic, and negative when
        // storing failed. A negative count skips the loop and leaves "<failed>" as the sole entry.
        const int count = input::load_help_topic(store, context, help_file);
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i) {
            char element[input::kHelpLineSize];
            if (input::varray_get(store, i, element) < 0) break;
            lines.emplace_back(element);
        }
        if (count < 0) lines.push_back("<failed>");
        return lines;
    }

    // TearDown runs before the members are destroyed, so the help file and the store are closed
    // while this object still exists.
    ScratchFolder scratch;
    input::VirtualArray* store = nullptr;
    std::FILE* help_file = nullptr;
};

struct TopicCase {
    int16_t context;
    std::vector<std::string> lines;
};

TEST_F(HelpTopicTest, TopicsWithCommentsContinuationsAndEnds) {
    // Topic 10 skips the comment, ignores "never shown" after its +30 and takes "thirty" from
    // topic 30, which the bare dot ends. Topic 50 keeps its empty line and runs to the end of the
    // file.
    const std::vector<TopicCase> cases = {
        {10, {"ten a", "ten b", "thirty"}}, {20, {"twenty"}}, {30, {"thirty"}}, {40, {"forty"}},
        {50, {"", "after an empty line"}},  {99, {}},
    };
    for (const char* line_end : {"\r\n", "\n"}) {
        write_text_file("VORNEL.HLP", joined(line_end));
        for (const TopicCase& c : cases)
            EXPECT_EQ(topic(c.context), c.lines)
                << "context " << c.context << (line_end[0] == '\r' ? " CR LF" : " LF");
    }
}

TEST_F(HelpTopicTest, LongLinesAreReadInPiecesOfFiftyNineCharacters) {
    // A line of exactly 59 characters fills a piece before its end is reached, so the line end
    // comes as an empty element of its own. The 120 characters of longer split into 59, 59 and 2,
    // while 58 still fit in one element.
    const std::string exact(59, 'a');
    const std::string longer = std::string(59, 'b') + std::string(59, 'c') + "dd";
    const std::string fitting(58, 'e');
    write_text_file("vornel.hlp", ".1\r\n" + exact + "\r\n" + longer + "\r\n" + fitting + "\r\n");
    EXPECT_EQ(topic(1), (std::vector<std::string>{exact, "", std::string(59, 'b'),
                                                  std::string(59, 'c'), "dd", fitting}));
}

TEST_F(HelpTopicTest, CraftedNumbersAndMarksAreHarmless) {
    write_text_file("VORNEL.HLP",
                    ".99999999999999999999999\r\nhuge\r\n.7\r\nseven\r\n+\r\n.x\r\n.7\r\nagain\r\n+"
                    "99999999999999\r\n");
    // The bare + leads nowhere and the first .7 wins, so "again" is not loaded. Neither the
    // oversized number nor .x is taken for context -1.
    EXPECT_EQ(topic(7), (std::vector<std::string>{"seven"}));
    EXPECT_EQ(topic(-1), (std::vector<std::string>{}));
}

TEST_F(HelpTopicTest, MissingFileIsReportedOnTheMessageLine) {
    // An absent file counts as 0 lines, not as a failure: "<failed>" would make the list
    // non-empty.
    EXPECT_TRUE(topic(10).empty());
    EXPECT_NE(screen::headless_row(3).find("Cannot find help file"), std::string::npos);
    EXPECT_EQ(help_file, nullptr);
}

TEST_F(HelpTopicTest, AFifoIsReportedWithoutWaitingForAWriter) {
    // Opening a FIFO for reading normally blocks until a writer opens it, so a loader that simply
    // opened the name would hang here.
    ASSERT_EQ(mkfifo((scratch.path + "/VORNEL.HLP").c_str(), 0644), 0);
    EXPECT_TRUE(topic(10).empty());
    EXPECT_NE(screen::headless_row(3).find("VORNEL.HLP is a FIFO, not a regular file"),
              std::string::npos);
    EXPECT_EQ(help_file, nullptr);
}

TEST_F(HelpTopicTest, TopicBeyondTheStoresReachFailsToStore) {
    std::string text = ".5\n";
    for (int i = 0; i < 600; ++i) text += "line " + std::to_string(i) + "\n";
    write_text_file("VORNEL.HLP", text);
    EXPECT_EQ(topic(5).back(), "<failed>");
}

TEST_F(HelpTopicTest, ShippedFileHasATopicForEveryContext) {
    std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s/data/",
                  VORNEL_SOURCE_DIR);
    for (int16_t context = 1001; context <= 1040; ++context) {
        const std::vector<std::string> lines = topic(context);
        // Has to stop the test on an empty list, because back() below needs at least one element.
        ASSERT_FALSE(lines.empty()) << "context " << context;
        EXPECT_NE(lines.back(), "<failed>") << "context " << context;
        EXPECT_GE(lines.size(), 3u) << "context " << context;
        for (const std::string& line : lines)
            EXPECT_LT(line.size(), 59u)
                << "context " << context << " would show a split line: " << line;
    }
}

}  // namespace
