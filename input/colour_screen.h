// The colour screen of the main menu: the user picks each colour category's
// attribute from a palette of all text attributes. Changes go straight into
// core.colours; the caller redraws the title screen to apply them.
#pragma once

void colour_screen();
