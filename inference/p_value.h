#pragma once

#include "alternative.h"

namespace cc::inf {

// The p of a z statistic in the given direction: Greater is the upper tail,
// Less the lower tail, TwoSided twice the smaller of the two.
double pFromZ(double z, Alternative alternative);

// The same for a t statistic with df degrees of freedom (df > 0).
double pFromT(double t, double df, Alternative alternative);

// The normal quantile z(1 - (1 - level) / 2) of a two-sided interval at the
// level (0 < level < 1).
double twoSidedCriticalZ(double level);

}  // namespace cc::inf
