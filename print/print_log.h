// The print run's progress log in the work window: one line per section,
// scrolling once the window is full. The print program's page sink logs here.
#pragma once

namespace print {

void reset_status_log();
void log_in_window(const char* text);

}  // namespace print
