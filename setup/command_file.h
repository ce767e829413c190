// The user's command file VORNEL.CMD: one keyword per line, some with
// "=" and values, each setting part of the core record at every start.
#pragma once

#include <cstddef>
#include <string>

namespace core {
struct CoreRecord;
}

namespace setup {

// Copies letters and digits (letters upper-cased) from line[position] on,
// skipping blanks, into token; stops without consuming at any other
// character. Returns how many characters it consumed.
std::size_t scan_token(const char* line, std::size_t position, std::string& token);
// The value of a token's leading decimal digits, 0 when it has none.
int token_number(const std::string& token);

// One line (or a piece of a long line) of the command file.
void apply_command_line(core::CoreRecord& record, const char* line);
// The command file, when it is a regular file, up to its first 64 KB; a
// missing one changes nothing.
void apply_command_file(core::CoreRecord& record, const char* name);

}  // namespace setup
