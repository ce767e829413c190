// The print program's page sink: the bytes to the printer stream, Esc
// polled at every line and while the printer keeps the run waiting (any
// other key is dropped), the log in the window.
#pragma once

namespace print {

void install_printer_sink();

}  // namespace print
