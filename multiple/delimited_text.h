#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cc::multi {

// The ways spreadsheets and people write a table as text: comma-separated
// with a decimal point, semicolon-separated as under a decimal-comma
// locale, tab-separated as on the clipboard (with either separator in
// numbers), and blank-separated (runs of spaces, as typed or pasted from a
// plain text, with either separator in numbers).
enum class Delimiter { Comma, Semicolon, Tab, Blank };

char delimiterChar(Delimiter delimiter);

struct CellGrid {
    Delimiter delimiter = Delimiter::Comma;
    std::vector<std::vector<std::string>> rows;  // empty lines dropped
    std::vector<std::size_t> lines;              // the line each row begins on, from 1
};

// Which delimiter a text uses: a tab in its first non-empty line makes it
// tab-separated, else a semicolon makes it semicolon-separated, else a
// text without any comma, semicolon or tab is blank-separated, and any
// other is comma-separated.
Delimiter detectDelimiter(std::string_view text);

// Splits delimited text into cells: fields in double quotes may hold
// delimiters, line ends and doubled quotes; spaces around unquoted fields
// are dropped; lines end in LF, CRLF or CR; a UTF-8 byte order mark at the
// start is skipped, and UTF-16 text with its byte order mark is read as
// UTF-8 (text_encoding.h). Throws cc::est::InputError, naming the line, for
// a quote that opens a field and never closes (the rest of the text would
// be one cell) and for a NUL byte (binary data, or UTF-16 without its mark).
CellGrid readDelimitedText(std::string_view text);
CellGrid readDelimitedText(std::string_view text, Delimiter delimiter);

// The cells of a row without the empty ones at its end, which spreadsheets
// write when other rows are longer.
std::vector<std::string> withoutTrailingEmptyCells(std::vector<std::string> cells);

// A text cell as every table written for a spreadsheet holds it: a text a
// spreadsheet would take for a formula (it begins with '=', '+', '-', '@',
// a tab or a carriage return and is no number) gets an apostrophe in
// front, so that it shows as the text it is; numbers, negative ones too,
// stay as they are.
std::string spreadsheetTextCell(std::string_view field, Delimiter delimiter);

// One line of delimited text (without its line end), each field through
// spreadsheetTextCell: a field that holds the delimiter, a quote, a line
// end or spaces at either end, or that was given an apostrophe, is quoted.
std::string delimitedLine(const std::vector<std::string>& fields, Delimiter delimiter);

}  // namespace cc::multi
