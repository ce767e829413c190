// Lines of the command file that setup could not take: setup shows nothing
// on the screen, so each goes to the calculation error log "VORNEL.ERR"
// with its line number, for the user to find there.
#pragma once

#include <string>
#include <vector>

namespace setup {

// Each "line N: TEXT: WHY" as "VORNEL.CMD line N: TEXT: WHY", after the
// log's new-run marker. A log that cannot be written loses them.
void log_refused_lines(const std::vector<std::string>& refused);

}  // namespace setup
