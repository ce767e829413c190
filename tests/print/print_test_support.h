// Shared set-up of the print tests: a temporary current directory, the
// headless terminal with its recorded printer bytes, and readers of what the
// printer and the screen log received.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

class PrintTest : public ScratchDirectory {
  protected:
    void SetUp() override;
};

// Everything the printer received, as text.
std::string printed();
// The printed report split at its CR LF line ends (an FF CR stays at the
// start of the line that follows it).
std::vector<std::string> printed_lines();
std::size_t count_of(const std::string& text, const std::string& part);
// Lines of the screen log, rows 5-22 from column 18, trailing blanks cut,
// empty rows left out.
std::vector<std::string> log_lines();
// Runs the print program's body with the record as it stands.
void run_print();
// Index of the first printed line that starts with text, or -1.
int line_starting(const std::vector<std::string>& lines, const std::string& text, int from = 0);
