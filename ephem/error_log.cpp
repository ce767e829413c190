#include "ephem/error_log.h"

#include <cstdio>
#include <string>

#include "core/files.h"
#include "ephem/calc_progress.h"
#include "ephem/running_calc.h"

namespace ephem {

int16_t new_run = 1;

namespace {

constexpr const char* kMathErrorTexts[] = {
    "DOMAIN ERROR",
    "SINGULARITY",
    "OVERFLOW",
    "UNDERFLOW",
    "TOTAL LOSS OF PRECISION",
    "PARTIAL LOSS OF PRECISION",
};
constexpr int kMathErrorKinds = sizeof kMathErrorTexts / sizeof kMathErrorTexts[0];

// Text files the system writes end their lines in CR LF.
constexpr const char* kLineBreak = "\r\n";

bool write_text(std::FILE* file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// printf into a string as long as the text needs: a double near the top of
// its range prints with more than 300 digits.
std::string formatted_entry(const char* routine, const char* kind_text, double first,
                            double second) {
    const char* format = "Function %s %s - Args are %lf %lf";
    // The first call measures the text, the second fills the string, whose own terminator takes
    // the closing null. A failed measurement leaves an empty entry.
    const int length = std::snprintf(nullptr, 0, format, routine, kind_text, first, second);
    std::string entry(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::snprintf(entry.data(), entry.size() + 1, format, routine, kind_text, first, second);
    return entry;
}

}  // namespace

void append_error_log(const char* text) {
    // A FIFO of that name would hold the opening until a reader came.
    if (core::not_a_regular_file(kErrorLogName) != nullptr) return;
    std::FILE* file = core::open_file(kErrorLogName, "ab");
    if (file == nullptr) return;
    bool written = true;
    if (new_run != 0) written = write_text(file, std::string(kLineBreak) + "<---NEW RUN--->");
    written = write_text(file, std::string(kLineBreak) + text) && written;
    if (std::fclose(file) == 0 && written) new_run = 0;
}

void add_log_entry(const char* text) {
    RunningCalc* calc = running_calc();
    if (calc != nullptr)
        calc->log->push_back(text);
    else
        append_error_log(text);
}

void report_calc_error(const char* text) {
    add_log_entry(text);
    abort_calculation();
}

int16_t on_math_error(int16_t kind, const char* routine, double first, double second) {
    const char* kind_text = kind >= 1 && kind <= kMathErrorKinds ? kMathErrorTexts[kind - 1] : "";
    add_log_entry(formatted_entry(routine, kind_text, first, second).c_str());
    calc_progress().alarm(1);
    return 1;
}

}  // namespace ephem
