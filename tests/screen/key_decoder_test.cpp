/*
 * Checks that the key decoder turns terminal input bytes into 16-bit key codes, one step at a
 * time. Most tests go through a helper that feeds a whole string and gathers the keys; those on
 * cut-off input call the decoder directly, since the helper hides the status. Each step reports a
 * key, a drop or a need for more bytes, along with how many bytes it used up. The flag for whether
 * more input may follow decides how an unfinished sequence ends.
 */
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
    // Empty input never reaches the decoder and gives an empty list.
    while (at < input.size()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(input.data()) + at;
        const screen::DecodedKey decoded =
            screen::decode_key(bytes, input.size() - at, more_may_follow);
        // An unfinished tail ends the loop and leaves no trace in the result, so tests of the
        // waiting state itself look at the status instead.
        if (decoded.status == screen::DecodeStatus::kNeedMore) break;
        EXPECT_GT(decoded.consumed, 0u) << "no progress at byte " << at;
        // The expectation above only records a failure; without this break, a step that uses no
        // bytes would repeat forever.
        if (decoded.consumed == 0) break;
        // A drop adds no key but still moves past its bytes.
        if (decoded.status == screen::DecodeStatus::kKey) keys.push_back(decoded.key);
        at += decoded.consumed;
    }
    return keys;
}

struct SequenceCase {
    // Used in the failure message only; the decoder is never told which terminal is sending.
    const char* family;
    std::string bytes;
    uint16_t key;
};

TEST(KeyDecoder, SequencesOfEachTerminalFamilyGiveThePcCodes) {
    // The Alt cases split their literals because a hex escape takes in every hex digit after it:
    // "\x1b1" would be read as one escape, not ESC and '1'.
    const SequenceCase cases[] = {
        {"xterm", "\x1bOP", screen::kKeyF1},
        {"xterm", "\x1bOQ", screen::kKeyF2},
        {"xterm", "\x1bOR", screen::kKeyF3},
        {"xterm", "\x1bOS", screen::kKeyF4},
        {"xterm", "\x1b[15~", screen::kKeyF5},
        {"xterm", "\x1b[17~", screen::kKeyF6},
        {"xterm", "\x1b[18~", screen::kKeyF7},
        {"xterm", "\x1b[19~", screen::kKeyF8},
        {"xterm", "\x1b[A", screen::kKeyUp},
        {"xterm", "\x1b[B", screen::kKeyDown},
        {"xterm", "\x1b[C", screen::kKeyRight},
        {"xterm", "\x1b[D", screen::kKeyLeft},
        {"xterm", "\x1b[H", screen::kKeyHome},
        {"xterm", "\x1b[F", screen::kKeyEnd},
        {"xterm app", "\x1bOA", screen::kKeyUp},
        {"xterm app", "\x1bOH", screen::kKeyHome},
        {"xterm app", "\x1bOF", screen::kKeyEnd},
        {"xterm", "\x1b[5~", screen::kKeyPgUp},
        {"xterm", "\x1b[6~", screen::kKeyPgDn},
        {"xterm", "\x1b[2~", screen::kKeyIns},
        {"xterm", "\x1b[3~", screen::kKeyDel},
        {"xterm", "\x1b[24~", screen::kKeyShell},
        {"kitty", "\x1b[P", screen::kKeyF1},
        {"xterm", "\x1b[1P", screen::kKeyF1},
        {"vt220", "\x1b[11~", screen::kKeyF1},
        {"vt220", "\x1b[14~", screen::kKeyF4},
        {"vt220", "\x1b[1~", screen::kKeyHome},
        {"vt220", "\x1b[4~", screen::kKeyEnd},
        {"rxvt", "\x1b[7~", screen::kKeyHome},
        {"rxvt", "\x1b[8~", screen::kKeyEnd},
        {"rxvt", "\x1b[12~", screen::kKeyF2},
        {"rxvt", "\x1b[13~", screen::kKeyF3},
        {"linux", "\x1b[[A", screen::kKeyF1},
        {"linux", "\x1b[[E", screen::kKeyF5},
        {"linux", "\x1b[1~", screen::kKeyHome},
        {"linux", "\x1b[4~", screen::kKeyEnd},
        {"tmux", "\x1b[1~", screen::kKeyHome},
        {"tmux", "\x1b[4~", screen::kKeyEnd},
        {"screen", "\x1bOP", screen::kKeyF1},
        {"screen", "\x1b[3~", screen::kKeyDel},
        {"alt",
         "\x1b"
         "1",
         screen::kKeyF1},
        {"alt",
         "\x1b"
         "6",
         screen::kKeyF6},
        {"alt",
         "\x1b"
         "7",
         screen::kKeyF7},
        {"alt",
         "\x1b"
         "8",
         screen::kKeyF8},
        {"alt",
         "\x1b"
         "0",
         screen::kKeyShell},
        {"plain", "\r", screen::kKeyEnter},
        {"plain", "\n", screen::kKeyEnter},
        {"plain", "\x7f", screen::kKeyBackspace},
        {"plain", "\x08", screen::kKeyBackspace},
        {"plain", "\x03", 3},
        {"plain", "y", 'y'},
        {"plain", "~", '~'},
    };
    for (const SequenceCase& c : cases) {
        // Leaves the first byte, mostly ESC, out of the message. Every case needs at least one
        // byte, or substr(1) would throw.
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
        "9",  // Alt+9: past the function keys
    };
    for (const std::string& bytes : swallowed) {
        // The trailing 'k' catches errors both ways: for ESC [ 1 ; 5 A, using fewer than six bytes
        // would type leftovers such as 'A', and using seven would lose the 'k'.
        EXPECT_EQ(decode_all(bytes + "k"), std::vector<uint16_t>{'k'}) << bytes.substr(1);
    }
}

