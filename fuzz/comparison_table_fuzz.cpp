// The readers of comparison tables and correlation matrices on any bytes:
//  - a table never fails as a whole: every row has a label, and either an
//    error or four finite figures read from its texts;
//  - a matrix either reads, square with a name per variable, or says why;
//  - a grid of fields (the input cut at 0x01 into rows and 0x02 into
//    fields) written as delimited lines reads back to the same grid, in
//    every dialect and with either line end;
//  - a number a cell holds reads back from its shortest text;
//  - the table read in pieces (cut at points the input's first byte picks)
//    has the rows of the table read whole.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "estimates/input_check.h"
#include "fuzz_check.h"
#include "multiple/comparison_table.h"
#include "multiple/correlation_matrix.h"
#include "multiple/delimited_text.h"
#include "multiple/table_number.h"

namespace {

using namespace cc::multi;

void checkTable(std::string_view input) {
    const ComparisonTable table = readComparisonTable(input);
    for (const ComparisonInput& row : table.rows) {
        fuzz::require(!row.label.empty(), "every row has a label", input);
        if (!row.ok()) continue;
        for (std::size_t e = 0; e < row.values.size(); ++e) {
            fuzz::require(std::isfinite(row.values[e]), "a read figure is finite", input, row.texts[e]);
            fuzz::require(readTableNumber(row.texts[e], table.delimiter) == row.values[e],
                          "a figure is what its text reads as", input, row.texts[e]);
            fuzz::require(readTableNumber(tableNumberText(row.values[e], '.'), Delimiter::Comma) == row.values[e],
                          "a figure reads back from its shortest text", input, row.texts[e]);
        }
    }
}

void checkPieces(std::string_view input) {
    if (input.empty()) return;
    const std::size_t pieceSize = 1 + static_cast<unsigned char>(input[0]) % 16;
    const ComparisonTable whole = readComparisonTable(input);
    std::vector<ComparisonInput> rows;
    ComparisonTableReader reader([&rows](ComparisonInput&& row) { rows.push_back(std::move(row)); });
    for (std::size_t at = 0; at < input.size(); at += pieceSize) reader.feed(input.substr(at, pieceSize));
    reader.finish();
    fuzz::require(reader.delimiter() == whole.delimiter && reader.hasHeader() == whole.hasHeader,
                  "pieces: the same dialect and header", input);
    fuzz::require(rows.size() == whole.rows.size(), "pieces: as many rows", input);
    for (std::size_t i = 0; i < rows.size(); ++i)
        fuzz::require(rows[i].label == whole.rows[i].label && rows[i].texts == whole.rows[i].texts &&
                          rows[i].error == whole.rows[i].error,
                      "pieces: the same row", input, rows[i].label);
}

void checkMatrix(std::string_view input) {
    try {
        const CorrelationMatrix matrix = readCorrelationMatrix(input);
        fuzz::require(matrix.names.size() >= 2, "a matrix has two variables at least", input);
        fuzz::require(matrix.cells.size() == matrix.names.size(), "a row per variable", input);
        for (const auto& row : matrix.cells) fuzz::require(row.size() == matrix.names.size(), "a cell per variable", input);
        const std::vector<ComparisonInput> pairs = matrixPairs(matrix, "50", matrix, "60");
        const std::size_t k = matrix.names.size();
        fuzz::require(pairs.size() == k * (k - 1) / 2, "one comparison per pair", input);
    } catch (const cc::est::InputError&) {
    }
}

std::vector<std::vector<std::string>> gridOf(std::string_view input) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    for (const char c : input) {
        if (c == '\x01') rows.emplace_back(1);
        else if (c == '\x02') rows.back().emplace_back();
        else rows.back().back() += c;
    }
    return rows;
}

void checkRoundTrip(std::string_view input) {
    if (input.empty()) return;
    const auto delimiter = static_cast<Delimiter>(static_cast<unsigned char>(input[0]) % 3);
    const char* lineEnd = static_cast<unsigned char>(input[0]) & 4 ? "\r\n" : "\n";
    std::vector<std::vector<std::string>> written = gridOf(input.substr(1));
    // A byte order mark would be taken for the file's; blank rows are dropped.
    if (written.front().front().starts_with("\xEF\xBB\xBF")) return;
    std::string text;
    std::vector<std::vector<std::string>> expected;
    for (const auto& row : written) {
        text += delimitedLine(row, delimiter) + lineEnd;
        bool blank = true;
        for (const std::string& field : row) blank = blank && field.empty();
        if (!blank) expected.push_back(row);
    }
    const CellGrid back = readDelimitedText(text, delimiter);
    fuzz::require(back.rows == expected, "written fields read back as they were", input, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkTable(input);
    checkPieces(input);
    checkMatrix(input);
    checkRoundTrip(input);
    return 0;
}
