#pragma once

#include <string>
#include <string_view>

#include "stats/exceptions.h"

namespace cc::inf {

// An input the analyses cannot take; the message names the input and says
// what it must be, and the field id (cc::Exception) says which entry it is.
class InputError : public Exception {
public:
    using Exception::Exception;
};

// The one message of an entry, cell or option that is not a number,
// "<field>: '<text>' is not a number" ("r1: 'abc' is not a number",
// "--level: '95%' is not a number"): every front but the main window, whose
// entries keep the message of their own reader, says it this way.
std::string notANumberMessage(std::string_view field, std::string_view text);

// Each check throws InputError naming `name` ("r1", "n2", "the level", ...)
// with `field` as its field id.
void requireCorrelation(double r, std::string_view name, std::string_view field = {});  // finite, |r| < 1
void requireSampleSizeAbove(double n, double exclusiveMinimum, std::string_view name,
                            std::string_view field = {});                               // finite, n > minimum
void requireOpenUnit(double value, std::string_view name, std::string_view field = {});  // finite, 0 < value < 1

// A confidence level: in (0, 1), and not so small that 1 - level, which
// every interval is computed from, rounds to 1 and leaves a 0% interval.
void requireLevel(double level, std::string_view name, std::string_view field = {});

}  // namespace cc::inf
