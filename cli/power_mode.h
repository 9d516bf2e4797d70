#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace corrcompare_cli {

// Planning questions for the z test of two independent correlations:
//   --power --rho1 R --rho2 R --n1 N --n2 N        the power of that design
//   --power --rho1 R --rho2 R --target-power P     the group sizes reaching P
//           [--ratio K]                            (n2 = K·n1; equal groups by default)
//   --detectable --rho1 R --n1 N --n2 N --target-power P
//                                                  the smallest difference detected with P
// each with [--alpha A] [--alternative two-sided|greater|less] [--format text|json].

// True when the arguments ask one of these questions.
bool isPowerRequest(const std::vector<std::string>& arguments);

// Answers the question on `out` (text for people in the decimal separator
// given, or one JSON object) and returns the exit status: 0 answered, 3 an
// input the analysis cannot take (message on `err`, and as a JSON "error"
// record on `out` in JSON), 2 a usage error.
// --help among the arguments prints helpText.
int runPowerMode(const std::vector<std::string>& arguments, const char* programName, std::FILE* out, std::FILE* err,
                 char decimalSeparator, const std::string& helpText);

// The usage lines and the options section of --help.
std::string powerUsageText(const std::string& programName);
std::string powerOptionsText();

}  // namespace corrcompare_cli
