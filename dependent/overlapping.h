#pragma once

#include <vector>

#include "designs.h"
#include "inference/test_result.h"

namespace cc::dep {

// Compares r_jk with r_jh measured in one sample by every established test,
// in this order: pearson1898, hotelling1940, williams1959, olkin1967,
// dunn1969, hendrickson1970, steiger1980, meng1992 (with its interval for
// Z_jk - Z_jh, on the Fisher-z scale), hittner2003 and zou2007 (an interval
// for r_jk - r_jh only). A positive statistic means r_jk > r_jh.
//
// Throws inf::InputError when no method can take the inputs (a level
// outside (0, 1), |r| >= 1, a matrix that is not positive semi-definite); a
// method that cannot be computed for them (n too small for it, a variance
// that vanishes) keeps its place with its error set.
std::vector<inf::TestResult> compareOverlapping(const OverlapInput& input, const TestSettings& settings,
                                                const OverlapNames& names = defaultOverlapNames());

}  // namespace cc::dep
