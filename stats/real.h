#pragma once

#include <cmath>
#include <cstdint>

namespace cc {

namespace real_detail {
// The rare paths of the checks, kept out of line: an arithmetic result that
// is not finite (which may raise EInvalidOp, EZeroDivide or EOverflow), and
// the raising of EOverflow and EInvalidOp themselves.
long double checkNonFinite(long double result, long double a, long double b, bool division);
[[noreturn]] void throwOverflow();
[[noreturn]] void throwInvalidOp();
}  // namespace real_detail

// A real number in the arithmetic of every statistical computation.
//
// Values are carried in extended precision (long double: a 64-bit significand
// and the extended exponent range on x86-64) within a formula, and rounded to
// double with hold() where a quantity is stored.  Every operation checks its
// result, so a trapped condition ends the computation at the operation that
// causes it:
//   invalid operation (0/0, inf-inf, 0*inf, inf/inf, any comparison with NaN,
//     a NaN or out-of-range value converted to an integer)  -> EInvalidOp
//   a finite non-zero number divided by zero                -> EZeroDivide
//   a finite result beyond the extended range, or beyond the
//     double range when it is held as a double              -> EOverflow
// Arithmetic on a NaN operand passes silently and gives NaN; an underflow
// gives a denormal or zero without any report.
class Real {
public:
    constexpr Real() = default;
    constexpr Real(double v) : m_value(v) {}  // NOLINT: implicit by design
    constexpr Real(int v) : m_value(v) {}     // NOLINT: implicit by design
    static constexpr Real extended(long double v) { Real r; r.m_value = v; return r; }

    // The value rounded to double, as a Real: the rounding of a stored quantity.
    Real hold() const { return Real(toDouble()); }
    // The value rounded to double.
    double toDouble() const {
        const auto rounded = static_cast<double>(m_value);
        if (std::isinf(rounded) && std::isfinite(m_value)) real_detail::throwOverflow();
        return rounded;
    }
    // The unrounded extended value; no check.
    constexpr long double raw() const { return m_value; }

    // Truncation toward zero, as when a real is converted to an integer.
    std::int64_t truncToInt64() const;
    std::int32_t truncToInt32() const;

    Real operator-() const { return extended(-m_value); }
    Real& operator+=(Real other);
    Real& operator-=(Real other);
    Real& operator*=(Real other);
    Real& operator/=(Real other);

    friend Real operator+(Real a, Real b);
    friend Real operator-(Real a, Real b);
    friend Real operator*(Real a, Real b);
    friend Real operator/(Real a, Real b);

    friend bool operator<(Real a, Real b);
    friend bool operator<=(Real a, Real b);
    friend bool operator>(Real a, Real b);
    friend bool operator>=(Real a, Real b);
    friend bool operator==(Real a, Real b);
    friend bool operator!=(Real a, Real b);

private:
    long double m_value = 0.0L;
};

// Every operation is inline, for speed: a finite result is the common case
// and costs one check; anything else goes to checkNonFinite.
inline Real operator+(Real a, Real b) {
    const long double r = a.m_value + b.m_value;
    return Real::extended(std::isfinite(r) ? r : real_detail::checkNonFinite(r, a.m_value, b.m_value, false));
}
inline Real operator-(Real a, Real b) {
    const long double r = a.m_value - b.m_value;
    return Real::extended(std::isfinite(r) ? r : real_detail::checkNonFinite(r, a.m_value, b.m_value, false));
}
inline Real operator*(Real a, Real b) {
    const long double r = a.m_value * b.m_value;
    return Real::extended(std::isfinite(r) ? r : real_detail::checkNonFinite(r, a.m_value, b.m_value, false));
}
inline Real operator/(Real a, Real b) {
    const long double r = a.m_value / b.m_value;
    return Real::extended(std::isfinite(r) ? r : real_detail::checkNonFinite(r, a.m_value, b.m_value, true));
}

inline Real& Real::operator+=(Real other) { return *this = *this + other; }
inline Real& Real::operator-=(Real other) { return *this = *this - other; }
inline Real& Real::operator*=(Real other) { return *this = *this * other; }
inline Real& Real::operator/=(Real other) { return *this = *this / other; }

// A comparison with a NaN is an invalid operation.
inline bool operator<(Real a, Real b) {
    if (std::isunordered(a.m_value, b.m_value)) real_detail::throwInvalidOp();
    return a.m_value < b.m_value;
}
inline bool operator<=(Real a, Real b) {
    if (std::isunordered(a.m_value, b.m_value)) real_detail::throwInvalidOp();
    return a.m_value <= b.m_value;
}
inline bool operator>(Real a, Real b) {
    if (std::isunordered(a.m_value, b.m_value)) real_detail::throwInvalidOp();
    return a.m_value > b.m_value;
}
inline bool operator>=(Real a, Real b) {
    if (std::isunordered(a.m_value, b.m_value)) real_detail::throwInvalidOp();
    return a.m_value >= b.m_value;
}
inline bool operator==(Real a, Real b) {
    if (std::isunordered(a.m_value, b.m_value)) real_detail::throwInvalidOp();
    return a.m_value == b.m_value;
}
inline bool operator!=(Real a, Real b) {
    if (std::isunordered(a.m_value, b.m_value)) real_detail::throwInvalidOp();
    return a.m_value != b.m_value;
}

// The absolute value; never traps.
inline Real abs(Real x) { return Real::extended(std::fabs(x.raw())); }

}  // namespace cc
