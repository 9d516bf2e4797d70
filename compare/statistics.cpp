#include "compare/statistics.h"

#include "stats/math_functions.h"
#include "stats/special_functions.h"

// Every named quantity is rounded to double (hold()) where it is formed; the
// arithmetic inside one formula stays extended.  The operations check none of
// their arguments: a division by zero, an invalid operation or an overflow
// raises its exception at the operation, and a square root or logarithm
// outside its domain reports a math error and goes on with its fallback.

namespace cc {

// A distribution value v becomes the two-tailed significance 2v of the
// nearer tail.
Real TwoTailedSig(Real v) {
    if (v > 0.5) v = (1 - v).hold();
    return (2 * v).hold();
}

// t = r * sqrt((n - 2) / (1 - r^2)), the t statistic of the test Rho = 0.
Real RhoZeroT(Real r, Real n) {
    const Real oneMinusRSquared = 1 - r * r;
    const Real freedom = n - 2;
    const Real q = (freedom / oneMinusRSquared).hold();
    return (r * Sqrt(q)).hold();
}

// n - 2 cut toward zero; a value that fits no 32-bit integer is an invalid
// operation.
std::int32_t RhoZeroDf(Real n) { return (n - 2).truncToInt32(); }

Real RhoZeroSig(Real t, std::int32_t df) {
    const Real c = STUDENTCDF(t, df).hold();
    return TwoTailedSig(c);
}

// Fisher's transform 0.5 * ln((1 + r) / (1 - r)), taken as a difference of
// two logarithms.
Real FisherZ(Real r) {
    const Real a = Ln((1 + r).hold());
    const Real b = Ln((1 - r).hold());
    return (0.5 * (a - b)).hold();
}

// z = (z1 - z2) / sqrt(1/(n1 - 3) + 1/(n2 - 3)), approximately standard
// normal when the two population correlations are equal.
Real RhoDiffZ(Real r1, Real n1, Real r2, Real n2) {
    const Real z1 = FisherZ(r1);
    const Real z2 = FisherZ(r2);
    const Real firstTerm = 1 / (n1 - 3);
    const Real s = (firstTerm + 1 / (n2 - 3)).hold();
    const Real se = Sqrt(s).hold();
    return ((z1 - z2) / se).hold();
}

Real RhoDiffSig(Real z) {
    const Real c12 = NORMALCDF(z, 0, 1).hold();
    return TwoTailedSig(c12);
}

}  // namespace cc
