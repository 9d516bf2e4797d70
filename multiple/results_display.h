#pragma once

#include <string>

#include "comparison_results.h"
#include "results_csv.h"

namespace cc::multi {

// The table of results for people, the same in the window and in the
// command line's text output: APA number style with the locale's decimal
// separator (no leading zero where a value cannot exceed 1, the minus sign
// U+2212), z to two decimals, p's to four ("<.0001" below that), r's and
// their difference to three, q to three.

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
