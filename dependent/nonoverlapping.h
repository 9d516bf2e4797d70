#pragma once

#include <vector>

#include "designs.h"
#include "inference/test_result.h"

namespace cc::dep {

// Compares r_jk with r_hm measured in one sample by every established test,
// in this order: pearson1898, dunn1969, steiger1980, raghunathan1996,
// silver2004 and zou2007 (an interval for r_jk - r_hm only). A positive
// statistic means r_jk > r_hm.
//
// Throws inf::InputError when no method can take the inputs (a level
// outside (0, 1), |r| >= 1, a matrix that is not positive semi-definite); a
// method that cannot be computed for them keeps its place with its error set.
std::vector<inf::TestResult> compareNonOverlapping(const NonOverlapInput& input, const TestSettings& settings,
                                                   const NonOverlapNames& names = defaultNonOverlapNames());

}  // namespace cc::dep
