// Helpers of the store, environment and help tests: a fresh working
// directory per test, raw file bytes and the page as one text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/headless.h"
#include "tests/support/scratch_directory.h"

// A fixture member rather than a base, so that the directory outlives the
// fixture's TearDown (which still removes files in it).
struct ScratchFolder {
    std::string path;
    std::string previous;
    ScratchFolder() { previous = enter_scratch_directory(path); }
    ~ScratchFolder() { leave_scratch_directory(previous, path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

inline void write_text_file(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
}

// Every row of the page, each followed by a line feed.
inline std::string page_text() {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += screen::headless_row(row) + "\n";
    return text;
}

inline int16_t le16(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline int32_t le32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<int32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                (static_cast<uint32_t>(bytes[at + 3]) << 24));
}
