#include "print/printer_sink.h"

#include "print/page_sink.h"
#include "print/print_log.h"
#include "screen/video.h"

void install_printer_sink() {
    install_page_sink(
        {printer_put, [] { return key_waiting() && read_key() == kKeyEsc; }, log_in_window});
}
