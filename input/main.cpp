#include "input/input_program.h"

int main(int argc, char** argv) {
    install_input_program();
    program_main(argc, argv, input_program_hooks);
}
