// The calculation settings: the configuration screen and the settings loop
// that the configuration and moment screens share.
#pragma once

#include <cstdint>

namespace input {

void configure();
// Edits settings fields (numbered 0-17) from the first until the user leaves.
void settings_loop(int first_field);
void show_setting(int field);
// A moment whose date is still empty (a new record) starts at today, the
// time now and this machine's current offset as an INT zone.
void start_empty_moment_at_now();

}  // namespace input
