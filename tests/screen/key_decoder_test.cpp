#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/key_decoder.h"
#include "screen/video.h"

namespace {

// Decode the whole byte string as a finished burst of input.
std::vector<uint16_t> decode_all(const std::string& input, bool more_may_follow = false) {
    std::vector<uint16_t> keys;
    std::size_t at = 0;
    while (at < input.size()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(input.data()) + at;
        const DecodedKey decoded = decode_key(bytes, input.size() - at, more_may_follow);
        if (decoded.status == DecodeStatus::kNeedMore) break;
        EXPECT_GT(decoded.consumed, 0u) << "no progress at byte " << at;
        if (decoded.consumed == 0) break;
        if (decoded.status == DecodeStatus::kKey) keys.push_back(decoded.key);
        at += decoded.consumed;
    }
    return keys;
}

struct SequenceCase {
    const char* family;
    std::string bytes;
    uint16_t key;
};

TEST(KeyDecoder, SequencesOfEachTerminalFamilyGiveThePcCodes) {
    const SequenceCase cases[] = {
        {"xterm", "\x1bOP", kKeyF1},
        {"xterm", "\x1bOQ", kKeyF2},
        {"xterm", "\x1bOR", kKeyF3},
        {"xterm", "\x1bOS", kKeyF4},
        {"xterm", "\x1b[15~", kKeyF5},
        {"xterm", "\x1b[17~", kKeyF6},
        {"xterm", "\x1b[18~", kKeyF7},
        {"xterm", "\x1b[A", kKeyUp},
        {"xterm", "\x1b[B", kKeyDown},
        {"xterm", "\x1b[C", kKeyRight},
        {"xterm", "\x1b[D", kKeyLeft},
        {"xterm", "\x1b[H", kKeyHome},
        {"xterm", "\x1b[F", kKeyEnd},
        {"xterm app", "\x1bOA", kKeyUp},
        {"xterm app", "\x1bOH", kKeyHome},
        {"xterm app", "\x1bOF", kKeyEnd},
        {"xterm", "\x1b[5~", kKeyPgUp},
        {"xterm", "\x1b[6~", kKeyPgDn},
        {"xterm", "\x1b[2~", kKeyIns},
        {"xterm", "\x1b[3~", kKeyDel},
        {"xterm", "\x1b[24~", kKeyShell},
        {"kitty", "\x1b[P", kKeyF1},
        {"xterm", "\x1b[1P", kKeyF1},
        {"vt220", "\x1b[11~", kKeyF1},
        {"vt220", "\x1b[14~", kKeyF4},
        {"vt220", "\x1b[1~", kKeyHome},
        {"vt220", "\x1b[4~", kKeyEnd},
        {"rxvt", "\x1b[7~", kKeyHome},
        {"rxvt", "\x1b[8~", kKeyEnd},
        {"rxvt", "\x1b[12~", kKeyF2},
        {"rxvt", "\x1b[13~", kKeyF3},
        {"linux", "\x1b[[A", kKeyF1},
        {"linux", "\x1b[[E", kKeyF5},
        {"linux", "\x1b[1~", kKeyHome},
        {"linux", "\x1b[4~", kKeyEnd},
        {"tmux", "\x1b[1~", kKeyHome},
        {"tmux", "\x1b[4~", kKeyEnd},
        {"screen", "\x1bOP", kKeyF1},
        {"screen", "\x1b[3~", kKeyDel},
        {"alt",
         "\x1b"
         "1",
         kKeyF1},
        {"alt",
         "\x1b"
         "6",
         kKeyF6},
        {"alt",
         "\x1b"
         "7",
         kKeyF7},
        {"alt",
         "\x1b"
         "0",
         kKeyShell},
        {"plain", "\r", kKeyEnter},
        {"plain", "\n", kKeyEnter},
        {"plain", "\x7f", kKeyBackspace},
        {"plain", "\x08", kKeyBackspace},
        {"plain", "\x03", 3},
        {"plain", "y", 'y'},
        {"plain", "~", '~'},
    };
    for (const SequenceCase& c : cases) {
        EXPECT_EQ(decode_all(c.bytes), std::vector<uint16_t>{c.key})
            << c.family << " " << c.bytes.substr(1);
    }
}

TEST(KeyDecoder, UnknownAndModifiedSequencesAreSwallowedWhole) {
    const std::string swallowed[] = {
        "\x1b[1;5A",   // Ctrl+Up
        "\x1b[15;2~",  // Shift+F5
        "\x1b[Z",      // Shift+Tab
        "\x1b[99~",
        "\x1b[2$",     // rxvt Shift+Ins
        "\x1bO2P",     // Shift+F1, old form
        "\x1b[?1;2c",  // a terminal's reply
        "\x1bx",       // Alt+x
        "\x1b"
        "8",  // Alt+8: past the function keys
    };
    for (const std::string& bytes : swallowed) {
        EXPECT_EQ(decode_all(bytes + "k"), std::vector<uint16_t>{'k'}) << bytes.substr(1);
    }
}

TEST(KeyDecoder, LoneEscWaitsForMoreThenIsTheEscKey) {
    const uint8_t esc[] = {0x1B};
    EXPECT_EQ(decode_key(esc, 1, true).status, DecodeStatus::kNeedMore);
    const DecodedKey alone = decode_key(esc, 1, false);
    EXPECT_EQ(alone.status, DecodeStatus::kKey);
    EXPECT_EQ(alone.key, kKeyEsc);
    EXPECT_EQ(alone.consumed, 1u);
    // Esc typed twice, or Esc before Enter: each key stands on its own.
    EXPECT_EQ(decode_all("\x1b\x1b"), (std::vector<uint16_t>{kKeyEsc, kKeyEsc}));
    EXPECT_EQ(decode_all("\x1b\r"), (std::vector<uint16_t>{kKeyEsc, kKeyEnter}));
}

TEST(KeyDecoder, SequenceSplitOverReadsWaitsThenCompletes) {
    const std::string full = "\x1b[17~";
    for (std::size_t cut = 1; cut < full.size(); ++cut) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(full.data());
        EXPECT_EQ(decode_key(bytes, cut, true).status, DecodeStatus::kNeedMore) << cut;
        // If the rest never comes, the piece is dropped rather than typed.
        const DecodedKey given_up = decode_key(bytes, cut, false);
        EXPECT_NE(given_up.status, DecodeStatus::kNeedMore) << cut;
        if (cut > 1) {
            EXPECT_EQ(given_up.status, DecodeStatus::kDropped) << cut;
        }
    }
    EXPECT_EQ(decode_all(full, true), std::vector<uint16_t>{kKeyF6});
}

