#include "ephem/debug_dump.h"

#include <cstring>

#include "core/core_file.h"
#include "core/core_record.h"

void debug_dump(const char* label, const char* file_name) {
    if (core.debug_dumps == 0) return;
    std::strncpy(core.dump_label, label, sizeof core.dump_label - 1);
    core.dump_label[sizeof core.dump_label - 1] = '\0';
    write_core_file(file_name, kCoreRecordSize, &core);
}
