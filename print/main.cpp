#include "frame/frame.h"
#include "print/print_driver.h"

int main(int argc, char** argv) {
    static const frame::ProgramHooks hooks = {"PRINT", print::run_print_program, nullptr, nullptr};
    frame::program_main(argc, argv, hooks);
}
