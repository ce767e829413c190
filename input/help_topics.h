// Help topics of "VORNEL.HLP": ".." comments, ".N" topic headers, "+M"
// continuing with a later topic M, every other line a line of text.
#pragma once

#include <cstdint>
#include <cstdio>

namespace input {

struct VirtualArray;

constexpr int kHelpLineLimit = 59;  // characters per read, the line feed included

// One line as a text-mode read of at most kHelpLineLimit characters, with
// CR LF taken as LF and the line feed removed; false at the end of the file.
bool read_help_line(std::FILE* file, char (&line)[kHelpLineLimit + 1]);
// Stores the lines of topic context as elements 0, 1, ... of store; opens
// the help file of the program directory when help_file is null. Returns
// the line count, or -1 when a line could not be stored.
int load_help_topic(VirtualArray* store, int16_t context, std::FILE*& help_file);

}  // namespace input
