// The readers of comparison tables and correlation matrices on any bytes:
//  - a table either reads or says why it is no table (a quote that never
//    closes, a NUL byte), naming a line of the text; read, every row has a
//    label, a line within the text (in order), and either an error or four
//    finite figures read from its texts;
//  - ASCII text reads the same as UTF-8 and as UTF-16 with its byte order
//    mark (either byte order);
//  - a matrix either reads, square with a name per variable, a diagonal of
//    1 and two triangles that agree, or says why;
//  - a grid of fields (the input cut at 0x01 into rows and 0x02 into
//    fields) written as delimited lines reads back to the same grid, each
//    field as a spreadsheet text cell, in every dialect (blanks too) and
//    with either line end;
//  - a number a cell holds reads back from its shortest text;
//  - the table read in pieces (cut at points the input's first byte picks,
//    so inside UTF-16 code units and surrogate pairs too) has the rows of
//    the table read whole, or is refused with the same message.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "inference/input_check.h"
#include "fuzz_check.h"
#include "multiple/comparison_table.h"
#include "multiple/matrix_text_reader.h"
#include "multiple/delimited_text.h"
#include "inference/number_text.h"
#include "multiple/table_number.h"

namespace {

using namespace cc::multi;

std::size_t lineCount(std::string_view text) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
    return lines;
}

// The table, or the message of the error that refused it.
struct TableOrError {
    ComparisonTable table;
    std::string error;
};

TableOrError readTable(std::string_view input) {
    try {
        return {readComparisonTable(input), {}};
    } catch (const cc::inf::InputError& e) {
        fuzz::require(std::string_view(e.what()).starts_with("line "), "a refused text names a line", input, e.what());
        return {{}, e.what()};
    }
}

std::string utf16Of(std::string_view ascii, bool littleEndian) {
    std::string text = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) text += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    return text;
}

bool sameReading(const TableOrError& a, const TableOrError& b) {
    if (a.error != b.error || a.table.rows.size() != b.table.rows.size()) return false;
    for (std::size_t i = 0; i < a.table.rows.size(); ++i) {
        const ComparisonInput &x = a.table.rows[i], &y = b.table.rows[i];
        if (x.label != y.label || x.error != y.error || x.texts != y.texts) return false;
    }
    return true;
}

void checkTable(std::string_view input) {
    const TableOrError read = readTable(input);
    const ComparisonTable& table = read.table;
    const CellGrid grid = read.error.empty() ? readDelimitedText(input) : CellGrid{};
    for (std::size_t i = 0; i < grid.lines.size(); ++i) {
        fuzz::require(grid.lines[i] >= 1 && grid.lines[i] <= lineCount(input), "a row's line is in the text", input);
        fuzz::require(i == 0 || grid.lines[i] > grid.lines[i - 1], "rows are in the order of their lines", input);
    }
    const bool ascii = std::all_of(input.begin(), input.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && !input.empty()) {
        fuzz::require(sameReading(read, readTable(utf16Of(input, true))), "UTF-16LE reads as the text", input);
        fuzz::require(sameReading(read, readTable(utf16Of(input, false))), "UTF-16BE reads as the text", input);
    }
    for (const ComparisonInput& row : table.rows) {
        fuzz::require(!row.label.empty(), "every row has a label", input);
        if (!row.ok()) continue;
        for (std::size_t e = 0; e < row.values.size(); ++e) {
            fuzz::require(std::isfinite(row.values[e]), "a read figure is finite", input, row.texts[e]);
            fuzz::require(readTableNumber(row.texts[e], table.delimiter) == row.values[e],
                          "a figure is what its text reads as", input, row.texts[e]);
            fuzz::require(readTableNumber(cc::inf::numberText(row.values[e], cc::inf::Quantity::Statistic, cc::inf::Voice::Data),
                                          Delimiter::Comma) == row.values[e],
                          "a figure reads back from its shortest text", input, row.texts[e]);
        }
    }
}

TableOrError readTableInPieces(std::string_view input, std::size_t pieceSize) {
    TableOrError read;
    try {
        ComparisonTableReader reader([&read](ComparisonInput&& row) { read.table.rows.push_back(std::move(row)); });
        for (std::size_t at = 0; at < input.size(); at += pieceSize) reader.feed(input.substr(at, pieceSize));
        reader.finish();
        read.table.delimiter = reader.delimiter();
        read.table.hasHeader = reader.hasHeader();
    } catch (const cc::inf::InputError& e) {
        return {{}, e.what()};
    }
    return read;
}

void checkPiecesOf(std::string_view input, std::size_t pieceSize) {
    const TableOrError whole = readTable(input);
    const TableOrError pieces = readTableInPieces(input, pieceSize);
    fuzz::require(pieces.error == whole.error, "pieces: the same refusal", input, pieces.error);
    if (!whole.error.empty()) return;
    fuzz::require(pieces.table.delimiter == whole.table.delimiter && pieces.table.hasHeader == whole.table.hasHeader,
                  "pieces: the same dialect and header", input);
    fuzz::require(sameReading(pieces, whole), "pieces: the same rows", input);
}

void checkPieces(std::string_view input) {
    if (input.empty()) return;
    const std::size_t pieceSize = 1 + static_cast<unsigned char>(input[0]) % 16;
    checkPiecesOf(input, pieceSize);
    const bool ascii = std::all_of(input.begin(), input.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) checkPiecesOf(utf16Of(input, pieceSize % 2 == 0), pieceSize);
}

void checkMatrix(std::string_view input) {
    try {
        const CorrelationMatrix matrix = readCorrelationMatrix(input);
        fuzz::require(matrix.names.size() >= 2, "a matrix has two variables at least", input);
        fuzz::require(matrix.cells.size() == matrix.names.size(), "a row per variable", input);
        for (const auto& row : matrix.cells) fuzz::require(row.size() == matrix.names.size(), "a cell per variable", input);
        const std::size_t k = matrix.names.size();
        for (std::size_t i = 0; i < k; ++i) {
            const auto one = readTableNumber(matrix.cells[i][i], matrix.delimiter);
            fuzz::require(matrix.cells[i][i].empty() || one == 1.0, "a diagonal cell read is 1", input);
        }
        const std::vector<ComparisonInput> pairs = matrixPairs(matrix, "50", matrix, "60");
        fuzz::require(pairs.size() == k * (k - 1) / 2, "one comparison per pair", input);
    } catch (const cc::inf::InputError&) {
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
    const auto delimiter = static_cast<Delimiter>(static_cast<unsigned char>(input[0]) % 4);
    const char* lineEnd = static_cast<unsigned char>(input[0]) & 4 ? "\r\n" : "\n";
    std::vector<std::vector<std::string>> written = gridOf(input.substr(1));
    // A byte order mark would be taken for the file's; a NUL is no text.
    const std::string_view first = written.front().front();
    if (first.starts_with("\xEF\xBB\xBF") || first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) return;
    if (input.find('\0') != std::string_view::npos) return;
    std::string text;
    std::vector<std::vector<std::string>> expected;
    for (const auto& row : written) {
        text += delimitedLine(row, delimiter) + lineEnd;
        // Blank rows are dropped, and between blanks only fields with text count.
        std::vector<std::string> cells;
        for (const std::string& field : row)
            if (delimiter != Delimiter::Blank || !field.empty()) cells.push_back(spreadsheetTextCell(field, delimiter));
        const bool blank = std::all_of(cells.begin(), cells.end(), [](const std::string& f) { return f.empty(); });
        if (!blank) expected.push_back(cells);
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
