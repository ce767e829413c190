#include "setup/command_errors.h"

#include <cstdio>

#include "core/command_file.h"
#include "core/files.h"

namespace setup {

void log_refused_lines(const std::vector<std::string>& refused) {
    if (refused.empty()) return;
    std::FILE* file = core::open_file("VORNEL.ERR", "ab");
    if (file == nullptr) return;
    // The log's entries start with CR LF, as the engine writes them.
    std::string entries = "\r\n<---NEW RUN--->";
    for (const std::string& line : refused)
        entries += std::string("\r\n") + core::kCommandFileName + " " + line;
    std::fwrite(entries.data(), 1, entries.size(), file);
    std::fclose(file);
}

}  // namespace setup
