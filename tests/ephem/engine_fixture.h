// Engine tests run in a fresh temporary directory (the engine writes its
// error log and debug dumps into the current directory) on the headless
// terminal, with the progress line, interrupt key and alarm on it as in the
// working programs, as the first calculation of a new program run.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ephem/error_log.h"
#include "ephem/math_layer.h"
#include "frame/frame_progress.h"
#include "screen/headless.h"

// A field of a packed record, copied: gtest binds its arguments by
// reference, which a misaligned field must not be.
template <typename T>
T copy_of(T value) {
    return value;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_directory_ = std::filesystem::current_path();
        char pattern[] = "/tmp/vornel-engine-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        std::filesystem::current_path(directory_);
        screen::headless_begin();
        frame::install_screen_progress();
        ephem::new_run = 1;
        ephem::math_error_record().last_second_argument = 0.0;
    }

    void TearDown() override {
        std::filesystem::current_path(previous_directory_);
        std::filesystem::remove_all(directory_);
    }

    static std::string file_text(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::filesystem::path previous_directory_;
    std::filesystem::path directory_;
};
