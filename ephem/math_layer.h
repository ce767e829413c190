// The engine's maths routines. Each detects the domain and range errors of
// its arguments, reports them to on_math_error (error_log.h) under the
// routine's short name and returns the substitute value the engine relies
// on: 0.0 for a domain error or a total loss of precision, the largest double
// with the true sign for an overflow.
#pragma once

#include <cstdint>

namespace ephem {

double math_sin(double x);
double math_cos(double x);
// math_cos and math_sin of one argument in one call, errors reported as the
// two calls in that order would.
void math_cos_sin(double x, double& cosine, double& sine);
double math_tan(double x);
double math_asin(double x);
double math_acos(double x);
double math_atan(double x);
double math_sqrt(double x);
double math_pow(double x, double y);

// The maths layer's error record, kept for each thread as the C library
// keeps errno.
struct MathErrorRecord {
    // The second argument of the last error reported: routines of one
    // argument report it as theirs (0 before the first error of a thread).
    double last_second_argument;
    // Errors reported on this thread; a calculation that raised it worked
    // with substitute values.
    uint32_t count;
};
MathErrorRecord& math_error_record();

// Error kinds reported to on_math_error.
enum MathErrorKind : int16_t {
    kMathDomain = 1,
    kMathSingularity = 2,
    kMathOverflow = 3,
    kMathUnderflow = 4,
    kMathTotalLoss = 5,
    kMathPartialLoss = 6
};

}  // namespace ephem
