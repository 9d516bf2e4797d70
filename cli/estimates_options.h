#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "inference/alternative.h"

namespace corrcompare_cli {

// The settings of the estimates beside every Compute: --level L,
// --alternative two-sided|greater|less and --null V (the value each single
// r is tested against; --rho0 already names the Rho = 0 columns).
struct EstimatesOptions {
    double level = 0.95;
    cc::inf::Alternative alternative = cc::inf::Alternative::TwoSided;
    double null = 0;
};

// Reads the option at arguments[index] (and its value, advancing index) if
// it is one of the three; false when it is none of them. Throws UsageError
// for a value the estimates cannot take. Values take '.' or ',' as the
// decimal separator.
bool parseEstimatesOption(const std::vector<std::string>& arguments, std::size_t& index, EstimatesOptions& options);

}  // namespace corrcompare_cli
