/*
 * Tests the single-line editor, first by itself through a table of edits and then inside the text
 * field that uses it. line_edit changes the caller's buffer and cursor in place and returns the
 * first key it does not use itself. text_field turns the result into a change flag and decides
 * which keys may leave. The insert mode outlives a field, so the last test follows it from one
 * field into the next.
 */
#include <cstring>
#include <string>

#include "input/date_time_fields.h"
#include "input/editor_state.h"
#include "input/line_edit.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/case_names.h"

namespace {

struct LineCase {
    const char* name;
    const char* start;
    uint16_t cursor;
    bool insert_mode;
    std::vector<uint16_t> keys;  // Enter is appended
    const char* expected;
    // The cursor may be equal to the width, one place after the last cell.
    uint16_t expected_cursor;
    bool modified;
};

class LineEditTest : public FormsTest, public ::testing::WithParamInterface<LineCase> {};

constexpr int kWidth = 6;

TEST_P(LineEditTest, EditsTheTextAsTyped) {
    const LineCase& c = GetParam();
    // The text has a fixed width and no terminator when full: "abcdef" fills all six bytes. A
    // shorter text ends at the zeros set here.
    char text[kWidth] = {};
    std::memcpy(text, c.start, std::min<std::size_t>(std::strlen(c.start), kWidth));
    // The draw request travels as a flag in the cursor argument. The editor returns the bare
    // position, which is why the expected cursor has no flag.
    uint16_t cursor = c.cursor | input::kDrawField;
    input::editor.modified = false;
    screen::headless_push_keys(c.keys + std::vector<uint16_t>{screen::kKeyEnter});
    uint16_t key = input::line_edit(5, 10, kWidth, cursor, c.insert_mode, "abcdefghijXYZ ", text);
    EXPECT_EQ(key, screen::kKeyEnter);
    // strnlen stops at the width, since a full field has no terminating zero.
    EXPECT_EQ(std::string(text, strnlen(text, kWidth)), c.expected);
    EXPECT_EQ(cursor, c.expected_cursor);
    EXPECT_EQ(input::editor.modified, c.modified);
    EXPECT_EQ(screen::headless_text(5, 10, kWidth),
              (std::string(c.expected) + "      ").substr(0, kWidth));
}

// Overtyping "ab" at position 4 fills cells 2 and 3 with blanks, giving "ab  X". Inserting into a
// full field pushes out the last letter. Typing at the width is swallowed: the key is not returned
// and the text does not count as modified. In the last case End and Left reach position 3, where X
// goes before 'd'; Home then puts Y in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditTest,
    ::testing::Values(
        LineCase{"insert_in_middle", "abcd", 2, true, {'X'}, "abXcd", 3, true},
        LineCase{"overtype_in_middle", "abcd", 2, false, {'X'}, "abXd", 3, true},
        LineCase{"overtype_past_end_fills_gap", "ab", 4, false, {'X'}, "ab  X", 5, true},
        LineCase{"insert_into_full_field_drops_last", "abcdef", 1, true, {'X'}, "aXbcde", 2, true},
        LineCase{"typing_at_width_is_ignored", "abcdef", 6, true, {'X'}, "abcdef", 6, false},
        LineCase{"backspace_at_start_changes_nothing",
                 "abc",
                 0,
                 true,
                 {screen::kKeyBackspace},
                 "abc",
                 0,
                 false},
        LineCase{"backspace_deletes_left", "abc", 2, true, {screen::kKeyBackspace}, "ac", 1, true},
        LineCase{"del_removes_under_cursor", "abc", 0, true, {screen::kKeyDel}, "bc", 0, true},
        LineCase{"del_at_end_does_nothing", "abc", 3, true, {screen::kKeyDel}, "abc", 3, false},
        LineCase{"right_stops_after_last_cell",
                 "ab",
                 0,
                 true,
                 {screen::kKeyRight, screen::kKeyRight, screen::kKeyRight, screen::kKeyRight,
                  screen::kKeyRight, screen::kKeyRight, screen::kKeyRight},
                 "ab",
                 6,
                 false},
        LineCase{"home_end_left",
                 "abcd",
                 2,
                 true,
                 {screen::kKeyEnd, screen::kKeyLeft, 'X', screen::kKeyHome, screen::kKeyLeft, 'Y'},
                 "YabcXd",
                 1,
                 true}),
    CaseNameField{});

TEST_F(FormsTest, LineEditReturnsKeysItDoesNotConsume) {
    char text[8] = "ab";
    for (uint16_t key : {uint16_t(screen::kKeyEsc), uint16_t('q'), uint16_t(screen::kKeyPgUp),
                         uint16_t(screen::kKeyF2)}) {
        // The cursor is an in-out argument, so each key gets a fresh one. 'q' comes back because
        // it is not among the allowed characters "ab".
        uint16_t cursor = 0;
        screen::headless_push_key(key);
        EXPECT_EQ(input::line_edit(1, 1, 8, cursor, true, "ab", text), key);
    }
    EXPECT_STREQ(text, "ab");
}

TEST_F(FormsTest, TextFieldFlagsChangesAndLeavesOnlyOnLeaveKeys) {
    char name[40] = "Ann";
    core::record.text_field_changed = 0;
    // PgUp comes back from the line editor, but it is no leave key here: it sounds the alarm and
    // editing goes on, so the 'e' still lands after "Ann".
    screen::headless_push_keys({screen::kKeyEnd, screen::kKeyPgUp, 'e', screen::kKeyDown});
    EXPECT_EQ(input::text_field(6, 26, 40, name), screen::kKeyDown);
    EXPECT_STREQ(name, "Anne");
    EXPECT_EQ(core::record.text_field_changed, 1);
    EXPECT_EQ(error_alarms(), 1u);                                       // PgUp
    EXPECT_EQ(screen::headless_text(22, 64, 10), std::string(10, ' '));  // label erased

    core::record.text_field_changed = 0;
    // Moving the cursor without typing must not raise the flag.
    screen::headless_push_keys({screen::kKeyHome, screen::kKeyEnter});
    EXPECT_EQ(input::text_field(6, 26, 40, name), screen::kKeyEnter);
    EXPECT_EQ(core::record.text_field_changed, 0);
}

TEST_F(FormsTest, InsertModeCarriesOverToTheNextTextField) {
    char first[40] = "abc";
    char second[40] = "xyz";
    // The script ends inside the field, because leaving it would erase the label that is checked
    // next.
    EXPECT_FALSE(run_keys({screen::kKeyIns}, [&] { input::text_field(6, 26, 40, first); }));
    EXPECT_EQ(screen::headless_text(22, 64, 10), "INSERT OFF");
    screen::headless_push_key(screen::kKeyEnter);
    input::text_field(6, 26, 40, first);

    EXPECT_FALSE(run_keys({'Q'}, [&] { input::text_field(11, 26, 40, second); }));
    EXPECT_EQ(screen::headless_text(22, 64, 10), "INSERT OFF");
    // In insert mode the result would be "Qxyz". The edit is already in the caller's buffer
    // although the field has not been left.
    EXPECT_EQ(std::string(second), "Qyz");
    EXPECT_EQ(screen::headless_attribute(11, 26), input::editor.edit_attribute);
}

}  // namespace
