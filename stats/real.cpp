#include "stats/real.h"

#include <cfloat>
#include <cmath>

#include "stats/exceptions.h"

namespace cc {
namespace real_detail {

// Checks a result that is not finite.  A NaN that did not come from a NaN
// operand is an invalid operation; an infinity that did not come from an
// infinite operand is a division by zero (when dividing by zero) or an
// overflow of the extended range.
long double checkNonFinite(long double result, long double a, long double b, bool division) {
    if (std::isnan(result)) {
        if (!std::isnan(a) && !std::isnan(b)) throw EInvalidOp();
        return result;
    }
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) {
        if (division && b == 0.0L) throw EZeroDivide();
        throw EOverflow();
    }
    return result;
}

void throwOverflow() { throw EOverflow(); }
void throwInvalidOp() { throw EInvalidOp(); }

}  // namespace real_detail

std::int64_t Real::truncToInt64() const {
    // 2^63 is exact in extended precision; anything at or beyond it does not fit.
    constexpr long double kLimit = 9223372036854775808.0L;
    if (!(m_value > -kLimit - 1.0L && m_value < kLimit)) throw EInvalidOp();
    return static_cast<std::int64_t>(m_value);
}

std::int32_t Real::truncToInt32() const {
    const std::int64_t wide = truncToInt64();
    if (wide < INT32_MIN || wide > INT32_MAX) throw EInvalidOp();
    return static_cast<std::int32_t>(wide);
}

}  // namespace cc
