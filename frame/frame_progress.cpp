#include "frame/frame_progress.h"

#include "ephem/calc_progress.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/windows.h"

void install_screen_progress() {
    install_calc_progress({progress_begin, progress_step, progress_end, interrupt_pending,
                           [](int kind) { alarm(kind); }});
}
