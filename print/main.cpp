/*
 * Starts the print program by handing its hooks to frame::program_main.
 */
#include "print/print_program.h"

int main(int argc, char** argv) {
    frame::program_main(argc, argv, print::program_hooks);
}
