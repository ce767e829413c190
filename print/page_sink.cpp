#include "print/page_sink.h"

#include <string>

namespace print {

namespace {

constexpr PageSink kNoSink = {[](uint8_t) {}, [] { return false; }, [](const char*) {}};

constinit PageSink installed = kNoSink;

std::FILE* stream_pages = nullptr;
std::FILE* stream_log = nullptr;

}  // namespace

void install_page_sink(const PageSink& sink) {
    installed = sink;
}

const PageSink& page_sink() {
    return installed;
}

void install_stream_sink(std::FILE* pages, std::FILE* log) {
    stream_pages = pages;
    stream_log = log;
    install_page_sink({[](uint8_t byte) { std::fputc(byte, stream_pages); }, [] { return false; },
                       [](const char* text) {
                           if (stream_log != nullptr) std::fprintf(stream_log, "%s\n", text);
                       }});
}

void log_status(const char* text) {
    installed.log(text);
}

void log_error(const char* text) {
    log_status((std::string("-->ERROR:  ") + text).c_str());
}

}  // namespace print
