// The print program's body: one print run of the sections ticked in the
// print options, for the chart or charts the core record describes.
#pragma once

namespace print {

int run_print_program(int argc, char** argv);

}  // namespace print
