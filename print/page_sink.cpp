/*
 * Keeps the installed sink in one static table that starts with do-nothing functions and is
 * constant-initialised, so it can be called even during other files' static initialisation.
 */
#include "print/page_sink.h"

#include <string>

namespace print {

namespace {

constexpr PageSink kNoSink = {[](uint8_t) {}, [] { return false; }, [](const char*) {}};

constinit PageSink installed = kNoSink;

}  // namespace

void install_page_sink(const PageSink& sink) {
    installed = sink;
}

const PageSink& page_sink() {
    return installed;
}

void log_status(const char* text) {
    installed.log(text);
}

void log_error(const char* text) {
    log_status((std::string("-->ERROR:  ") + text).c_str());
}

}  // namespace print
