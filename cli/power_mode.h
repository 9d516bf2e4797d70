#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "options.h"

namespace corrcompare_cli {

// Planning questions for the z test of two independent correlations:
//   --power --rho1 R --rho2 R --n1 N --n2 N        the power of that design
//   --power --rho1 R --rho2 R --target-power P     the group sizes reaching P
//           [--ratio K]                            (n2 = K·n1; equal groups by default)
//   --detectable --rho1 R --n1 N --n2 N --target-power P
//                                                  the smallest difference detected with P
// each with [--alpha A] [--alternative two-sided|greater|less] [--format text|json].

// True when the arguments ask one of these questions: --power or
// --detectable before any "--". The option table (options.cpp) then reads
// them as a planning command line.
bool isPowerRequest(const std::vector<std::string>& arguments);

// A number of people (--n1, --n2): read as every option number is, then
// whole. Throws UsageError.
long long peopleOption(const std::string& text, const std::string& name);

// The planning options that must go together, checked after they are read,
// and the values out of range, refused with the computation's own words;
// sets the question (--power with --target-power asks for the sample size).
// Throws UsageError.
void checkPlanOptions(CliOptions& options);

// Answers the question on `out` (text for people in the decimal separator
// given, or one JSON object) and returns the exit status: 0 answered, 3 an
// input the analysis cannot take (message on `err`, and as a JSON "error"
// record on `out` in JSON).
int runPlanMode(const CliOptions& options, const char* programName, std::FILE* out, std::FILE* err,
                char decimalSeparator);

// The usage lines and the options section of --help.
std::string powerUsageText(const std::string& programName);
std::string powerOptionsText();

}  // namespace corrcompare_cli
