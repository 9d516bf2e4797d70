#pragma once

#include <string>
#include <vector>

#include "designs.h"

namespace cc::dep {

// Checks that the correlations can all hold in one sample: each lies
// strictly between -1 and 1, and together they form a positive
// semi-definite correlation matrix. Throws inf::InputError naming the
// correlation, or the variables whose correlations cannot go together.
void requirePossibleMatrix(const OverlapInput& input, const OverlapNames& names);
void requirePossibleMatrix(const NonOverlapInput& input, const NonOverlapNames& names);

// The same check for any number of variables: r[i][j] is the correlation of
// the variables names[i] and names[j] (r square and symmetric, its diagonal
// not read). The message names the fewest variables it finds that cannot
// go together.
void requirePossibleMatrix(const std::vector<std::vector<double>>& r, const std::vector<std::string>& names);

// |R| of the 3 x 3 correlation matrix with off-diagonal a, b, c.
double determinant3(double a, double b, double c);

}  // namespace cc::dep
