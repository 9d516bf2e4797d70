#include <cmath>

#include "stats/math_functions.h"
#include "stats/numerr.h"
#include "stats/special_functions.h"
#include "stats/unchecked_step.h"

namespace cc {
namespace {

constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kErrorFnShape = 0.5;  // erf(x) = P(1/2, x^2)

// exp(a ln x - x - ln Gamma(a)): the front factor of both gamma evaluations,
// its exponent summed left to right and rounded to double.
Real gammaFrontFactor(Real a, Real x) {
    return Exp(a * Ln(x) - x - LogGammaOfHalves(a).hold());
}

}  // namespace

// P(a, x) by its power series sum x^n / (a (a+1) ... (a+n)); converges fast
// for x < a + 1, to a relative tolerance of EPS.
//
// While a and x are finite the steps run unchecked (see StepRounding; the
// divisor c is stored), until one meets a value that is not finite: that
// step and any after it run checked.
Real GSER(Real a, Real x) {
    if (x <= 0) {
        if (x < 0) NUMERR("x less than 0 in routine GSER");
        return 0;
    }
    Real c = a;
    Real term = (1 / a).hold();
    Real sum = term;
    int n = 1;
    if (std::isfinite(a.raw()) && std::isfinite(x.raw())) {
        for (; n <= ITMAX; ++n) {
            StepRounding hold;
            const double cNext = hold(c.raw() + 1);
            const double termNext = hold(x.raw() / cNext * term.raw());
            const double sumNext = hold(sum.raw() + termNext);
            if (!hold.allFinite()) break;
            c = cNext;
            term = termNext;
            sum = sumNext;
            if (std::fabs(term.raw()) < std::fabs(sum.raw()) * EPS) return sum * gammaFrontFactor(a, x);
        }
    }
    for (; n <= ITMAX; ++n) {
        c = (c + 1).hold();
        term = (x / c * term).hold();
        sum = (sum + term).hold();
        if (abs(term) < abs(sum) * EPS) return sum * gammaFrontFactor(a, x);
    }
    NUMERR("a too large or ITMAX too small in routine GSER");
}

// Q(a, x) by its Legendre continued fraction, evaluated by the recurrence of
// its numerators r and denominators s with rescaling by f = 1/r1 at each step;
// converges fast for x >= a + 1, to a relative tolerance of EPS.
//
// While a and x are finite the steps run unchecked (see StepRounding; the
// divisors r1 and g are stored), until one meets a value that is not finite:
// that step and any after it run checked.
Real GCF(Real a, Real x) {
    Real r0 = 1, r1 = x, s0 = 0, s1 = 1;
    Real f = 1;
    Real previous = 0;
    int n = 1;
    if (std::isfinite(a.raw()) && std::isfinite(x.raw())) {
        for (; n <= ITMAX; ++n) {
            StepRounding hold;
            const double k = hold(n - a.raw());
            const double r0Next = hold((r0.raw() * k + r1.raw()) * f.raw());
            const double s0Next = hold((s0.raw() * k + s1.raw()) * f.raw());
            const double h = hold(n * f.raw());
            const double r1Next = hold(x.raw() * r0Next + h * r1.raw());
            const double s1Next = hold(x.raw() * s0Next + h * s1.raw());
            if (!hold.allFinite()) break;
            if (r1Next == 0) {
                r0 = r0Next, s0 = s0Next, r1 = r1Next, s1 = s1Next;
                continue;
            }
            const double fNext = hold(1 / static_cast<long double>(r1Next));
            const double g = hold(s1Next * static_cast<long double>(fNext));
            const double change = hold((g - previous.raw()) / g);
            if (!hold.allFinite()) break;
            r0 = r0Next, s0 = s0Next, r1 = r1Next, s1 = s1Next, f = fNext;
            if (std::fabs(change) < EPS) return gammaFrontFactor(a, x) * g;
            previous = g;
        }
    }
    for (; n <= ITMAX; ++n) {
        const Real k = (n - a).hold();
        r0 = ((r0 * k + r1) * f).hold();
        s0 = ((s0 * k + s1) * f).hold();
        const Real h = (n * f).hold();
        r1 = (x * r0 + h * r1).hold();
        s1 = (x * s0 + h * s1).hold();
        if (r1 == 0) continue;
        f = (1 / r1).hold();
        const Real g = (s1 * f).hold();
        if (abs(((g - previous) / g).hold()) < EPS) return gammaFrontFactor(a, x) * g;
        previous = g;
    }
    NUMERR("a too large, ITMAX too small in routine GCF");
}

// Regularised lower incomplete gamma P(a, x): the series below x = a + 1,
// the complement of the continued fraction from there on.
Real GAMMP(Real a, Real x) {
    if (x < 0 || a <= 0) NUMERR("Invalid argument in routine GAMMP");
    if (x < a + 1) return GSER(a, x);
    return 1 - GCF(a, x);
}

// erf(x) = sign(x) P(1/2, x^2); accurate to about EPS relative.
Real ERRORFN(Real x) {
    const Real square = (x * x).hold();
    if (x >= 0) return GAMMP(kErrorFnShape, square);
    return -GAMMP(kErrorFnShape, square);
}

// Phi((x - mean) / sd) = (erf(u) + 1) / 2 with u = (x - mean) / (sd sqrt 2).
Real NORMALCDF(Real x, Real mean, Real sd) {
    const Real u = ((x - mean) / (sd * kSqrt2)).hold();
    return (ERRORFN(u) + 1) * 0.5;
}

}  // namespace cc
