// A fresh temporary directory that is the current directory for one test,
// removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// Makes the directory and enters it; returns the previous current directory.
std::string enter_scratch_directory(std::string& scratch);
void leave_scratch_directory(const std::string& previous, const std::string& scratch);

class ScratchDirectory : public ::testing::Test {
  protected:
    void SetUp() override { previous_directory_ = enter_scratch_directory(directory_); }
    void TearDown() override { leave_scratch_directory(previous_directory_, directory_); }

    // Path of a name inside the scratch directory.
    std::string path(const std::string& name) const { return directory_ + "/" + name; }
    const std::string& directory() const { return directory_; }

  private:
    std::string directory_;
    std::string previous_directory_;
};

std::vector<unsigned char> read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);
// Everything written to a file opened for update, read back from its start.
std::string stream_text(std::FILE* file);
