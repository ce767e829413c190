/*
 * Turns the front of a buffer of terminal bytes into one key, a count of bytes to discard, or a
 * request for more. decode_key chooses by the first byte: ESC leads to the CSI, SS3 and Alt
 * decoders, bytes from 0x80 up are measured as UTF-8 and dropped, and the rest are keys of one
 * byte. No state is kept between calls, so after kNeedMore, which consumes nothing, the caller
 * must offer the same bytes again with the new ones behind them. Every other result consumes at
 * least one byte, so a loop over the buffer always moves on.
 */
#include "screen/key_decoder.h"

#include "screen/video.h"

namespace screen {

namespace {

constexpr uint8_t kEsc = 0x1B;
// Negative, so that a missing parameter differs from a typed 0 and matches no entry of kTildeKeys.
constexpr int kNoParameter = -1;
constexpr std::size_t kLongestParameters = 16;

// CSI number ~ (VT220, xterm, rxvt, Linux console, tmux, screen).
struct TildeKey {
    int number;
    KeyCode key;
};
constexpr TildeKey kTildeKeys[] = {
    {1, kKeyHome}, {2, kKeyIns}, {3, kKeyDel}, {4, kKeyEnd}, {5, kKeyPgUp},   {6, kKeyPgDn},
    {7, kKeyHome}, {8, kKeyEnd}, {11, kKeyF1}, {12, kKeyF2}, {13, kKeyF3},    {14, kKeyF4},
    {15, kKeyF5},  {17, kKeyF6}, {18, kKeyF7}, {19, kKeyF8}, {24, kKeyShell},
};

// The final letter of CSI A (xterm normal mode) and of SS3 A (application mode).
struct LetterKey {
    uint8_t letter;
    KeyCode key;
};
constexpr LetterKey kLetterKeys[] = {
    {'A', kKeyUp},  {'B', kKeyDown}, {'C', kKeyRight}, {'D', kKeyLeft}, {'H', kKeyHome},
    {'F', kKeyEnd}, {'P', kKeyF1},   {'Q', kKeyF2},    {'R', kKeyF3},   {'S', kKeyF4},
};

// Linux console: ESC [ [ A .. E.
constexpr LetterKey kLinuxConsoleKeys[] = {
    {'A', kKeyF1}, {'B', kKeyF2}, {'C', kKeyF3}, {'D', kKeyF4}, {'E', kKeyF5},
};

// Alt+digit, for terminals that keep the function keys for themselves.
constexpr KeyCode kAltDigitKeys[] = {kKeyShell, kKeyF1, kKeyF2, kKeyF3, kKeyF4,
                                     kKeyF5,    kKeyF6, kKeyF7, kKeyF8};

DecodedKey key(std::size_t consumed, KeyCode code) {
    return {DecodeStatus::kKey, consumed, code};
}
DecodedKey dropped(std::size_t consumed) {
    return {DecodeStatus::kDropped, consumed, 0};
}
// Once nothing more can follow, the whole fragment is dropped; leaving its tail would let those
// bytes be read as typed characters.
DecodedKey cut_short(std::size_t length, bool more_may_follow) {
    return more_may_follow ? DecodedKey{DecodeStatus::kNeedMore, 0, 0} : dropped(length);
}

// A letter missing from the table still consumes the full sequence, so none of it turns into keys.
template <std::size_t N>
DecodedKey look_up_letter(const LetterKey (&table)[N], uint8_t letter, std::size_t consumed) {
    for (const LetterKey& entry : table) {
        if (entry.letter == letter) return key(consumed, entry.key);
    }
    return dropped(consumed);
}

struct Parameters {
    int first = kNoParameter;
    int second = kNoParameter;
    bool plain = true;  // digits and ';' only: no private marker, no third value
};

// "15;2" gives first 15 and second 2; "?25" keeps its digits but is not plain, so decode_csi_key
// drops it.
Parameters parse_parameters(const uint8_t* bytes, std::size_t length) {
    Parameters parameters;
    int index = 0;
    int value = kNoParameter;
    auto store = [&] {
        if (index == 0)
            parameters.first = value;
        else if (index == 1)
            parameters.second = value;
        else
            parameters.plain = false;
    };
    for (std::size_t i = 0; i < length; ++i) {
        const uint8_t byte = bytes[i];
        if (byte >= '0' && byte <= '9') {
            // Past four digits no key matches; stop growing so the value cannot overflow.
            if (value <= 9999) value = (value == kNoParameter ? 0 : value) * 10 + (byte - '0');
            // With "12345" the value reaches 12345 at the fifth digit, plain turns false and
            // further digits are ignored. Leading zeros do no harm: "00015" is still 15.
            if (value > 9999) parameters.plain = false;
        } else if (byte == ';') {
            store();
            ++index;
            value = kNoParameter;
        } else {
            parameters.plain = false;
        }
    }
    // The last parameter has no ';' behind it, so it is stored here; an empty string stores
    // kNoParameter as the first.
    store();
    return parameters;
}

// Terminals send the modifier as one plus its flags, so 1 means no modifier and 2 means Shift.
bool unmodified(int modifier) {
    return modifier == kNoParameter || modifier == 1;
}

DecodedKey decode_csi_key(const Parameters& parameters, uint8_t final_byte, std::size_t consumed) {
    // The second parameter is the modifier in both forms: ESC [ 15 ; 2 ~ is dropped, while ESC [
    // 15 ~ goes on to give F5.
    if (!parameters.plain || !unmodified(parameters.second)) return dropped(consumed);
    if (final_byte == '~') {
        for (const TildeKey& entry : kTildeKeys) {
            if (entry.number == parameters.first) return key(consumed, entry.key);
        }
        return dropped(consumed);
    }
    // Before a letter the first parameter only fills the place ahead of the modifier, so it must
    // be absent or 1: ESC [ A and ESC [ 1 ; 1 A are both Up, ESC [ 5 A is dropped.
    if (!unmodified(parameters.first)) return dropped(consumed);
    return look_up_letter(kLetterKeys, final_byte, consumed);
}

// bytes[0..1] are ESC [.
DecodedKey decode_csi(const uint8_t* bytes, std::size_t length, bool more_may_follow) {
    if (length < 3) return cut_short(length, more_may_follow);
    // Must come before the general scan: '[' lies in the range of final bytes, so the scan would
    // end on it and leave the letter behind as a typed key.
    if (bytes[2] == '[') {
        if (length < 4) return cut_short(length, more_may_follow);
        return look_up_letter(kLinuxConsoleKeys, bytes[3], 4);
    }
    // Parameter bytes come first, then intermediate bytes, and end stops on the first byte that is
    // neither. For ESC [ 1 5 ~ it stops at 4, so five bytes are consumed.
    std::size_t end = 2;
    while (end < length && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
    while (end < length && bytes[end] >= 0x20 && bytes[end] <= 0x2F && bytes[end] != '$') ++end;
    if (end == length) {
        // Without this limit, endless parameter bytes would keep the caller waiting: 16 may still
        // be completed, 17 are dropped even when more may follow.
        if (end - 2 > kLongestParameters) return dropped(end);
        return cut_short(length, more_may_follow);
    }
    const uint8_t final_byte = bytes[end];
    // rxvt ends its shifted keys in '$'; they are not PC keys either way.
    if (final_byte == '$' || (final_byte >= 0x40 && final_byte <= 0x7E)) {
        return decode_csi_key(parse_parameters(bytes + 2, end - 2), final_byte, end + 1);
    }
    // The breaking byte is not consumed, so an ESC that interrupts a sequence starts the next one.
    return dropped(end);  // broken off by a byte that cannot end it
}

// bytes[0..1] are ESC O.
DecodedKey decode_ss3(const uint8_t* bytes, std::size_t length, bool more_may_follow) {
    std::size_t end = 2;
    while (end < length && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
    if (end == length) return cut_short(length, more_may_follow);
    // The byte after the digits is consumed too, or the 'A' of ESC O 5 A would be read as a typed
    // letter.
    if (end > 2) return dropped(end + 1);  // a modifier: not a PC key
    return look_up_letter(kLetterKeys, bytes[end], end + 1);
}

DecodedKey decode_escape(const uint8_t* bytes, std::size_t length, bool more_may_follow) {
    // A lone ESC may be the Esc key or the start of a sequence; only the caller's timeout, passed
    // as more_may_follow false, settles it.
    if (length == 1)
        return more_may_follow ? DecodedKey{DecodeStatus::kNeedMore, 0, 0} : key(1, kKeyEsc);
    const uint8_t next = bytes[1];
    if (next == '[') return decode_csi(bytes, length, more_may_follow);
    if (next == 'O') return decode_ss3(bytes, length, more_may_follow);
    // The digit is the index, so the range tested here must match the nine entries of
    // kAltDigitKeys: '0' is kKeyShell, '8' is F8.
    if (next >= '0' && next <= '8') return key(2, kAltDigitKeys[next - '0']);
    if (next > 0x20 && next < 0x7F) return dropped(2);  // other Alt combinations
    // Only the ESC is consumed, so ESC ESC [ A gives Esc now and Up on the next call.
    return key(1, kKeyEsc);                             // Esc, then a key of its own
}

// Zero for bytes that cannot begin a valid character, such as a stray continuation byte or 0xC0;
// they are then dropped singly.
std::size_t utf8_continuations(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

DecodedKey decode_non_ascii(const uint8_t* bytes, std::size_t length, bool more_may_follow) {
    const std::size_t wanted = utf8_continuations(bytes[0]);
    std::size_t present = 0;
    while (present < wanted && 1 + present < length && (bytes[1 + present] & 0xC0) == 0x80)
        ++present;
    // Waits only if the buffer ran out. E2 82 at its end needs more, but in E2 41 the 41 is no
    // continuation, so one byte is dropped and 'A' is decoded next.
    if (present < wanted && 1 + present == length && more_may_follow) {
        return DecodedKey{DecodeStatus::kNeedMore, 0, 0};
    }
    return dropped(1 + present);
}

}  // namespace

DecodedKey decode_key(const uint8_t* bytes, std::size_t length, bool more_may_follow) {
    const uint8_t byte = bytes[0];
    if (byte == kEsc) return decode_escape(bytes, length, more_may_follow);
    if (byte >= 0x80) return decode_non_ascii(bytes, length, more_may_follow);
    // Each of the two is an Enter of its own, so a CR LF pair gives two.
    if (byte == '\r' || byte == '\n') return key(1, kKeyEnter);
    if (byte == 0x7F || byte == 0x08) return key(1, kKeyBackspace);
    if (byte == 0) return dropped(1);
    // Other control bytes keep their value as the key code; Ctrl-C arrives as 3, which is
    // kKeyCtrlC, the key interrupt_pending looks for.
    return key(1, byte);
}

}  // namespace screen
