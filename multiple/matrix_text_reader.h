#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comparison_input.h"
#include "delimited_text.h"

namespace cc::multi {

// A correlation matrix as text: a header row with the variables' names
// (after an empty corner cell when the rows are named too), then one row
// per variable. Either triangle may be left empty; the diagonal, where it is
// written, holds 1.
struct CorrelationMatrix {
    Delimiter delimiter = Delimiter::Comma;
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> cells;  // k rows of k cell texts, "" where empty
};

// Throws cc::inf::InputError when the text is no square matrix with a name
// for every variable, when the rows are named otherwise than the columns,
// or when it cannot be a matrix of correlations: a diagonal cell that is
// not 1, triangles that differ beyond the rounding of their texts, or
// correlations that cannot hold in one sample (|r| >= 1, or not positive
// semi-definite: the check and message of the dependent correlations,
// naming the variables). Where a pair is missing or not a number, only the
// diagonal and the symmetry are checked, and that pair fails alone.
CorrelationMatrix readCorrelationMatrix(std::string_view text);

// Every pair of variables of two matrices of the same variables, sample
// sizes n1 and n2 (as written), as one comparison: the lower triangle,
// column by column (A–B, A–C, B–C for variables A, B, C), labelled with
// the two names joined by an en dash. A pair that is missing or is not a
// number fails alone.
// Throws cc::inf::InputError when the matrices name different variables
// or a sample size is not a number.
std::vector<ComparisonInput> matrixPairs(const CorrelationMatrix& first, std::string_view n1Text,
                                         const CorrelationMatrix& second, std::string_view n2Text);

}  // namespace cc::multi
