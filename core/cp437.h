// Code page 437, the encoding of the record's texts, as Unicode: for the
// terminal and for anything else that shows those texts.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// Character 0 maps to a blank.
char32_t cp437_to_unicode(uint8_t character);
// The UTF-8 bytes of code_point (below 0x10000) in bytes; returns how many.
int utf8_bytes(char32_t code_point, char (&bytes)[3]);
void append_utf8(std::string& out, char32_t code_point);
void append_cp437_as_utf8(std::string& out, uint8_t character);

}  // namespace core
