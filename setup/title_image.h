// The title image setup shows while the system starts: 25 rows of 80
// (character, attribute) cells, row by row, as restore_screen takes it.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace setup {

void build_title_image(uint8_t (&image)[screen::kScreenSaveBytes]);

}  // namespace setup
