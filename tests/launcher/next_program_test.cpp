/*
 * Checks how the name in a core record becomes the file to start: an empty one gives INPUT.X, a
 * name without a dot gains .X, and one with a slash gives an empty string.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/core_record.h"
#include "launcher/launcher_program.h"

namespace {

TEST(NextProgramFile, NamesTheProgramFileOrRefusesIt) {
    struct Case {
        const char* next_program;  // up to 10 bytes, unterminated at 10
        const char* file;
    };
    const Case cases[] = {
        {"", "INPUT.X"},
        {"DISPLAY", "DISPLAY.X"},
        {"PRINT", "PRINT.X"},
        {"TOOL.EXE", "TOOL.EXE"},
        {"ABCDEFGHIJ", "ABCDEFGHIJ.X"},  // all ten bytes used, no terminator
        {"../INPUT", ""},
        {"/bin/sh", ""},
        {"SUB/X.X", ""},
    };
    for (const Case& c : cases) {
        core::CoreRecord record{};
        // Copies no terminator: shorter names end at the zeroed record, and the ten-letter one
        // fills the field.
        std::memcpy(record.next_program, c.next_program, std::strlen(c.next_program));
        EXPECT_EQ(launcher::next_program_file(record), c.file) << c.next_program;
    }
}

}  // namespace
