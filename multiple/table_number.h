#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "delimited_text.h"

namespace cc::multi {

// A number in a table cell as spreadsheets write it: an optional sign,
// digits with one decimal separator, an optional exponent; no thousands
// separators, no spaces inside. The decimal point is always accepted, the
// decimal comma where it cannot be the delimiter (semicolon- and
// tab-separated text). Nothing for any other text or for a value beyond
// the range of a double.
std::optional<double> readTableNumber(std::string_view cell, Delimiter delimiter);

}  // namespace cc::multi
