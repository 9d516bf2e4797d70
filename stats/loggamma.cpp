#include "stats/math_functions.h"
#include "stats/special_functions.h"

namespace cc {
namespace {

// Six-term Lanczos-type series; the coefficients and the scale factor belong
// together (the scale is not sqrt(2 pi), from which it differs in the twelfth
// significant digit).
constexpr double kLanczosCoefficients[] = {
    76.18009173, -86.50532033, 24.01409822, -1.231739516, 0.00120858003, -0.00000536382,
};
constexpr double kLanczosScale = 2.50662827465;
constexpr double kLanczosShift = 5.5;
constexpr double kHalf = 0.5;

}  // namespace

// ln Gamma(x) = ln(scale * s) - t with t = (x + 4.5) - (x - 0.5) ln(x + 4.5)
// and s = 1 + sum c_k / (x + k).  Within about 2.1e-10 of the true value for
// 0 < x <= 100; at x = 1 and x = 2 it gives a small negative number, not 0.
Real LOGGAMMA(Real x) {
    Real y = (x - 1).hold();
    Real t = (y + kLanczosShift).hold();
    t = (t - (y + kHalf) * Ln(t)).hold();
    Real s = 1;
    for (const double coefficient : kLanczosCoefficients) {
        y = (y + 1).hold();
        s = (s + coefficient / y).hold();
    }
    return Ln((kLanczosScale * s).hold()) - t;
}

}  // namespace cc
