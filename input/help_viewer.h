// F2 help: the topic of the current help context, read from "VORNEL.HLP" in
// the program directory, shown in a framed window eight lines at a time.
#pragma once

#include <cstdint>

#include "input/help_window.h"

namespace input {

constexpr const char* kHelpFileName = "VORNEL.HLP";
constexpr const char* kHelpStoreName = "VORNEL2.$$$";
constexpr int kHelpLineSize = 64;
constexpr int kHelpStoreSlots = 50;
constexpr int kHelpWindowRows = 10;
constexpr int kHelpWindowColumns = 61;

// Returns the previous context; screens put it back when they end.
int16_t set_help_context(int16_t number);
bool show_help();

}  // namespace input
