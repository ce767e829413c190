// Where the report pages go: the bytes of the pages, the cancel check made
// at every line, and the progress log of the run. The print program sends
// the bytes to the printer and polls Esc; a program without a screen writes
// a stream. Nothing goes anywhere until a sink is installed.
#pragma once

#include <cstdint>

namespace print {

struct PageSink {
    void (*put)(uint8_t byte);      // the next byte of the printer stream
    bool (*cancelled)();            // true ends the run at its cancel point
    void (*log)(const char* text);  // one line of the progress log
};

// Every member must be set; the table is copied.
void install_page_sink(const PageSink& sink);
const PageSink& page_sink();

void log_status(const char* text);
// "-->ERROR:  " followed by the text.
void log_error(const char* text);

}  // namespace print
