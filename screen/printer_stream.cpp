// The real printer: the file or device of VORNEL_PRINTER, or a command fed
// on its standard input ("|command"), else VORNEL.PRN in the current directory.
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/files.h"
#include "screen/real_terminal.h"

namespace screen {

namespace {

constexpr const char* kPrinterVariable = "VORNEL_PRINTER";
constexpr const char* kDefaultPrinterFile = "VORNEL.PRN";

std::FILE* printer = nullptr;
bool printer_is_command = false;
std::string printer_name;
int first_error = 0;
struct sigaction pipe_action_before {};

void ignore_broken_pipe() {
    // A command that ends early must fail the print run, not kill the program.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &pipe_action_before);
}

std::string command_failure(int status) {
    if (WIFEXITED(status)) {
        return "the printer command \"" + printer_name + "\" ended with code " +
               std::to_string(WEXITSTATUS(status));
    }
    return "the printer command \"" + printer_name + "\" was ended by a signal";
}

}  // namespace

std::string printer_target_name() {
    const char* setting = std::getenv(kPrinterVariable);
    return setting != nullptr && setting[0] != '\0' ? setting : kDefaultPrinterFile;
}

bool real_printer_open(std::string& reason) {
    if (printer != nullptr) return true;
    const char* setting = std::getenv(kPrinterVariable);
    first_error = 0;
    if (setting != nullptr && setting[0] == '|') {
        printer_name = setting + 1;
        printer_is_command = true;
        std::fflush(nullptr);
        ignore_broken_pipe();
        printer = popen(printer_name.c_str(), "w");
    } else {
        // Only the default file's name is matched ignoring case.
        printer_name = printer_target_name();
        printer_is_command = false;
        printer = setting != nullptr && setting[0] != '\0' ? std::fopen(setting, "ab")
                                                           : core::open_file(printer_name, "ab");
    }
    if (printer != nullptr) {
        // Line by line, as a printer takes it: a slow printer then holds the
        // run at the line it is on, where Esc is looked for, not at a buffer's end.
        std::setvbuf(printer, nullptr, _IOLBF, BUFSIZ);
        return true;
    }
    reason = "cannot open the printer \"" + printer_name + "\": " + std::strerror(errno);
    if (printer_is_command) sigaction(SIGPIPE, &pipe_action_before, nullptr);
    return false;
}

void real_printer_put(uint8_t character) {
    if (printer == nullptr || first_error != 0) return;
    if (std::fputc(character, printer) == EOF) first_error = errno != 0 ? errno : EIO;
}

bool real_printer_close(std::string& reason) {
    if (printer == nullptr) return true;
    if (std::fflush(printer) != 0 && first_error == 0) first_error = errno != 0 ? errno : EIO;
    bool ok = first_error == 0;
    if (!ok)
        reason =
            "cannot write to the printer \"" + printer_name + "\": " + std::strerror(first_error);
    if (printer_is_command) {
        const int status = pclose(printer);
        sigaction(SIGPIPE, &pipe_action_before, nullptr);
        // Whatever the command wrote to the terminal is painted over.
        forget_terminal_contents(*video_page, real_terminal.view);
        if (ok && (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            reason = status == -1 ? std::string("cannot wait for the printer command")
                                  : command_failure(status);
            ok = false;
        }
    } else if (std::fclose(printer) != 0 && ok) {
        reason = "cannot write to the printer \"" + printer_name + "\": " + std::strerror(errno);
        ok = false;
    }
    printer = nullptr;
    return ok;
}

}  // namespace screen
