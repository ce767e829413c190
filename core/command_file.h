// The user's command file VORNEL.CMD: one keyword per line, some with
// "=" and values, each setting part of the core record. Setup applies it at
// every start, and the input program again over a recalled environment, so
// that its lines stay the user's standing choice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

struct CoreRecord;

constexpr const char* kCommandFileName = "VORNEL.CMD";

// Copies letters and digits (letters upper-cased) from line[position] on,
// skipping blanks, into token; stops without consuming at any other
// character. Returns how many characters it consumed.
std::size_t scan_token(const char* line, std::size_t position, std::string& token);
// The value of a token's leading decimal digits, 0 when it has none.
int token_number(const std::string& token);

// One line (or a piece of a long line) of the command file. Returns the
// keyword it applied, null for a line of no keyword.
const char* apply_command_line(CoreRecord& record, const char* line);
// The command file, when it is a regular file, up to its first 64 KB; a
// missing one changes nothing. Returns the keywords whose lines changed the
// record, each once, in the order of the file. Lines a handler refused are
// added to refused, when given, as "line N: TEXT: WHY".
std::vector<std::string> apply_command_file(CoreRecord& record, const char* name,
                                            std::vector<std::string>* refused = nullptr);

// The extra points (core::kChironBit, core::kLilithBit) that a list from
// line[position] on names: CHIRON, LILITH or NONE separated by commas, in
// any case, to the line's end; -1 for any other text.
int16_t named_points(const char* line, std::size_t position = 0);

// For a handler: the line it is applying changes nothing, for this reason.
void refuse_command_line(const char* why);
// A change of what the charts are calculated by drops every cached
// calculation (the stage flags of both slots), so that no position of the
// old choice is shown.
void drop_cached_charts(CoreRecord& record);

}  // namespace core
