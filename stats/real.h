#pragma once

#include <cstdint>

namespace cc {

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
    Real hold() const;
    // The value rounded to double.
    double toDouble() const;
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

// The absolute value; never traps.
Real abs(Real x);

}  // namespace cc
