#pragma once

#include <string>
#include <string_view>

namespace cc {

// Formats a value by a digit mask ("0", "#", "." and literal characters),
// with the given decimal separator.
std::string FormatByMask(std::string_view mask, double value, char decimalSeparator = '.');

// Reads an entry text as a number, with the given decimal separator.
// Throws EConvertError "'%s' is not a valid floating point value" for an
// invalid text, and EOverflow for a value beyond the double range.
double ParseReal(std::string_view text, char decimalSeparator = '.');

}  // namespace cc
