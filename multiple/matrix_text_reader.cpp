#include "matrix_text_reader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dependent/possible_matrix.h"
#include "inference/input_check.h"
#include "table_number.h"

namespace cc::multi {
namespace {

constexpr const char* kPairDash = "\u2013";
// A diagonal written as 1, 1.0 or 1,000 is exactly 1; anything else is no
// correlation matrix.
constexpr double kDiagonalSlack = 1e-9;

struct PairValue {
    std::string text;
    double value = 0;
    std::string error;
};

// The correlation of variables i and j (i > j): below the diagonal, or
// above it when the lower triangle is empty there.
PairValue pairValue(const CorrelationMatrix& m, std::size_t i, std::size_t j, const std::string& pairLabel,
                    const char* whichMatrix) {
    const std::string& below = m.cells[i][j];
    const std::string& above = m.cells[j][i];
    PairValue pair;
    pair.text = below.empty() ? above : below;
    if (pair.text.empty()) {
        pair.error = pairLabel + " is missing in the " + whichMatrix + " matrix";
        return pair;
    }
    const std::optional<double> value = readTableNumber(pair.text, m.delimiter);
    if (!value) {
        pair.error = inf::notANumberMessage(pairLabel + " in the " + whichMatrix + " matrix", pair.text);
        return pair;
    }
    pair.value = *value;
    return pair;
}

// Two texts of one correlation agree when they round to each other: .33
// and .333 do, .33 and .34 do not. A text with an exponent counts its
// digits as written before it.
std::size_t decimalsOf(const std::string& text) {
    const std::size_t separator = text.find_first_of(".,");
    if (separator == std::string::npos) return 0;
    const std::size_t end = text.find_first_of("eE", separator);
    return (end == std::string::npos ? text.size() : end) - separator - 1;
}

bool agreeWithinRounding(double a, const std::string& aText, double b, const std::string& bText) {
    constexpr double kRelativeSlack = 1e-12;
    const std::size_t decimals = std::min(decimalsOf(aText), decimalsOf(bText));
    return std::fabs(a - b) <= 0.5 * std::pow(10.0, -static_cast<double>(decimals)) + kRelativeSlack;
}

// The whole-matrix checks of readCorrelationMatrix, on its cells as read.
void requireCorrelationMatrix(const CorrelationMatrix& m) {
    const std::size_t k = m.names.size();
    std::vector<std::vector<double>> values(k, std::vector<double>(k, 1));
    bool complete = true;
    for (std::size_t i = 0; i < k; ++i) {
        const std::string& diagonal = m.cells[i][i];
        const std::optional<double> one = readTableNumber(diagonal, m.delimiter);
        if (!diagonal.empty() && (!one || std::fabs(*one - 1) > kDiagonalSlack))
            throw inf::InputError("the diagonal of a correlation matrix holds 1, the correlation of each variable "
                                  "with itself, but " + m.names[i] + " has '" + diagonal + "'");
        for (std::size_t j = 0; j < i; ++j) {
            const std::string& below = m.cells[i][j];
            const std::string& above = m.cells[j][i];
            const std::optional<double> lower = readTableNumber(below, m.delimiter);
            const std::optional<double> upper = readTableNumber(above, m.delimiter);
            if (lower && upper && !agreeWithinRounding(*lower, below, *upper, above))
                throw inf::InputError(dep::correlationName(m.names[j], m.names[i]) + " is '" + below +
                                      "' below the diagonal but '" + above +
                                      "' above it: a correlation matrix is symmetric");
            const std::optional<double> value = lower ? lower : upper;
            if (!value || (!below.empty() && !lower) || (!above.empty() && !upper)) {
                complete = false;
                continue;
            }
            values[i][j] = values[j][i] = *value;
        }
    }
    if (complete) dep::requirePossibleMatrix(values, m.names);
}

double sampleSize(std::string_view text, const char* name) {
    const std::optional<double> n = readTableNumber(text, Delimiter::Tab);  // either decimal separator
    if (!n) throw inf::InputError(inf::notANumberMessage(name, text), name);
    return *n;
}

}  // namespace

CorrelationMatrix readCorrelationMatrix(std::string_view text) {
    const CellGrid grid = readDelimitedText(text);
    if (grid.rows.empty()) throw inf::InputError("the matrix is empty");
    CorrelationMatrix matrix;
    matrix.delimiter = grid.delimiter;
    const std::size_t k = grid.rows.size() - 1;
    std::vector<std::string> header = withoutTrailingEmptyCells(grid.rows.front());
    // Rows are named when the first row's first cell is not a number; a
    // header one longer than the matrix then has a corner cell over the
    // names, as it has when that cell is empty.
    const bool namedRows = k > 0 && !readTableNumber(grid.rows[1].front(), grid.delimiter);
    if (header.size() == k + 1 && (namedRows || header.front().empty())) header.erase(header.begin());
    if (k < 2 || header.size() != k)
        throw inf::InputError("a correlation matrix needs a header with the names of its variables and one row for "
                              "each of them, two at least (found " + std::to_string(header.size()) + " names and " +
                              std::to_string(k) + " rows)");
    matrix.names = header;
    for (std::size_t i = 0; i < k; ++i) {
        const std::vector<std::string>& row = grid.rows[i + 1];
        const std::size_t offset = namedRows ? 1 : 0;
        if (namedRows && (row.empty() || row.front() != matrix.names[i]))
            throw inf::InputError("row " + std::to_string(i + 1) + " of the matrix is named '" +
                                  (row.empty() ? std::string() : row.front()) + "' but column " +
                                  std::to_string(i + 1) + " is '" + matrix.names[i] + "'");
        std::vector<std::string> cells(k);
        for (std::size_t j = 0; j < k && j + offset < row.size(); ++j) cells[j] = row[j + offset];
        if (withoutTrailingEmptyCells(row).size() > k + offset)
            throw inf::InputError("row " + std::to_string(i + 1) + " of the matrix has more than " +
                                  std::to_string(k) + " values");
        matrix.cells.push_back(std::move(cells));
    }
    requireCorrelationMatrix(matrix);
    return matrix;
}

std::vector<ComparisonInput> matrixPairs(const CorrelationMatrix& first, std::string_view n1Text,
                                         const CorrelationMatrix& second, std::string_view n2Text) {
    if (first.names != second.names)
        throw inf::InputError("the two matrices must name the same variables in the same order");
    const double n1 = sampleSize(n1Text, "n1");
    const double n2 = sampleSize(n2Text, "n2");
    std::vector<ComparisonInput> rows;
    const std::size_t k = first.names.size();
    for (std::size_t j = 0; j < k; ++j) {
        for (std::size_t i = j + 1; i < k; ++i) {
            ComparisonInput row;
            row.label = first.names[j] + kPairDash + first.names[i];
            const PairValue r1 = pairValue(first, i, j, row.label, "first");
            const PairValue r2 = pairValue(second, i, j, row.label, "second");
            row.texts = {r1.text, std::string(n1Text), r2.text, std::string(n2Text)};
            row.values = {r1.value, n1, r2.value, n2};
            row.error = r1.error.empty() ? r2.error : r1.error;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace cc::multi
