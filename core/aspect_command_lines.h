// Command-file lines of the aspects: ORBS=KIND,NATAL[,EVENT[,COMPARISON]]
// (orbs by chart pair) and FORTUNE=DAY|SECT (the Part of Fortune's formula).
// A line that cannot be taken changes nothing and is refused with the reason.
#pragma once

#include <cstddef>

namespace core {

struct CoreRecord;

// position: the first character after the keyword.
void set_orbs(CoreRecord& record, const char* line, std::size_t position);
void set_fortune(CoreRecord& record, const char* line, std::size_t position);

}  // namespace core
