#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "multiple/comparison_results.h"
#include "multiple/results_csv.h"

namespace corrcompare_cli {

// The table of results as text for people: a summary line, a header row,
// then one row per comparison, columns aligned (numbers to the right), a
// failed row with its message in place of its figures.
std::string resultsText(const std::vector<cc::multi::ComparisonResult>& results,
                        const cc::multi::ComparisonSettings& settings, char decimalSeparator);

// The columns of that text, for a table written row by row: every cell is
// measured first (the header's at once), then every line is written.
class TextTableLayout {
public:
    TextTableLayout(const cc::multi::ComparisonSettings& settings, char decimalSeparator);

    void measure(const cc::multi::ComparisonResult& result, cc::multi::ResultColumn column);
    void measure(const cc::multi::ComparisonResult& result);  // every column

    std::string headerLine() const;  // each line with its "\n"
    std::string line(const cc::multi::ComparisonResult& result) const;

private:
    std::string cell(const cc::multi::ComparisonResult& result, std::size_t column) const;
    std::string alignedLine(const std::vector<std::string>& cells, const std::string* error) const;

    cc::multi::ComparisonSettings m_settings;
    char m_separator;
    std::vector<std::size_t> m_widths;
};

// One JSON Lines record per comparison: nr, label, the entries, z, p,
// p_adjusted, diff, diff_ci, q; a failed row has its entries as far as
// they were read (null otherwise) and error instead of the figures.
std::string resultsJsonLines(const std::vector<cc::multi::ComparisonResult>& results,
                             const cc::multi::ComparisonSettings& settings);
// The record of the row numbered nr (from 1), with its "\n".
std::string resultJsonLine(const cc::multi::ComparisonResult& result, const cc::multi::ComparisonSettings& settings,
                           std::int64_t nr);

}  // namespace corrcompare_cli
