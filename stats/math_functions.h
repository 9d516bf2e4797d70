#pragma once

#include <functional>
#include <string>

#include "stats/real.h"

namespace cc {

enum class MathErrorKind { Domain, Sing, Overflow, Underflow };

// What the square root, logarithm or exponential report when their argument
// lies outside their domain.
struct MathError {
    MathErrorKind kind;
    const char* name;  // "sqrt", "log" or "exp"
    double argument;
    double fallback;
};

// "DOMAIN", "SING", "OVERFLOW" or "UNDERFLOW".
const char* mathErrorKindName(MathErrorKind kind);
// The box text, "%s: %s error": for instance "sqrt: DOMAIN error".
std::string mathErrorText(const MathError& error);

// Receives every record that the handler declines (all but UNDERFLOW); the
// computation goes on with the fallback when it returns.  One for each
// thread: the default writes the box text to standard error; the application
// installs its message box.
using MathErrorReporter = std::function<void(const MathError&)>;
void setMathErrorReporter(MathErrorReporter reporter);
void resetMathErrorReporter();

// Exponential arguments at or beyond these report OVERFLOW and UNDERFLOW.
inline constexpr double kExpOverflowThreshold = 709.7822265625;
inline constexpr double kExpUnderflowThreshold = -708.39599609375;

// Each takes its argument as a double (the argument is rounded, and checked
// for overflow, as it is passed) and gives an extended result.  They never
// trap on their argument.
Real Sqrt(Real x);
Real Ln(Real x);
Real Exp(Real x);

}  // namespace cc
