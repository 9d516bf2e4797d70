#pragma once

#include <string>

#include "fisher_z_power.h"

namespace cc::power {

// The power statement of a report, in APA number style with the locale's
// decimal separator: "With n = 50 and 60, the study had 23% power to detect
// q = 0.24 at α = .05, two-tailed." ("With n = 84 in each group, …" for
// equal groups.) A power that rounds to 0% or 100% reads
// "less than 1%" or "more than 99%".
std::string powerSentence(double q, const Design& design, double power, char decimalSeparator = '.');

}  // namespace cc::power
