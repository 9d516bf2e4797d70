#pragma once

#include <cmath>

namespace cc {

// The rounding of the stored quantities (Real::hold) of one step of an
// iteration that runs in plain long double arithmetic, the operations of its
// checked form in the same order on the same values, so with the same
// results, but without Real's check at each operation.
//
// Such a step gives exactly what the checked step gives, or shows that the
// checked step would have trapped, when its inputs are finite, each of its
// divisors is a stored quantity or finite by the inputs, and it compares
// only stored quantities and finite multiples of them.  Then the first value
// that is not finite comes from finite operands, which is where Real traps,
// and it reaches a stored quantity: +, - and * pass a value that is not
// finite on (an infinity may turn into a NaN), so does a division of it, and
// a stored quantity that is not finite is seen here.  So is one rounded
// beyond the double range, where Real raises EOverflow.  When allFinite()
// is false the caller redoes the step checked, which raises what its
// failing operation raises.
class StepRounding {
public:
    double operator()(long double value) {
        const auto rounded = static_cast<double>(value);
        m_finite &= std::isfinite(rounded);
        return rounded;
    }
    bool allFinite() const { return m_finite; }

private:
    bool m_finite = true;
};

}  // namespace cc
