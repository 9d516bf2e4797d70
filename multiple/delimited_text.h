#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cc::multi {

// The three ways spreadsheets write a table as text: comma-separated with a
// decimal point, semicolon-separated as under a decimal-comma locale, and
// tab-separated as on the clipboard (with either separator in numbers).
enum class Delimiter { Comma, Semicolon, Tab };

char delimiterChar(Delimiter delimiter);

struct CellGrid {
    Delimiter delimiter = Delimiter::Comma;
    std::vector<std::vector<std::string>> rows;  // empty lines dropped
};

// Which delimiter a text uses: a tab in its first non-empty line makes it
// tab-separated, else a semicolon makes it semicolon-separated, else comma.
Delimiter detectDelimiter(std::string_view text);

// Splits delimited text into cells: fields in double quotes may hold
// delimiters, line ends and doubled quotes; spaces around unquoted fields
// are dropped; lines end in LF, CRLF or CR; a UTF-8 byte order mark at the
// start is skipped.
CellGrid readDelimitedText(std::string_view text);
CellGrid readDelimitedText(std::string_view text, Delimiter delimiter);

// The cells of a row without the empty ones at its end, which spreadsheets
// write when other rows are longer.
std::vector<std::string> withoutTrailingEmptyCells(std::vector<std::string> cells);

// One line of delimited text (without its line end): a field that holds the
// delimiter, a quote, a line end or spaces at either end is quoted.
std::string delimitedLine(const std::vector<std::string>& fields, Delimiter delimiter);

}  // namespace cc::multi
