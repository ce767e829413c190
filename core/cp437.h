// Code page 437, the encoding of the record's texts, as Unicode: for the
// terminal and for anything else that shows those texts.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// Character 0 maps to a blank.
char32_t cp437_to_unicode(uint8_t character);
void append_utf8(std::string& out, char32_t code_point);
void append_cp437_as_utf8(std::string& out, uint8_t character);

}  // namespace core
