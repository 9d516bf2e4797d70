#pragma once

#include <cstdint>

#include "stats/real.h"

namespace cc {

// Relative convergence tolerance and step limit of the iterative routines.
inline constexpr double EPS = 3e-7;
inline constexpr int ITMAX = 100;

// ln Gamma(x) for x > 0.  The result may stay in extended precision.
Real LOGGAMMA(Real x);
// LOGGAMMA(x), the very same value, kept once computed where x is a half of
// a whole number (the shapes df/2, (df + 1)/2 and 1/2 of the t and normal
// distributions): a pure function of x there, free of math errors and traps.
Real LogGammaOfHalves(Real x);

// Regularised lower incomplete gamma function and its two evaluations.
Real GSER(Real a, Real x);
Real GCF(Real a, Real x);
Real GAMMP(Real a, Real x);

Real ERRORFN(Real x);
// P(X <= x) for X normal with the given mean and standard deviation.
Real NORMALCDF(Real x, Real mean, Real sd);

// Regularised incomplete beta function I_x(a, b) and its continued fraction.
Real BETACF(Real a, Real b, Real x);
Real BETAI(Real a, Real b, Real x);
// P(T <= t) for T Student-t with df degrees of freedom.
Real STUDENTCDF(Real t, std::int32_t df);

}  // namespace cc
