/*
 * Creates a uniquely named temporary directory, makes it the current one, and later goes back and
 * deletes it, with helpers that read and write whole files. The current directory belongs to the
 * whole process, so two such directories cannot be in use at once.
 */
#include "tests/support/scratch_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

std::string enter_scratch_directory(std::string& scratch) {
    const std::string previous = std::filesystem::current_path().string();
    std::string pattern = std::filesystem::temp_directory_path().string() + "/vornel-test.XXXXXX";
    // mkdtemp replaces the six X in place, so afterwards the string holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch directory");
    scratch = pattern;
    std::filesystem::current_path(scratch);
    return previous;
}

void leave_scratch_directory(const std::string& previous, const std::string& scratch) {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    // A test may have taken away the right to write here, without which the entries could not be
    // deleted.
    std::filesystem::permissions(scratch, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(scratch, ignored);
}

std::vector<unsigned char> read_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::string stream_text(std::FILE* file) {
    std::string text;
    std::rewind(file);
    // An int keeps the byte 0xFF apart from EOF.
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
}
