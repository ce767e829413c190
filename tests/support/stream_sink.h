// A page sink for the tests that writes a report as a command-line program
// does: the pages to one stream, byte for byte as the printer gets them, and
// each log line with a line feed to another (null drops them).
#pragma once

#include <cstdio>

#include "print/page_sink.h"

inline std::FILE* stream_sink_pages = nullptr;
inline std::FILE* stream_sink_log = nullptr;

inline void install_stream_sink(std::FILE* pages, std::FILE* log) {
    stream_sink_pages = pages;
    stream_sink_log = log;
    print::install_page_sink({[](uint8_t byte) { std::fputc(byte, stream_sink_pages); },
                              [] { return false; },
                              [](const char* text) {
                                  if (stream_sink_log != nullptr)
                                      std::fprintf(stream_sink_log, "%s\n", text);
                              }});
}
