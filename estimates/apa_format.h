#pragma once

#include <string>

namespace cc::est {

// Numbers for people in APA style, formatted in this one place for every
// front end. The decimal separator is injected (the locale's); a negative
// number takes the minus sign U+2212, and a value that rounds to zero takes
// no sign at all.

// Fixed decimals with the leading zero: "0.24", "−1.22", "12.50".
std::string apaFixed(double value, int decimals, char decimalSeparator = '.');

// A value that cannot exceed 1 in size (a correlation, a p) drops the
// leading zero: ".50", "−.12", "1.00".
std::string apaBounded(double value, int decimals, char decimalSeparator = '.');

// "p = .224", "p < .001" below that, "p > .999" above that.
std::string apaP(double p, char decimalSeparator = '.');

// The shortest text that reads back as the same double, for values people
// typed ("0.49", "145"), with an ASCII minus: "-0.2", "1e-05".
std::string shortestText(double value, char decimalSeparator = '.');

// A whole percentage: "23%".
std::string apaPercent(double fraction);

}  // namespace cc::est
