#pragma once

#include <optional>

#include "fisher_z_power.h"

namespace cc::power {

// The smallest difference the design detects with the target power, as the
// size of q and as the ρ2 below and above ρ1 that lie that far away on the
// Fisher z scale. A one-sided test detects only one side: Greater (ρ1 > ρ2)
// the ρ2 below, Less the ρ2 above; the other stays empty.
struct DetectableDifference {
    double q = 0;  // ≥ 0
    std::optional<double> rho2Lower;
    std::optional<double> rho2Upper;
};

DetectableDifference detectableDifference(double rho1, const Design& design, double targetPower);

}  // namespace cc::power
