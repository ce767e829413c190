/*
 * Guards the C library's maths routines, so that an argument they cannot handle gives a fixed
 * substitute and a report. The checks in the unnamed namespace test the argument first and report
 * through one path, which updates the thread's error record before calling on_math_error. A NaN is
 * not caught by the trigonometric, arc or root checks and comes back as NaN, unreported.
 */
#include "ephem/math_layer.h"

#include <cerrno>
#include <cfloat>
#include <cmath>

#include "ephem/error_log.h"

namespace ephem {

namespace {

thread_local MathErrorRecord error_record = {0.0, 0};

// Beyond 2^53 a double has no fraction left, so the phase of a
// trigonometric argument is lost entirely.
constexpr double kTrigonometricLimit = 9007199254740992.0;

void report(MathErrorKind kind, const char* routine, double first, double second) {
    error_record.last_second_argument = second;
    ++error_record.count;
    on_math_error(kind, routine, first, second);
}

// Hands on the second argument already in the record, so the record keeps it: after pow(0, -2)
// fails, a failing sqrt(-1) is reported with -1 and -2.
void report_one(MathErrorKind kind, const char* routine, double argument) {
    report(kind, routine, argument, error_record.last_second_argument);
}

// Reports an argument whose phase is undefined or lost; the substitute is 0.0.
bool bad_trigonometric_argument(double x, const char* routine) {
    // Tested before the limit, which an infinity also exceeds and which would report it as a total
    // loss.
    if (std::isinf(x)) {
        report_one(kMathDomain, routine, x);
        return true;
    }
    if (std::fabs(x) >= kTrigonometricLimit) {
        report_one(kMathTotalLoss, routine, x);
        return true;
    }
    return false;
}

bool outside_unit_range(double x, const char* routine) {
    if (std::fabs(x) <= 1.0 || std::isnan(x)) return false;
    report_one(kMathDomain, routine, x);
    return true;
}

}  // namespace

MathErrorRecord& math_error_record() {
    return error_record;
}

double math_sin(double x) {
    return bad_trigonometric_argument(x, "sin") ? 0.0 : std::sin(x);
}
double math_cos(double x) {
    return bad_trigonometric_argument(x, "cos") ? 0.0 : std::cos(x);
}
void math_cos_sin(double x, double& cosine, double& sine) {
    // Both checks run before either result is chosen, so one bad argument is reported twice, as
    // cos and then as sin.
    const bool bad_cosine = bad_trigonometric_argument(x, "cos");
    const bool bad_sine = bad_trigonometric_argument(x, "sin");
    if (bad_cosine || bad_sine) {
        cosine = bad_cosine ? 0.0 : std::cos(x);
        sine = bad_sine ? 0.0 : std::sin(x);
        return;
    }
    ::sincos(x, &sine, &cosine);
}
double math_tan(double x) {
    return bad_trigonometric_argument(x, "tan") ? 0.0 : std::tan(x);
}
double math_asin(double x) {
    return outside_unit_range(x, "asin") ? 0.0 : std::asin(x);
}
double math_acos(double x) {
    return outside_unit_range(x, "acos") ? 0.0 : std::acos(x);
}
double math_atan(double x) {
    return std::atan(x);
}

double math_sqrt(double x) {
    if (x < 0.0) {
        report_one(kMathDomain, "sqrt", x);
        return 0.0;
    }
    return std::sqrt(x);
}

double math_pow(double x, double y) {
    // A negative base needs a whole exponent: pow(-2, 3) passes and gives -8, pow(-2, 0.5) is a
    // domain error.
    if ((x < 0.0 && std::trunc(y) != y) || (x == 0.0 && y < 0.0)) {
        report(kMathDomain, "pow", x, y);
        return 0.0;
    }
    // The library's own error indicator stays as the engine found it.
    const int saved_errno = errno;
    const double result = std::pow(x, y);
    errno = saved_errno;
    const bool finite_arguments = std::isfinite(x) && std::isfinite(y);
    // An infinity that comes from an infinite argument is returned as it is; pow(-10, 309)
    // overflows and gives -DBL_MAX.
    if (std::isinf(result) && finite_arguments) {
        report(kMathOverflow, "pow", x, y);
        return std::copysign(DBL_MAX, result);
    }
    if (result == 0.0 && x != 0.0 && finite_arguments) {
        report(kMathUnderflow, "pow", x, y);
        return 0.0;
    }
    return result;
}

}  // namespace ephem
