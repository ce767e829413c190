// The print-options menu: which report sections the print program prints.
#pragma once

#include "core/core_record.h"

namespace input {

// Edits record.print_options in place; true when the user pressed Enter to
// start printing.
bool print_options_menu(core::CoreRecord& record);

}  // namespace input
