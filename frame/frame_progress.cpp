/*
 * Hands the engine its progress, interrupt and alarm callbacks in one call; the lambda passes the
 * alarm kind straight to sound_alarm.
 */
#include "frame/frame_progress.h"

#include "ephem/calc_progress.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace frame {

void install_screen_progress() {
    ephem::install_calc_progress({screen::progress_begin, screen::progress_step,
                                  screen::progress_end, screen::interrupt_pending,
                                  [](int kind) { screen::sound_alarm(kind); }});
}

}  // namespace frame
