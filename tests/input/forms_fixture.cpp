/*
 * Gives each forms test a temporary working directory, a reset screen and a default record, and
 * supplies the helpers that read the screen, count error tones and build key lists. SetUp and
 * TearDown must stay paired, because the working directory belongs to the whole process.
 */
#include "tests/input/forms_fixture.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/process.h"
#include "input/editor_state.h"
#include "input/input_program.h"
#include "screen/windows.h"

void FormsTest::SetUp() {
    char buffer[PATH_MAX];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    old_directory_ = buffer;
    // mkdtemp writes the name it made over the X's, so this must be a writable array.
    char pattern[] = "/tmp/vornel-forms-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    ASSERT_EQ(chdir(directory_.c_str()), 0);
    screen::headless_begin();
    core::set_exit_trap(true);
    input::install_input_program();
    build_default_record(core::record);
    screen::apply_colours();
    input::editor.insert_mode = true;
    input::editor.mask_set = input::MaskSet::kLong;
}

void FormsTest::TearDown() {
    // Goes back first, so that the process never stands in a deleted directory, where the next
    // getcwd would fail.
    ASSERT_EQ(chdir(old_directory_.c_str()), 0);
    std::filesystem::remove_all(directory_);
}

bool FormsTest::screen_shows(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (screen::headless_row(row).find(text) != std::string::npos) return true;
    return false;
}

std::string FormsTest::text_at(int row, int column) {
    // Reads up to column 75: from column 9 that is 67 characters. An all-blank text becomes empty.
    std::string text = screen::headless_text(row, column, 76 - column);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::size_t FormsTest::error_alarms() {
    std::size_t count = 0;
    for (const screen::Beep& beep : screen::headless_beeps())
        if (beep.frequency == 650) ++count;
    return count;
}

std::vector<uint16_t> keys_of(const std::string& text) {
    std::vector<uint16_t> keys;
    // unsigned char keeps codes above 127 from being sign-extended into other key values.
    for (unsigned char c : text) keys.push_back(c);
    return keys;
}

std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string FieldMoveName::key_name(const std::vector<uint16_t>& keys) {
    const struct {
        const std::vector<uint16_t>& keys;
        const char* name;
    } names[] = {{kUp, "Up"},
                 {kDown, "Down"},
                 {kEnter, "Enter"},
                 {kLeftAtStart, "LeftAtStart"},
                 {kRightAtEnd, "RightAtEnd"}};
    for (const auto& entry : names)
        if (entry.keys == keys) return entry.name;
    // Unlisted keys are named by their count alone, so two such cases from one field could clash,
    // and GoogleTest needs unique names.
    return "Keys" + std::to_string(keys.size());
}
