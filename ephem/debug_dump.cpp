/*
 * Copies the label into the core record before writing the whole record to the named file, so each
 * dump carries its label, cut if needed to leave room for the closing zero.
 */
#include "ephem/debug_dump.h"

#include <algorithm>
#include <cstring>

#include "core/core_file.h"
#include "core/core_record.h"

namespace ephem {

void debug_dump(const char* label, const char* file_name, LabelTail tail) {
    if (core::record.debug_dumps == 0) return;
    char* field = core::record.dump_label;
    const std::size_t length = std::min(std::strlen(label), sizeof core::record.dump_label - 1);
    if (tail == LabelTail::kCleared) std::memset(field, 0, sizeof core::record.dump_label);
    std::memcpy(field, label, length);
    field[length] = '\0';
    write_core_file(file_name, core::kCoreRecordSize, &core::record);
}

}  // namespace ephem
