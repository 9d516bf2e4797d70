#pragma once

#include <array>
#include <string>
#include <vector>

#include "comparison_results.h"
#include "delimited_text.h"

namespace cc::multi {

// The columns of a table of results, as the command line and the window
// write them: label, r1, n1, r2, n2, z, p, p_adjusted, diff, diff_lower,
// diff_upper, q, error.
enum class ResultColumn { Label, R1, N1, R2, N2, Z, P, PAdjusted, Diff, DiffLower, DiffUpper, Q, Error };
inline constexpr std::size_t kResultColumnCount = 13;

const std::array<const char*, kResultColumnCount>& resultColumnKeys();

// One cell as data: numbers in full (the shortest text that reads back to
// the same double) with the decimal separator given; the entries of a row
// that could not be read as they were written; no figures for a failed row.
std::string resultCell(const ComparisonResult& result, ResultColumn column, char decimalSeparator);

// The whole table with its header row. A decimal point goes with commas
// between the cells, a decimal comma with semicolons, as spreadsheets
// read them under each locale; lines end in "\n".
Delimiter resultsDelimiter(char decimalSeparator);
std::string resultsCsv(const std::vector<ComparisonResult>& results, char decimalSeparator);

// Its header line and one row's line, each with its "\n", for a table
// written row by row.
std::string resultsCsvHeader(char decimalSeparator);
std::string resultsCsvLine(const ComparisonResult& result, char decimalSeparator);

}  // namespace cc::multi
