#include "display/display_program.h"

int main(int argc, char** argv) {
    program_main(argc, argv, display_hooks);
}
