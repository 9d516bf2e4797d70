#include "delimited_text.h"

#include <csv.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "estimates/input_check.h"
#include "table_number.h"
#include "text_encoding.h"

namespace cc::multi {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

// A line ends in LF, CRLF or a lone CR: at the LF of a CRLF.
bool isLineBreak(std::string_view text, std::size_t i) {
    return text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
}

std::size_t lineBreaksIn(std::string_view text) {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (isLineBreak(text, i)) ++breaks;
    return breaks;
}

// Where the next line begins after the one starting at start.
std::size_t nextLineStart(std::string_view text, std::size_t start) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) return text.size();
    return end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
}

struct GridBuilder {
    CellGrid grid;
    std::vector<std::string> row;
    std::size_t line = 1;  // of the line being fed to the parser
    bool rowEnded = false;
};

void onField(void* data, std::size_t length, void* builder) {
    static_cast<GridBuilder*>(builder)->row.emplace_back(static_cast<const char*>(data), length);
}

// libcsv reports no row for an empty line; a line of blanks or of
// delimiters alone (as spreadsheets write below a table) is dropped here.
// Blank-separated text has a field between every two spaces of a run:
// only the fields with text count there. A row ends on the line being fed;
// it began as many lines earlier as its quoted fields hold line ends.
void onRowEnd(int, void* builder) {
    auto& b = *static_cast<GridBuilder*>(builder);
    b.rowEnded = true;
    if (b.grid.delimiter == Delimiter::Blank) std::erase(b.row, std::string());
    const bool blank = std::all_of(b.row.begin(), b.row.end(), [](const std::string& f) { return f.empty(); });
    if (!blank) {
        std::size_t breaks = 0;
        for (const std::string& field : b.row) breaks += lineBreaksIn(field);
        b.grid.lines.push_back(b.line - std::min(breaks, b.line - 1));
        b.grid.rows.push_back(std::move(b.row));
    }
    b.row.clear();
}

// Only the space is trimmed around fields: a tab may be the delimiter.
int isSpace(unsigned char c) { return c == ' ' ? 1 : 0; }
int isNoSpace(unsigned char) { return 0; }

struct ParserFree {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};

// The line of a quote still open at the end of the text, scanned from the
// first line after the last complete row as libcsv reads it: a quote opens
// a cell only at its start (after blanks), a doubled quote inside is a
// quote, and a closing quote followed by anything but blanks, the
// delimiter or a line end was taken as text, so the cell goes on.
std::optional<std::size_t> openQuoteLine(std::string_view text, std::size_t from, std::size_t line, char delimiter) {
    enum class State { CellStart, Unquoted, Quoted, AfterQuote } state = State::CellStart;
    std::size_t openedOn = line;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        const bool lineBreak = isLineBreak(text, i);
        if (lineBreak) ++line;
        switch (state) {
        case State::CellStart:
            if (c == '"') {
                state = State::Quoted;
                openedOn = line;
            } else if (c != ' ' && c != delimiter && c != '\r' && c != '\n') {
                state = State::Unquoted;
            }
            break;
        case State::Unquoted:
            if (c == delimiter || c == '\r' || c == '\n') state = State::CellStart;
            break;
        case State::Quoted:
            if (c == '"') state = State::AfterQuote;
            break;
        case State::AfterQuote:
            if (c == delimiter || c == '\r' || c == '\n') state = State::CellStart;
            else if (c != ' ') state = State::Quoted;
            break;
        }
    }
    if (state != State::Quoted) return std::nullopt;
    return openedOn;
}

// What spreadsheetTextCell gives an apostrophe.
bool looksLikeFormula(std::string_view field, Delimiter delimiter) {
    return !field.empty() && kFormulaStarts.find(field.front()) != std::string_view::npos &&
           !readTableNumber(field, delimiter);
}

void requireNoNul(std::string_view text) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return;
    throw est::InputError("line " + std::to_string(lineBreaksIn(text.substr(0, nul)) + 1) +
                          " holds a NUL byte: the text is no table (binary data, or UTF-16 without its byte order "
                          "mark; save it as UTF-8 or CSV)");
}

