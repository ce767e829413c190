// Shared by the forms and editor tests: a fresh default record, the headless
// terminal, the input program's hooks and a working directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/headless.h"
#include "screen/video.h"

class FormsTest : public ::testing::Test {
  public:
    static bool screen_shows(const std::string& text);
    // The row's text from column to the inside of the work window's right
    // edge, trailing blanks removed.
    static std::string text_at(int row, int column);
    static std::size_t error_alarms();

  protected:
    void SetUp() override;
    void TearDown() override;

    // Queues the keys and runs body until it returns or the keys run out;
    // true when it returned on its own.
    template <typename Body>
    bool run_keys(const std::vector<uint16_t>& keys, Body body) {
        screen::headless_push_keys(keys);
        try {
            body();
            return true;
        } catch (const screen::KeysExhausted&) {
            return false;
        }
    }

  private:
    std::string directory_;
    std::string old_directory_;
};

// One key per character.
std::vector<uint16_t> keys_of(const std::string& text);
std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b);

// Keys of the navigation tables: each leaves a field, the sideways ones
// from the edge of its text.
inline const std::vector<uint16_t> kUp = {screen::kKeyUp};
inline const std::vector<uint16_t> kDown = {screen::kKeyDown};
inline const std::vector<uint16_t> kEnter = {screen::kKeyEnter};
inline const std::vector<uint16_t> kLeftAtStart = {screen::kKeyLeft};
inline const std::vector<uint16_t> kRightAtEnd = {screen::kKeyEnd, screen::kKeyRight};

// The name of a navigation case, by the field it leaves and the key of the
// table above: "Field3_Up".
struct FieldMoveName {
    template <typename Move>
    std::string operator()(const ::testing::TestParamInfo<Move>& info) const {
        return "Field" + std::to_string(info.param.from) + "_" + key_name(info.param.keys);
    }
    static std::string key_name(const std::vector<uint16_t>& keys);
};
