// Terminal bytes to PC key codes: a pure function over a byte buffer, so the
// sequences of every terminal family can be checked on their own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/video.h"

namespace screen {

enum class DecodeStatus {
    kKey,       // `key` came from the first `consumed` bytes
    kDropped,   // the first `consumed` bytes make no key (unknown sequence, non-ASCII)
    kNeedMore,  // the buffer ends inside a sequence; wait for more bytes
};

struct DecodedKey {
    DecodeStatus status;
    std::size_t consumed;
    KeyCode key;
};

// length must be at least 1. When more bytes can no longer follow (the Esc
// timeout ran out), a lone Esc is the Esc key and a cut sequence is dropped.
DecodedKey decode_key(const uint8_t* bytes, std::size_t length, bool more_may_follow);

}  // namespace screen
