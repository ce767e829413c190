// Terminal bytes through the key decoder, as the keyboard feeds it: every
// answer consumes at least one byte and never more than it was given, and
// once no more bytes can follow, nothing is left waiting for them.
#include <cstdlib>
#include <initializer_list>

#include "screen/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    for (bool more_may_follow : {true, false}) {
        std::size_t position = 0;
        while (position < size) {
            const screen::DecodedKey decoded =
                screen::decode_key(data + position, size - position, more_may_follow);
            if (decoded.status == screen::DecodeStatus::kNeedMore) {
                if (!more_may_follow) std::abort();
                break;
            }
            if (decoded.consumed == 0 || decoded.consumed > size - position) std::abort();
            position += decoded.consumed;
        }
    }
    return 0;
}
