/*
 * Turns code page 437 characters into Unicode and then into UTF-8. Two glyph tables cover the
 * codes below 0x20 and from 0x80 up, while the codes between stand for themselves except 0x7F. The
 * append functions chain lookup and encoder.
 */
#include "core/cp437.h"

namespace core {

namespace {

// Codes 0x00-0x1F show their PC glyphs (0 as a blank), 0x7F the house.
constexpr char16_t kLowGlyphs[] = u" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char16_t kHighGlyphs[] =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// The extra element is the literal's closing zero. A glyph lost or doubled while editing would
// shift all codes after it, so the length is checked here.
static_assert(sizeof kLowGlyphs / sizeof kLowGlyphs[0] == 32 + 1);
static_assert(sizeof kHighGlyphs / sizeof kHighGlyphs[0] == 128 + 1);

constexpr char32_t kHouse = u'⌂';

}  // namespace

char32_t cp437_to_unicode(uint8_t character) {
    if (character < 0x20) return kLowGlyphs[character];
    if (character < 0x7F) return character;
    if (character == 0x7F) return kHouse;
    return kHighGlyphs[character - 0x80];
}

int utf8_bytes(char32_t code_point, char (&bytes)[3]) {
    if (code_point < 0x80) {
        bytes[0] = static_cast<char>(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (code_point >> 6));
        bytes[1] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 2;
    }
    // The house, U+2302, becomes E2 8C 82: the top 4 bits, then 6 and 6.
    bytes[0] = static_cast<char>(0xE0 | (code_point >> 12));
    bytes[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 3;
}

void append_utf8(std::string& out, char32_t code_point) {
    char bytes[3];
    out.append(bytes, static_cast<std::size_t>(utf8_bytes(code_point, bytes)));
}

void append_cp437_as_utf8(std::string& out, uint8_t character) {
    append_utf8(out, cp437_to_unicode(character));
}

}  // namespace core
