#include "correlation_matrix.h"

#include <array>

#include "estimates/input_check.h"
#include "table_number.h"

namespace cc::multi {
namespace {

constexpr const char* kPairDash = "\u2013";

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
        pair.error = pairLabel + " is not a number in the " + whichMatrix + " matrix ('" + pair.text + "')";
        return pair;
    }
    if (!below.empty() && !above.empty() && readTableNumber(above, m.delimiter) != value) {
        pair.error = pairLabel + " differs above and below the diagonal of the " + whichMatrix + " matrix ('" + below +
                     "', '" + above + "')";
        return pair;
    }
    pair.value = *value;
    return pair;
}

double sampleSize(std::string_view text, const char* name) {
    const std::optional<double> n = readTableNumber(text, Delimiter::Tab);  // either decimal separator
    if (!n) throw est::InputError(std::string(name) + " is not a number ('" + std::string(text) + "')");
    return *n;
}

}  // namespace

CorrelationMatrix readCorrelationMatrix(std::string_view text) {
    const CellGrid grid = readDelimitedText(text);
    if (grid.rows.empty()) throw est::InputError("the matrix is empty");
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
        throw est::InputError("a correlation matrix needs a header with the names of its variables and one row for "
                              "each of them, two at least (found " + std::to_string(header.size()) + " names and " +
                              std::to_string(k) + " rows)");
    matrix.names = header;
    for (std::size_t i = 0; i < k; ++i) {
        const std::vector<std::string>& row = grid.rows[i + 1];
        const std::size_t offset = namedRows ? 1 : 0;
        if (namedRows && (row.empty() || row.front() != matrix.names[i]))
            throw est::InputError("row " + std::to_string(i + 1) + " of the matrix is named '" +
                                  (row.empty() ? std::string() : row.front()) + "' but column " +
                                  std::to_string(i + 1) + " is '" + matrix.names[i] + "'");
        std::vector<std::string> cells(k);
        for (std::size_t j = 0; j < k && j + offset < row.size(); ++j) cells[j] = row[j + offset];
        if (withoutTrailingEmptyCells(row).size() > k + offset)
            throw est::InputError("row " + std::to_string(i + 1) + " of the matrix has more than " +
                                  std::to_string(k) + " values");
        matrix.cells.push_back(std::move(cells));
    }
    return matrix;
}

std::vector<ComparisonInput> matrixPairs(const CorrelationMatrix& first, std::string_view n1Text,
                                         const CorrelationMatrix& second, std::string_view n2Text) {
    if (first.names != second.names)
        throw est::InputError("the two matrices must name the same variables in the same order");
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
