#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace cc::inf {

// An input the estimates cannot take; the message names the input and says
// what it must be.
class InputError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Each check throws InputError naming `name` ("r1", "n2", "the level", ...).
void requireCorrelation(double r, std::string_view name);                   // finite, |r| < 1
void requireSampleSizeAbove(double n, double exclusiveMinimum, std::string_view name);  // finite, n > minimum
void requireOpenUnit(double value, std::string_view name);                  // finite, 0 < value < 1

// A confidence level: in (0, 1), and not so small that 1 - level, which
// every interval is computed from, rounds to 1 and leaves a 0% interval.
void requireLevel(double level, std::string_view name);

}  // namespace cc::inf
