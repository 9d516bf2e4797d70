#pragma once

#include <string>

namespace cc::inf {

// Numbers for people in APA style, formatted in this one place for every
// front end. The decimal separator is injected (the locale's); a negative
// number takes the minus sign U+2212, and a value that rounds to zero takes
// no sign at all.
//
// Every routine here checks each conversion: a value of 10^21 or more in
// size, whose fixed text would be a long run of digits a double does not
// hold, is written in scientific notation with the same decimals
// ("1.81e+149"); decimals are taken between 0 and kMostDecimals.

constexpr int kMostDecimals = 100;

// Fixed decimals with the leading zero: "0.24", "−1.22", "12.50".
std::string apaFixed(double value, int decimals, char decimalSeparator = '.');

// A value that cannot exceed 1 in size (a correlation, a p) drops the
// leading zero: ".50", "−.12", "1.00".
std::string apaBounded(double value, int decimals, char decimalSeparator = '.');

// The same, with as many more decimals as it takes for a value strictly
// between its bounds not to read as 0 or 1: ".9999" and not "1.00",
// ".00001" and not ".00"; "1e-320" (scientific) where even 17 decimals
// would read as 0.
std::string apaBoundedApart(double value, int decimals, char decimalSeparator = '.');

// "p = .224", "p < .001" below that, "p > .999" above that.
std::string apaP(double p, char decimalSeparator = '.');

// The shortest text that reads back as the same double, for values people
// typed ("0.49", "145"), with an ASCII minus: "-0.2", "1e-05".
std::string shortestText(double value, char decimalSeparator = '.');

// Fixed decimals as C's "%.*f" writes them, with an ASCII minus that stays
// on a negative zero ("-0.0000") and "nan", "inf", for plain-text tables;
// scientific from 10^21 on as above.
std::string plainFixed(double value, int decimals, char decimalSeparator = '.');

// A whole percentage: "23%".
std::string apaPercent(double fraction);

}  // namespace cc::inf
