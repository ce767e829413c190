// Debug dumps: the whole record under a label, written only with the debug
// switch on; a failed write is ignored.
#pragma once

namespace ephem {

void debug_dump(const char* label, const char* file_name);

}  // namespace ephem