TEST(KeyDecoder, LoneEscWaitsForMoreThenIsTheEscKey) {
    const uint8_t esc[] = {0x1B};
    EXPECT_EQ(screen::decode_key(esc, 1, true).status, screen::DecodeStatus::kNeedMore);
    const screen::DecodedKey alone = screen::decode_key(esc, 1, false);
    EXPECT_EQ(alone.status, screen::DecodeStatus::kKey);
    EXPECT_EQ(alone.key, screen::kKeyEsc);
    EXPECT_EQ(alone.consumed, 1u);
    // Esc typed twice, or Esc before Enter: each key stands on its own.
    EXPECT_EQ(decode_all("\x1b\x1b"), (std::vector<uint16_t>{screen::kKeyEsc, screen::kKeyEsc}));
    // Unlike ESC before 'x', which is swallowed as Alt+x, ESC before Enter must give two keys.
    EXPECT_EQ(decode_all("\x1b\r"), (std::vector<uint16_t>{screen::kKeyEsc, screen::kKeyEnter}));
}

TEST(KeyDecoder, SequenceSplitOverReadsWaitsThenCompletes) {
    const std::string full = "\x1b[17~";
    // Cuts of 1 to 4 of the five bytes; the full length is left out because it is complete.
    for (std::size_t cut = 1; cut < full.size(); ++cut) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(full.data());
        EXPECT_EQ(screen::decode_key(bytes, cut, true).status, screen::DecodeStatus::kNeedMore)
            << cut;
        // If the rest never comes, the piece is dropped rather than typed.
        const screen::DecodedKey given_up = screen::decode_key(bytes, cut, false);
        EXPECT_NE(given_up.status, screen::DecodeStatus::kNeedMore) << cut;
        // A cut of 1 is a lone ESC, which gives the Esc key, not a drop.
        if (cut > 1) {
            EXPECT_EQ(given_up.status, screen::DecodeStatus::kDropped) << cut;
        }
    }
    // A complete sequence must not wait even when more may follow; waiting would give an empty
    // list here.
    EXPECT_EQ(decode_all(full, true), std::vector<uint16_t>{screen::kKeyF6});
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
    // 0xE2 opens a three-byte character, so one byte is lacking.
    const uint8_t cut[] = {0xE2, 0x82};
    EXPECT_EQ(screen::decode_key(cut, 2, true).status, screen::DecodeStatus::kNeedMore);
    EXPECT_EQ(screen::decode_key(cut, 2, false).status, screen::DecodeStatus::kDropped);
    // The explicit length keeps the NUL, which would otherwise end the string at once.
    EXPECT_EQ(decode_all(std::string("\0z", 2)), std::vector<uint16_t>{'z'});
}

TEST(KeyDecoder, NoSingleByteBecomesAKeyAbove127) {
    // An int counter, as a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string input(1, static_cast<char>(byte));
        // Bytes that give no key pass as well, since the list is then empty.
        for (uint16_t key : decode_all(input)) EXPECT_LT(key, 0x80) << byte;
    }
}

}  // namespace
