#include "frame/frame.h"
#include "print/print_driver.h"

int main(int argc, char** argv) {
    static const ProgramHooks hooks = {"PRINT", run_print_program, nullptr, nullptr};
    program_main(argc, argv, hooks);
}
