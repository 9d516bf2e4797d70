#pragma once

#include <functional>
#include <memory>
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

// The same splitting piece by piece, for tables too big to hold: the text
// is fed as it is read, in pieces cut anywhere, and each row goes to the
// handler as soon as it is whole. The delimiter is detected from the first
// non-empty line, so rows are handed on once that line has arrived.
class DelimitedTextReader {
public:
    using RowHandler = std::function<void(std::vector<std::string>& cells)>;

    explicit DelimitedTextReader(RowHandler onRow);
    // With the delimiter known: the text is parsed as given (a byte order
    // mark is not skipped).
    DelimitedTextReader(RowHandler onRow, Delimiter delimiter);
    ~DelimitedTextReader();
    DelimitedTextReader(const DelimitedTextReader&) = delete;
    DelimitedTextReader& operator=(const DelimitedTextReader&) = delete;

    void feed(std::string_view piece);
    // The end of the text: the last row, when it has no line end.
    void finish();
    Delimiter delimiter() const { return m_delimiter; }

private:
    struct Parser;
    void start(Delimiter delimiter);
    void parse(std::string_view text);
    void parseHead();

    RowHandler m_onRow;
    std::unique_ptr<Parser> m_parser;  // once the delimiter is known
    std::string m_head;                // the text before that
    Delimiter m_delimiter = Delimiter::Comma;
};

// The cells of a row without the empty ones at its end, which spreadsheets
// write when other rows are longer.
std::vector<std::string> withoutTrailingEmptyCells(std::vector<std::string> cells);

// One line of delimited text (without its line end): a field that holds the
// delimiter, a quote, a line end or spaces at either end is quoted.
std::string delimitedLine(const std::vector<std::string>& fields, Delimiter delimiter);

}  // namespace cc::multi
