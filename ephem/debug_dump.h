// Debug dumps: the whole record under a label, written only with the debug
// switch on; a failed write is ignored.
#pragma once

namespace ephem {

// The stage dumps clear the rest of the label field; the progress step's
// dump copies its label over the old one and leaves what follows it.
enum class LabelTail { kCleared, kKept };

void debug_dump(const char* label, const char* file_name, LabelTail tail = LabelTail::kCleared);

}  // namespace ephem
