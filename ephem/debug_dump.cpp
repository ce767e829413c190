#include "ephem/debug_dump.h"

#include <cstring>

#include "core/core_file.h"
#include "core/core_record.h"

namespace ephem {

void debug_dump(const char* label, const char* file_name) {
    if (core::record.debug_dumps == 0) return;
    std::strncpy(core::record.dump_label, label, sizeof core::record.dump_label - 1);
    core::record.dump_label[sizeof core::record.dump_label - 1] = '\0';
    write_core_file(file_name, core::kCoreRecordSize, &core::record);
}

}  // namespace ephem
