// The launcher's work: setup once, then the program the core record names,
// until the record asks to stop.
#pragma once

#include <string>

namespace core {
struct CoreRecord;
}

namespace launcher {

// The program file that next_program names: "INPUT.X" when empty, ".X"
// appended when it has no extension, empty when it is refused (a path
// separator in it: programs come from the program directory only).
std::string next_program_file(const core::CoreRecord& record);

// Runs setup and the loop from program_directory (empty or ending in "/").
// Returns empty when the record asked to stop, else the failure text, with
// the reason the failing program left ("Calling Setup - Cannot save
// VORNEL.COR: Read-only file system").
std::string run(const std::string& program_directory);

}  // namespace launcher
