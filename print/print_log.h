// The print run's progress log in the work window: one line per section,
// scrolling once the window is full.
#pragma once

void reset_status_log();
void log_status(const char* text);
// "-->ERROR:  " followed by the text.
void log_error(const char* text);
