// Bytes from the terminal into the key queue, with the Esc timeout.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "screen/key_decoder.h"
#include "screen/key_queue.h"
#include "screen/page_writer.h"
#include "screen/real_terminal.h"
#include "screen/terminal_backend.h"
#include "screen/terminal_handover.h"

namespace screen {

namespace {

// Esc also begins the sequences of other keys, so it counts as a key by itself only after this
// wait.
constexpr long kEscTimeoutMs = 50;

// Bytes read but not yet decoded; they stay here from one poll to the next.
uint8_t input_bytes[kInputBufferCapacity];
std::size_t input_length = 0;
// It is -1 while no sequence is open. The time runs from the first sight of the incomplete
// sequence and does not restart when further bytes leave it incomplete.
long incomplete_since_ms = -1;  // when the buffer began to end inside a sequence

long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// A hangup or error also counts as readable, so the read that follows gets to report it.
bool input_readable(int timeout_ms) {
    pollfd watched = {real_terminal.input, POLLIN, 0};
    return poll(&watched, 1, timeout_ms) > 0;
}

// Each read follows a poll with no wait, so this does not block. When the buffer is full, the rest
// stays with the terminal for a later call.
void read_available() {
    while (input_length < kInputBufferCapacity && input_readable(0)) {
        const ssize_t got = read(real_terminal.input, input_bytes + input_length,
                                 kInputBufferCapacity - input_length);
        if (got > 0) {
            input_length += static_cast<std::size_t>(got);
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            terminal_lost();
        }
    }
}

// The count must not exceed input_length, or the unsigned subtraction wraps.
void consume(std::size_t count) {
    std::memmove(input_bytes, input_bytes + count, input_length - count);
    input_length -= count;
}

// The last argument tells the decoder whether more bytes may follow. An Esc first seen at 1000 ms
// stays buffered until 1050 ms, then is decoded again as final input.
void decode_available() {
    while (input_length > 0) {
        DecodedKey decoded = decode_key(input_bytes, input_length, true);
        if (decoded.status == DecodeStatus::kNeedMore) {
            if (incomplete_since_ms < 0) incomplete_since_ms = now_ms();
            if (now_ms() - incomplete_since_ms < kEscTimeoutMs) return;
            decoded = decode_key(input_bytes, input_length, false);
        }
        incomplete_since_ms = -1;
        consume(decoded.consumed);
        // Behind the size notice the user cannot see what a key would do;
        // only the interrupt key still breaks off a calculation.
        const bool seen = !view_too_small(real_terminal.view) || decoded.key == kKeyCtrlC;
        if (decoded.status == DecodeStatus::kKey && seen) key_queue_push(decoded.key);
    }
}

void drain_wake_pipe() {
    char discard[16];
    while (read(real_terminal.wake_pipe[0], discard, sizeof discard) > 0) {
    }
}

}  // namespace

void real_poll_input() {
    if (!real_terminal.open || real_terminal.suspended) return;
    // The flag is cleared before the key is queued, so a signal arriving in between is kept for
    // the next poll. The new size is taken before decoding, which tests whether the view is too
    // small.
    if (interrupt_signalled) {
        interrupt_signalled = 0;
        key_queue_push(kKeyCtrlC);
    }
    if (resize_pending) take_new_size();
    read_available();
    decode_available();
}

void real_wait_for_input() {
    if (!real_terminal.open) terminal_lost();
    // A resize taken while polling is painted before the wait, not after it.
    real_flush();
    int timeout_ms = -1;
    // The wait lasts only for the rest of the Esc timeout: after 30 ms, 20 remain. With no open
    // sequence, -1 waits without limit.
    if (incomplete_since_ms >= 0) {
        const long left = kEscTimeoutMs - (now_ms() - incomplete_since_ms);
        timeout_ms = left > 0 ? static_cast<int>(left) : 0;
    }
    pollfd watched[2] = {{real_terminal.input, POLLIN, 0}, {real_terminal.wake_pipe[0], POLLIN, 0}};
    // The pipe is emptied so that the next wait does not return at once; real_poll_input acts on
    // the flags.
    if (poll(watched, 2, timeout_ms) > 0 && (watched[1].revents & POLLIN) != 0) drain_wake_pipe();
}

bool real_input_incomplete() {
    return real_terminal.open && !real_terminal.suspended && incomplete_since_ms >= 0;
}

// Queued keys were typed before the undecoded bytes and go first. The byte buffer is overwritten,
// so this must run before anything is read.
void take_typed_ahead() {
    TerminalHandover& handover = *terminal_handover;
    for (uint32_t i = 0; i < handover.typed_key_count; ++i) key_queue_push(handover.typed_keys[i]);
    std::memcpy(input_bytes, handover.typed_bytes, handover.typed_byte_count);
    input_length = handover.typed_byte_count;
    handover.typed_key_count = 0;
    handover.typed_byte_count = 0;
}

void leave_typed_ahead() {
    TerminalHandover& handover = *terminal_handover;
    handover.typed_key_count = 0;
    while (!key_queue_empty()) handover.typed_keys[handover.typed_key_count++] = key_queue_pop();
    // Undecoded bytes are passed on raw, so a sequence split between two programs can still be
    // decoded whole.
    std::memcpy(handover.typed_bytes, input_bytes, input_length);
    handover.typed_byte_count = static_cast<uint32_t>(input_length);
    input_length = 0;
    incomplete_since_ms = -1;
}

}  // namespace screen
