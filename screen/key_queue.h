// Decoded keys waiting to be read, in the order they were typed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/video.h"

namespace screen {

constexpr std::size_t kKeyQueueCapacity = 64;
constexpr KeyCode kKeyCtrlC = 3;

void key_queue_clear();
// A full queue drops the key, as the PC keyboard buffer did.
void key_queue_push(KeyCode key);
bool key_queue_empty();
std::size_t key_queue_length();
KeyCode key_queue_pop();
KeyCode key_queue_at(std::size_t index);
// Remove the first occurrence of key; true when there was one.
bool key_queue_take(KeyCode key);

}  // namespace screen
