#include <cmath>

#include "stats/math_functions.h"
#include "stats/numerr.h"
#include "stats/special_functions.h"
#include "stats/unchecked_step.h"

namespace cc {
namespace {

constexpr double kStudentShapeB = 0.5;  // I_x(df/2, 1/2) gives the t tails
// Up to here the products of two shapes, each plus up to 2 ITMAX, stay far
// inside the extended range, and every denominator is positive.
constexpr long double kLargestOrdinaryShape = 1e15L;

// The recurrence of BETACF between two steps: U and V, and the U and V of
// the convergent before.  Each is a stored quantity, a double.
struct Convergents {
    double u = 1, v = 1, uPrevious = 1, vPrevious = 1;
};

// Step m of BETACF below in plain extended arithmetic (see StepRounding).
// For ordinary shapes and x its inputs are finite: the coefficients d too,
// and its divisors are the stored v2 and products of positive sums of the
// shapes.
// Returns false when the checked step must redo it; else sets `next` and
// `converged`.
bool uncheckedStep(long double a, long double b, long double x, long double s, long double p, long double q, int m,
                   const Convergents& current, Convergents& next, bool& converged) {
    StepRounding hold;
    const long double e = m;
    const long double w = hold(e + e);
    double d = hold((b - e) * e * x / ((q + w) * (a + w)));
    const long double u1 = hold(d * static_cast<long double>(current.uPrevious) + current.u);
    const long double v1 = hold(d * static_cast<long double>(current.vPrevious) + current.v);
    d = hold(-(a + e) * (s + e) * x / ((p + w) * (a + w)));
    const long double u2 = hold(d * static_cast<long double>(current.u) + u1);
    const long double v2 = hold(d * static_cast<long double>(current.v) + v1);
    next.uPrevious = hold(u1 / v2);
    next.vPrevious = hold(v1 / v2);
    next.u = hold(u2 / v2);
    next.v = 1;
    const long double change = hold(static_cast<long double>(next.u) - current.u);
    converged = !(std::fabs(change) >= EPS * std::fabs(static_cast<long double>(next.u)));
    return hold.allFinite();
}

}  // namespace

// The continued fraction of I_x(a, b) (Numerical-Recipes form), evaluated by
// the recurrence of its numerators U and denominators V, renormalised to
// V = 1 after each pair of terms; ends when U moves by less than EPS
// relative.  Converges fast for x < (a + 1) / (a + b + 2).
//
// Where the shapes are ordinary (positive, at most kLargestOrdinaryShape) and
// 0 <= x <= 1, the steps run unchecked (uncheckedStep) until one of them
// meets a value that is not finite; that step and any after it run checked,
// where the steps that depend on a, b and m alone still skip the checks (no
// such step can trap there, and they are the same extended operations on the
// same values, so the result is the same).
Real BETACF(Real a, Real b, Real x) {
    const Real s = (a + b).hold();
    const Real p = (a + 1).hold();
    const Real q = (a - 1).hold();
    const bool ordinary = a.raw() > 0 && a.raw() <= kLargestOrdinaryShape && b.raw() > 0 &&
                          b.raw() <= kLargestOrdinaryShape && x.raw() >= 0 && x.raw() <= 1;
    Convergents current;
    current.v = (1 - s * x / p).toDouble();
    int m = 1;
    if (ordinary) {
        for (; m <= ITMAX; ++m) {
            Convergents next;
            bool converged = false;
            if (!uncheckedStep(a.raw(), b.raw(), x.raw(), s.raw(), p.raw(), q.raw(), m, current, next, converged))
                break;
            if (converged) return next.u;
            current = next;
        }
    }
    Real u = current.u, v = current.v;
    Real uPrevious = current.uPrevious, vPrevious = current.vPrevious;
    for (; m <= ITMAX; ++m) {
        const Real e = m;
        const Real w = (e + e).hold();
        Real d;
        if (ordinary) {
            const long double evenNumerator = (b.raw() - e.raw()) * e.raw();
            const long double evenDenominator = (q.raw() + w.raw()) * (a.raw() + w.raw());
            d = (Real::extended(evenNumerator) * x / Real::extended(evenDenominator)).hold();
        } else {
            d = ((b - e) * e * x / ((q + w) * (a + w))).hold();
        }
        const Real u1 = (d * uPrevious + u).hold();
        const Real v1 = (d * vPrevious + v).hold();
        if (ordinary) {
            const long double oddNumerator = -(a.raw() + e.raw()) * (s.raw() + e.raw());
            const long double oddDenominator = (p.raw() + w.raw()) * (a.raw() + w.raw());
            d = (Real::extended(oddNumerator) * x / Real::extended(oddDenominator)).hold();
        } else {
            d = (-(a + e) * (s + e) * x / ((p + w) * (a + w))).hold();
        }
        const Real u2 = (d * u + u1).hold();
        const Real v2 = (d * v + v1).hold();
        const Real uOld = u;
        uPrevious = (u1 / v2).hold();
        vPrevious = (v1 / v2).hold();
        u = (u2 / v2).hold();
        v = 1;
        if (!(abs((u - uOld).hold()) >= EPS * abs(u))) return u;
    }
    NUMERR("a or b too big, or ITMAX too small in BETACF");
}

// Regularised incomplete beta I_x(a, b): the continued fraction at x below
// (a + 1) / (a + b + 2), else by the symmetry I_x(a, b) = 1 - I_(1-x)(b, a).
Real BETAI(Real a, Real b, Real x) {
    if (x < 0 || x > 1) NUMERR("Bad argument in routine BETAI");
    Real front = 0;
    if (!(x == 0 || x == 1)) {
        front = Exp(LogGammaOfHalves((a + b).hold()) - LogGammaOfHalves(a) - LogGammaOfHalves(b) + a * Ln(x) +
                    b * Ln((1 - x).hold()))
                    .hold();
    }
    if (x < (a + 1) / (a + b + 2)) return BETACF(a, b, x) * front / a;
    return 1 - BETACF(b, a, (1 - x).hold()) * front / b;
}

// P(T <= t) = (1 +- p) / 2 where p = 1 - I_x(df/2, 1/2), x = df / (df + t^2),
// is the probability that |T| does not exceed |t|.
Real STUDENTCDF(Real t, std::int32_t df) {
    const Real degrees = static_cast<double>(df);
    const Real x = (degrees / (degrees + t * t)).hold();
    const Real incompleteBeta = BETAI((degrees / 2).hold(), kStudentShapeB, x);
    const Real p = (1 - incompleteBeta).hold();
    if (t >= 0) return (1 + p) * 0.5;
    return (1 - p) * 0.5;
}

}  // namespace cc
