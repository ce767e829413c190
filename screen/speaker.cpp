/*
 * Sends tones to the current backend; alarm kind 0 plays two, kind 1 one, others none, all
 * returning -1.
 */
#include "screen/terminal_backend.h"
#include "screen/video.h"

namespace screen {

void beep(int frequency, int duration) {
    terminal_backend->sound(frequency, duration);
}

int sound_alarm(int kind) {
    if (kind == 0) {
        beep(1200, 10);
        beep(650, 10);
    } else if (kind == 1) {
        beep(1000, 20);
    }
    return -1;
}

}  // namespace screen
