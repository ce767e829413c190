// Small text helpers shared by all programs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace screen {

bool contains_char(const char* text, char character);
bool same_text(const char* a, const char* b);
void* fill_bytes(void* buffer, std::size_t count, uint8_t value);
char* copy_text_n(std::size_t count, char* destination, const char* source);

}  // namespace screen
