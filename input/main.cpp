/*
 * Installs the input program's hooks, then starts it under the program frame.
 */
#include "input/input_program.h"

int main(int argc, char** argv) {
    input::install_input_program();
    frame::program_main(argc, argv, input::program_hooks);
}
