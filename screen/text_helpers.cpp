#include "screen/text_helpers.h"

#include <cstring>

namespace screen {

bool contains_char(const char* text, char character) {
    for (; *text != '\0'; ++text) {
        if (*text == character) return true;
    }
    return false;
}

bool same_text(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

void* fill_bytes(void* buffer, std::size_t count, uint8_t value) {
    return std::memset(buffer, value, count);
}

char* copy_text_n(std::size_t count, char* destination, const char* source) {
    // Stops at the source's terminator, so a short source is never read past.
    std::strncpy(destination, source, count);
    destination[count] = '\0';
    return destination;
}

}  // namespace screen
