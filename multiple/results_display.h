#pragma once

#include <string>

#include "comparison_results.h"
#include "results_csv.h"

namespace cc::multi {

// The table of results for people, the same in the window and in the
// command line's text output: the cell voice of inference/number_text with
// the locale's decimal separator (four decimals, no leading zero for p's and
// differences of r's, "< .0001", the minus sign U+2212).

// "p (two-tailed)", "p Holm", "95% CI lower", ...: the column titles under
// the chosen settings.
std::string displayTitle(ResultColumn column, const ComparisonSettings& settings, char decimalSeparator);

// One cell; the entries as written, and nothing for the figures of a row
// that failed (its message is in the Error column).
std::string displayCell(const ComparisonResult& result, ResultColumn column, char decimalSeparator);

// "12 of 13 comparisons computed; p two-tailed, Holm correction; 3
// significant at α = .05; 95% CI of r1 − r2": what a table of results
// shows, in one line above it.
std::string displaySummary(const std::vector<ComparisonResult>& results, const ComparisonSettings& settings,
                           char decimalSeparator);

// The same line from the counts, for a table not held whole.
struct ResultCounts {
    std::size_t rows = 0;
    std::size_t computed = 0;
    std::size_t significant = 0;
};
std::string displaySummary(const ResultCounts& counts, const ComparisonSettings& settings, char decimalSeparator);

}  // namespace cc::multi
