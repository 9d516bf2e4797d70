#pragma once

#include <string>
#include <vector>

#include "designs.h"
#include "inference/test_result.h"

namespace cc::dep {

// The test most methodologists recommend for the design and why, in one line.
std::string recommendation(Design design);

// The method keys the recommendation and the report sentence use.
inline constexpr const char* kRecommendedTest = "steiger1980";
inline constexpr const char* kRecommendedInterval = "zou2007";

// One sentence for a paper in APA style with the locale's decimal separator:
// the two correlations, Steiger's z with its p (labelled two- or one-tailed)
// and Zou's interval for the difference, e.g. "In one sample (n = 103), the
// correlation of j with k (r = .40) did not differ significantly from that of
// j with h (r = .50), Steiger's (1980) z = −0.89, p = .374 (two-tailed);
// r(j,k) − r(j,h) = −.10, 95% CI [−.32, .12] (Zou, 2007)." Significance is
// judged at 1 − level. Where either method could not be computed, the
// sentence says why instead.
std::string reportSentence(const OverlapInput& input, const OverlapNames& names, const TestSettings& settings,
                           const std::vector<inf::TestResult>& results, char decimalSeparator = '.');
std::string reportSentence(const NonOverlapInput& input, const NonOverlapNames& names, const TestSettings& settings,
                           const std::vector<inf::TestResult>& results, char decimalSeparator = '.');

// A few lines of base R (atanh, tanh, pnorm, qnorm) that reproduce Steiger's
// z, its p in the chosen direction and Zou's interval, so that a reviewer
// can check the figures.
std::string rCall(const OverlapInput& input, const TestSettings& settings);
std::string rCall(const NonOverlapInput& input, const TestSettings& settings);

}  // namespace cc::dep
