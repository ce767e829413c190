// The calculation's progress line, interrupt key and alarm on the screen:
// the engine's callbacks as every working program installs them.
#pragma once

namespace frame {

void install_screen_progress();

}  // namespace frame
