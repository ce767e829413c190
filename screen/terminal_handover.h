// What one program leaves on the terminal for the next: the user's normal
// terminal modes, whether the alternate screen is on, and keys typed ahead.
// It lives beside the video page, shared when the launcher shares the page.
#pragma once

#include <termios.h>

#include <cstdint>

#include "screen/key_queue.h"

namespace screen {

constexpr std::size_t kInputBufferCapacity = 256;
constexpr std::size_t kEndingReasonBytes = 96;

struct TerminalHandover {
    int32_t normal_modes_saved;
    struct termios normal_modes;
    int32_t alternate_screen_on;
    uint32_t typed_key_count;
    KeyCode typed_keys[kKeyQueueCapacity];
    uint32_t typed_byte_count;
    uint8_t typed_bytes[kInputBufferCapacity];
    // Why a program ended without its record saved, zero-terminated; the
    // launcher stops the system and shows it.
    char ending_reason[kEndingReasonBytes];
};

// The shared one when the page came from the launcher, else a private one.
extern TerminalHandover* terminal_handover;

// Attach the page handed down by the launcher (the environment names its
// descriptor). False when none is there or it is unusable.
bool attach_shared_page();

}  // namespace screen
