/*
 * Starts the program frame with the display program's hooks.
 */
#include "display/display_program.h"

int main(int argc, char** argv) {
    frame::program_main(argc, argv, display::program_hooks);
}
