#pragma once

#include <string>
#include <vector>

#include "multiple/comparison_results.h"

namespace corrcompare_cli {

// The table of results as text for people: a summary line, a header row,
// then one row per comparison, columns aligned (numbers to the right), a
// failed row with its message in place of its figures.
std::string resultsText(const std::vector<cc::multi::ComparisonResult>& results,
                        const cc::multi::ComparisonSettings& settings, char decimalSeparator);

// One JSON Lines record per comparison: nr, label, the entries, z, p,
// p_adjusted, diff, diff_ci, q; a failed row has its entries as far as
// they were read (null otherwise) and error instead of the figures.
std::string resultsJsonLines(const std::vector<cc::multi::ComparisonResult>& results,
                             const cc::multi::ComparisonSettings& settings);

}  // namespace corrcompare_cli
