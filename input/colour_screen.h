// The colour screen of the main menu: the user picks each colour category's
// attribute from a palette of all text attributes. Changes go straight into
// core::record.colours; the caller redraws the title screen to apply them.
#pragma once

namespace input {

void colour_screen();

}  // namespace input
