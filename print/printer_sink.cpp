#include "print/printer_sink.h"

#include "print/page_sink.h"
#include "print/print_log.h"
#include "screen/video.h"

namespace print {

void install_printer_sink() {
    install_page_sink(
        {screen::printer_put,
         [] { return screen::key_waiting() && screen::read_key() == screen::kKeyEsc; },
         log_in_window});
}

}  // namespace print
