#include "delimited_text.h"

#include <csv.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

namespace cc::multi {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

// The row being split, and where whole rows go.
struct RowBuilder {
    std::vector<std::string> row;
    DelimitedTextReader::RowHandler* onRow = nullptr;
};

void onField(void* data, std::size_t length, void* builder) {
    static_cast<RowBuilder*>(builder)->row.emplace_back(static_cast<const char*>(data), length);
}

// libcsv reports no row for an empty line; a line of blanks or of
// delimiters alone (as spreadsheets write below a table) is dropped here.
void onRowEnd(int, void* builder) {
    auto& b = *static_cast<RowBuilder*>(builder);
    const bool blank = std::all_of(b.row.begin(), b.row.end(), [](const std::string& f) { return f.empty(); });
    if (!blank) (*b.onRow)(b.row);
    b.row.clear();
}

// Only the space is trimmed around fields: a tab may be the delimiter.
int isSpace(unsigned char c) { return c == ' ' ? 1 : 0; }

struct ParserFree {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};

}  // namespace

char delimiterChar(Delimiter delimiter) {
    switch (delimiter) {
    case Delimiter::Semicolon: return ';';
    case Delimiter::Tab: return '\t';
    case Delimiter::Comma: break;
    }
    return ',';
}

Delimiter detectDelimiter(std::string_view text) {
    text = withoutByteOrderMark(text);
    text.remove_prefix(std::min(text.find_first_not_of("\r\n"), text.size()));
    const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
    if (firstLine.find('\t') != std::string_view::npos) return Delimiter::Tab;
    if (firstLine.find(';') != std::string_view::npos) return Delimiter::Semicolon;
    return Delimiter::Comma;
}

CellGrid readDelimitedText(std::string_view text) { return readDelimitedText(text, detectDelimiter(text)); }

CellGrid readDelimitedText(std::string_view text, Delimiter delimiter) {
    CellGrid grid;
    grid.delimiter = delimiter;
    DelimitedTextReader reader([&grid](std::vector<std::string>& cells) { grid.rows.push_back(std::move(cells)); },
                               delimiter);
    reader.feed(withoutByteOrderMark(text));
    reader.finish();
    return grid;
}

struct DelimitedTextReader::Parser {
    std::unique_ptr<csv_parser, ParserFree> csv{new csv_parser};
    RowBuilder builder;
};

DelimitedTextReader::DelimitedTextReader(RowHandler onRow) : m_onRow(std::move(onRow)) {}

DelimitedTextReader::DelimitedTextReader(RowHandler onRow, Delimiter delimiter) : m_onRow(std::move(onRow)) {
    start(delimiter);
}

DelimitedTextReader::~DelimitedTextReader() = default;

void DelimitedTextReader::start(Delimiter delimiter) {
    m_delimiter = delimiter;
    auto parser = std::make_unique<Parser>();
    if (csv_init(parser->csv.get(), 0) != 0) throw std::bad_alloc();
    csv_set_delim(parser->csv.get(), static_cast<unsigned char>(delimiterChar(delimiter)));
    csv_set_space_func(parser->csv.get(), isSpace);
    parser->builder.onRow = &m_onRow;
    m_parser = std::move(parser);
}

void DelimitedTextReader::parse(std::string_view text) {
    if (csv_parse(m_parser->csv.get(), text.data(), text.size(), onField, onRowEnd, &m_parser->builder) != text.size())
        throw std::runtime_error(csv_strerror(csv_error(m_parser->csv.get())));
}

void DelimitedTextReader::feed(std::string_view piece) {
    if (m_parser) return parse(piece);
    m_head.append(piece);
    // The first non-empty line is whole once a line end follows text.
    const std::string_view head = withoutByteOrderMark(m_head);
    const std::size_t text = head.find_first_not_of("\r\n");
    if (text == std::string_view::npos || head.find_first_of("\r\n", text) == std::string_view::npos) return;
    parseHead();
}

void DelimitedTextReader::parseHead() {
    start(detectDelimiter(m_head));
    parse(withoutByteOrderMark(m_head));
    m_head = std::string();
}

void DelimitedTextReader::finish() {
    if (!m_parser) parseHead();
    csv_fini(m_parser->csv.get(), onField, onRowEnd, &m_parser->builder);
}

std::vector<std::string> withoutTrailingEmptyCells(std::vector<std::string> cells) {
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

std::string delimitedLine(const std::vector<std::string>& fields, Delimiter delimiter) {
    const char separator = delimiterChar(delimiter);
    const std::string special = std::string(1, separator) + "\"\r\n";
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        if (i > 0) line += separator;
        const bool quoted = field.find_first_of(special) != std::string::npos ||
                            (!field.empty() && (field.front() == ' ' || field.back() == ' '));
        if (!quoted) {
            line += field;
            continue;
        }
        line += '"';
        for (const char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    return line;
}

}  // namespace cc::multi
