/*
 * A ring buffer of decoded keys: head is the oldest, count says how many wait, and positions wrap
 * modulo the capacity.
 */
#include "screen/key_queue.h"

namespace screen {

namespace {
KeyCode queued[kKeyQueueCapacity];
std::size_t head = 0;
std::size_t count = 0;
}  // namespace

void key_queue_clear() {
    head = 0;
    count = 0;
}

void key_queue_push(KeyCode key) {
    if (count == kKeyQueueCapacity) return;
    queued[(head + count) % kKeyQueueCapacity] = key;
    ++count;
}

bool key_queue_empty() {
    return count == 0;
}

std::size_t key_queue_length() {
    return count;
}

KeyCode key_queue_at(std::size_t index) {
    return queued[(head + index) % kKeyQueueCapacity];
}

// The queue must not be empty: at count 0 the decrement would wrap to a huge length.
KeyCode key_queue_pop() {
    const KeyCode key = queued[head];
    head = (head + 1) % kKeyQueueCapacity;
    --count;
    return key;
}

bool key_queue_take(KeyCode key) {
    for (std::size_t i = 0; i < count; ++i) {
        if (key_queue_at(i) != key) continue;
        // Later keys each move one place forward, so the rest stay in typing order.
        for (std::size_t j = i; j + 1 < count; ++j) {
            queued[(head + j) % kKeyQueueCapacity] = key_queue_at(j + 1);
        }
        --count;
        return true;
    }
    return false;
}

}  // namespace screen