TEST(KeyDecoder, CharactersOutsideAsciiAreDroppedWithTheirWholeUtf8Sequence) {
    EXPECT_EQ(decode_all("a\xc3\xa9"
                         "b"),
              (std::vector<uint16_t>{'a', 'b'}));  // é
    EXPECT_EQ(decode_all("\xe2\x82\xac"
                         "c"),
              std::vector<uint16_t>{'c'});  // €
    EXPECT_EQ(decode_all("\xf0\x9f\x98\x80"
                         "d"),
              std::vector<uint16_t>{'d'});  // emoji
    EXPECT_EQ(decode_all("\x80\xff"
                         "e"),
              std::vector<uint16_t>{'e'});  // stray bytes
    const uint8_t cut[] = {0xE2, 0x82};
    EXPECT_EQ(decode_key(cut, 2, true).status, DecodeStatus::kNeedMore);
    EXPECT_EQ(decode_key(cut, 2, false).status, DecodeStatus::kDropped);
    EXPECT_EQ(decode_all(std::string("\0z", 2)), std::vector<uint16_t>{'z'});
}

TEST(KeyDecoder, NoSingleByteBecomesAKeyAbove127) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string input(1, static_cast<char>(byte));
        for (uint16_t key : decode_all(input)) EXPECT_LT(key, 0x80) << byte;
    }
}

}  // namespace
