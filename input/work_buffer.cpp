/*
 * Obtains the buffer through a replaceable function pointer but releases it with std::free, so a
 * replacement must return malloc-compatible memory or null.
 */
#include "input/work_buffer.h"

#include <cstdlib>

#include "frame/frame.h"

namespace input {

void* (*work_buffer_allocate)(std::size_t size) = std::malloc;

WorkBuffer::WorkBuffer(const char* module, int location)
    : text(static_cast<char*>(work_buffer_allocate(kWorkBufferSize))) {
    if (!text) frame::fatal_error("MALLOC FAILURE", module, location);
    text[0] = 0;
}

WorkBuffer::~WorkBuffer() {
    std::free(text);
}

}  // namespace input
