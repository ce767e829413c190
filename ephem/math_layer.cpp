#include "ephem/math_layer.h"

#include <cerrno>
#include <cfloat>
#include <cmath>

#include "ephem/error_log.h"

double math_last_second_argument = 0.0;

namespace {

// Beyond 2^53 a double has no fraction left, so the phase of a
// trigonometric argument is lost entirely.
constexpr double kTrigonometricLimit = 9007199254740992.0;

double report(MathErrorKind kind, const char* routine, double first, double second,
              double substitute)
{
    math_last_second_argument = second;
    on_math_error(kind, routine, first, second);
    return substitute;
}

double report_one(MathErrorKind kind, const char* routine, double argument, double substitute)
{
    return report(kind, routine, argument, math_last_second_argument, substitute);
}

double trigonometric(double (*routine)(double), const char* name, double x)
{
    if (std::isinf(x))
        return report_one(kMathDomain, name, x, 0.0);
    if (std::fabs(x) >= kTrigonometricLimit)
        return report_one(kMathTotalLoss, name, x, 0.0);
    return routine(x);
}

double inverse_trigonometric(double (*routine)(double), const char* name, double x)
{
    if (std::fabs(x) > 1.0)
        return report_one(kMathDomain, name, x, 0.0);
    return routine(x);
}

}  // namespace

double math_sin(double x) { return trigonometric(std::sin, "sin", x); }
double math_cos(double x) { return trigonometric(std::cos, "cos", x); }
double math_tan(double x) { return trigonometric(std::tan, "tan", x); }
double math_asin(double x) { return inverse_trigonometric(std::asin, "asin", x); }
double math_acos(double x) { return inverse_trigonometric(std::acos, "acos", x); }
double math_atan(double x) { return std::atan(x); }

double math_sqrt(double x)
{
    if (x < 0.0)
        return report_one(kMathDomain, "sqrt", x, 0.0);
    return std::sqrt(x);
}

double math_pow(double x, double y)
{
    if ((x < 0.0 && std::trunc(y) != y) || (x == 0.0 && y < 0.0))
        return report(kMathDomain, "pow", x, y, 0.0);
    // The library's own error indicator stays as the engine found it.
    const int saved_errno = errno;
    const double result = std::pow(x, y);
    errno = saved_errno;
    if (std::isinf(result) && std::isfinite(x) && std::isfinite(y))
        return report(kMathOverflow, "pow", x, y, std::copysign(DBL_MAX, result));
    if (result == 0.0 && x != 0.0 && std::isfinite(x) && std::isfinite(y))
        return report(kMathUnderflow, "pow", x, y, 0.0);
    return result;
}
