// The 100-byte work buffer in which a field handler builds its allowed set.
// A failed request ends the program with the fatal error naming the
// handler's module and location.
#pragma once

#include <cstddef>

namespace input {

constexpr std::size_t kWorkBufferSize = 100;

// Replaceable so that tests can make the request fail.
extern void* (*work_buffer_allocate)(std::size_t size);

struct WorkBuffer {
    char* text;
    WorkBuffer(const char* module, int location);
    ~WorkBuffer();
    WorkBuffer(const WorkBuffer&) = delete;
    WorkBuffer& operator=(const WorkBuffer&) = delete;
};

}  // namespace input
