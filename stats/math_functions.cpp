#include "stats/math_functions.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace cc {
namespace {

void writeToStandardError(const MathError& error) {
    std::fprintf(stderr, "%s\n", mathErrorText(error).c_str());
}

MathErrorReporter& reporter() {
    thread_local MathErrorReporter current = writeToStandardError;
    return current;
}

// The math-error handler: accepts UNDERFLOW with a fallback of 0 and declines
// every other kind, which then goes to the reporter (the math-error box).
Real report(MathErrorKind kind, const char* name, double argument, double fallback) {
    MathError error{kind, name, argument, fallback};
    if (kind == MathErrorKind::Underflow) return Real(0.0);
    reporter()(error);
    return Real(error.fallback);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

const char* mathErrorKindName(MathErrorKind kind) {
    switch (kind) {
        case MathErrorKind::Domain: return "DOMAIN";
        case MathErrorKind::Sing: return "SING";
        case MathErrorKind::Overflow: return "OVERFLOW";
        case MathErrorKind::Underflow: return "UNDERFLOW";
    }
    return "";
}

std::string mathErrorText(const MathError& error) {
    return std::string(error.name) + ": " + mathErrorKindName(error.kind) + " error";
}

void setMathErrorReporter(MathErrorReporter newReporter) { reporter() = std::move(newReporter); }
void resetMathErrorReporter() { reporter() = writeToStandardError; }

// The argument checks compare raw values: these functions never trap on
// their argument, a NaN included (it gives NaN).

Real Sqrt(Real x) {
    const double arg = x.toDouble();
    if (arg < 0.0) return report(MathErrorKind::Domain, "sqrt", arg, kNaN);
    if (arg == 0.0) return Real(arg);  // keeps the sign of zero
    return Real::extended(std::sqrt(static_cast<long double>(arg)));
}

Real Ln(Real x) {
    const double arg = x.toDouble();
    if (arg == 0.0) return report(MathErrorKind::Sing, "log", arg, -kInfinity);
    if (arg < 0.0) return report(MathErrorKind::Domain, "log", arg, kNaN);
    if (arg == kInfinity) return report(MathErrorKind::Overflow, "log", arg, kInfinity);
    return Real::extended(std::log(static_cast<long double>(arg)));
}

Real Exp(Real x) {
    const double arg = x.toDouble();
    if (arg >= kExpOverflowThreshold) return report(MathErrorKind::Overflow, "exp", arg, kInfinity);
    if (arg <= kExpUnderflowThreshold) return report(MathErrorKind::Underflow, "exp", arg, 0.0);
    return Real::extended(std::exp(static_cast<long double>(arg)));
}

}  // namespace cc