CellGrid readUtf8(std::string_view text, Delimiter delimiter) {
    text = withoutByteOrderMark(text);
    requireNoNul(text);
    std::unique_ptr<csv_parser, ParserFree> parser(new csv_parser);
    if (csv_init(parser.get(), 0) != 0) throw std::bad_alloc();
    csv_set_delim(parser.get(), static_cast<unsigned char>(delimiterChar(delimiter)));
    csv_set_space_func(parser.get(), delimiter == Delimiter::Blank ? isNoSpace : isSpace);

    GridBuilder builder;
    builder.grid.delimiter = delimiter;
    // Line by line, so that every row knows where it began.
    std::size_t afterLastRow = 0, lineAfterLastRow = 1;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = nextLineStart(text, start);
        builder.rowEnded = false;
        if (csv_parse(parser.get(), text.data() + start, end - start, onField, onRowEnd, &builder) != end - start)
            throw std::runtime_error(csv_strerror(csv_error(parser.get())));
        const bool lineEnded = text[end - 1] == '\n' || text[end - 1] == '\r';
        if (lineEnded) ++builder.line;
        if (builder.rowEnded) {
            afterLastRow = end;
            lineAfterLastRow = builder.line;
        }
        start = end;
    }
    if (const auto line = openQuoteLine(text, afterLastRow, lineAfterLastRow, delimiterChar(delimiter)))
        throw est::InputError("line " + std::to_string(*line) +
                              ": a quote opens a cell there and is never closed, so the rest of the text would be "
                              "one cell; close it, or double a quote meant as text (\"\")");
    csv_fini(parser.get(), onField, onRowEnd, &builder);
    return std::move(builder.grid);
}

}  // namespace

char delimiterChar(Delimiter delimiter) {
    switch (delimiter) {
    case Delimiter::Semicolon: return ';';
    case Delimiter::Tab: return '\t';
    case Delimiter::Blank: return ' ';
    case Delimiter::Comma: break;
    }
    return ',';
}

Delimiter detectDelimiter(std::string_view text) {
    if (isUtf16(text)) return detectDelimiter(textAsUtf8(text));
    text = withoutByteOrderMark(text);
    const std::string_view whole = text;
    text.remove_prefix(std::min(text.find_first_not_of("\r\n"), text.size()));
    const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
    if (firstLine.find('\t') != std::string_view::npos) return Delimiter::Tab;
    if (firstLine.find(';') != std::string_view::npos) return Delimiter::Semicolon;
    if (whole.find_first_of(",;\t") == std::string_view::npos && whole.find(' ') != std::string_view::npos)
        return Delimiter::Blank;
    return Delimiter::Comma;
}

CellGrid readDelimitedText(std::string_view text) {
    if (isUtf16(text)) {
        const std::string utf8 = textAsUtf8(text);
        return readUtf8(utf8, detectDelimiter(utf8));
    }
    return readUtf8(text, detectDelimiter(text));
}

CellGrid readDelimitedText(std::string_view text, Delimiter delimiter) {
    if (isUtf16(text)) return readUtf8(textAsUtf8(text), delimiter);
    return readUtf8(text, delimiter);
}

std::vector<std::string> withoutTrailingEmptyCells(std::vector<std::string> cells) {
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

std::string spreadsheetTextCell(std::string_view field, Delimiter delimiter) {
    return looksLikeFormula(field, delimiter) ? "'" + std::string(field) : std::string(field);
}

std::string delimitedLine(const std::vector<std::string>& fields, Delimiter delimiter) {
    const char separator = delimiterChar(delimiter);
    const std::string special = std::string(1, separator) + "\"\r\n";
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        if (i > 0) line += separator;
        const bool formula = looksLikeFormula(field, delimiter);
        const bool quoted = formula || field.find_first_of(special) != std::string::npos ||
                            (!field.empty() && (field.front() == ' ' || field.back() == ' '));
        if (!quoted) {
            line += field;
            continue;
        }
        line += '"';
        if (formula) line += '\'';
        for (const char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    return line;
}

}  // namespace cc::multi
