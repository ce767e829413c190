// The setup program's one pass: title image, a valid core record, the
// command file, and the record written back.
#pragma once

namespace setup {

// Returns the exit code: 0 when the record was written, 1 when not.
int run(int argc, char** argv);

}  // namespace setup
